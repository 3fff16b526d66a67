// The one reader of CSV text with quoted fields: the bank's exports, the
// month's journal and the lines of the rules. A field may be quoted in
// double quotes ("" for one quote) to hold the separator, a quote or line
// breaks; the line breaks are CR LF, LF or CR alone, each counting one line.
#pragma once

#include "base/fehler.h"

#include <QChar>
#include <QStringList>
#include <QStringView>
#include <optional>

// How a text is read.
struct Csvform
{
    enum Strenge {
        // A quote inside a plain field is a character; text after a closing
        // quote, up to the separator, belongs to the field (bank exports).
        Nachsichtig,
        // A closing quote ends its field, and (but in lines written by hand)
        // a quote inside a plain field is damage (the program's own files).
        Streng,
    };
    QChar trenner = u';';
    Strenge strenge = Nachsichtig;
    // A line written by hand: the text is one record, its CR and LF
    // characters like others; blanks and tabs before and after a quoted
    // field are no part of it, a plain field is trimmed, and a quote inside
    // a plain field is a character.
    bool vonHand = false;
    // Outside quotes, begins a comment up to the line's end; none when null.
    QChar kommentar;

    [[nodiscard]] static Csvform mit(QChar trenner, Strenge strenge)
    {
        Csvform f;
        f.trenner = trenner;
        f.strenge = strenge;
        return f;
    }
};

// Text that cannot be read as CSV: a quote not closed, or (read strictly) a
// quote in the wrong place. The message is the reason alone, "Anführungszeichen
// nicht geschlossen" or "Anführungszeichen an falscher Stelle"; the reader
// names the file.
class CsvFehler : public Ausnahme
{
public:
    enum class Art {
        NichtGeschlossen, // the text ends inside a quoted field
        NachSchluss,      // text between a closing quote and the separator
        ImFeld,           // a quote inside a plain field
    };
    CsvFehler(Art art, qint64 zeile);
    [[nodiscard]] Art art() const { return m_art; }
    // The line, the first being 1: for a quote not closed, the one its field begins on.
    [[nodiscard]] qint64 zeile() const { return m_zeile; }

private:
    Art m_art;
    qint64 m_zeile;
};

// One record: its fields (line breaks inside quoted ones as they stand) and
// the line it begins on.
struct CsvSatz
{
    QStringList felder;
    qint64 zeile = 0;
    // A blank line: no character before its line break (one empty field).
    bool leer = false;
    // Where the comment begins in the text (at the comment character); -1 for none.
    qsizetype kommentar = -1;
};

class CsvLeser
{
public:
    // `text` must outlive the reader.
    CsvLeser(QStringView text, Csvform form);

    // The next record; none at the end of the text. Raises CsvFehler.
    [[nodiscard]] std::optional<CsvSatz> naechster();

private:
    [[nodiscard]] static bool istUmbruch(QChar c) { return c == u'\r' || c == u'\n'; }
    [[nodiscard]] bool endetFeld(QChar c) const;
    void umbruch();
    void ueberspringeLeerzeichen();
    QString feld();

    QStringView m_text;
    Csvform m_form;
    qsizetype m_i = 0;
    qint64 m_zeile = 1;
};
