// The household's rules that assign a bank's entries: the UTF-8 text file
// umsatzregeln.txt in the folder of the month files, one rule per line,
//   Feld;Vergleich;Text;Ziel
// "#" outside quotes starts a comment; a field may be quoted in double quotes
// ("" for one quote) to hold ";" or "#". Feld: Gegenseite, Zweck, IBAN,
// Gläubiger-ID, Buchungstext, Alles (any of the five); Vergleich: enthält,
// ist, beginnt mit, Muster (a regular expression matching anywhere; ^ and $
// anchor it); comparisons ignore case, and for IBAN blanks. Ziel: A1…A20
// (expense k), E1…E20 (income k), K1…K6 (own account k: a transfer), ignorieren.
// The first rule that matches decides.
#pragma once

#include "bank/umsatz.h"
#include "base/csvleser.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// The rules file's name.
inline constexpr auto UmsatzregelnName = "umsatzregeln.txt";

struct Umsatzziel
{
    enum Art { Ausgabe, Einnahme, Konto, Ignorieren };
    Art art = Ignorieren;
    int nummer = 0; // category or account 1..20 (1..6); 0 for Ignorieren
    friend bool operator==(const Umsatzziel &, const Umsatzziel &) = default;
};

enum class Regelfeld { Gegenseite, Zweck, Iban, GlaeubigerId, Buchungstext, Alles };
enum class Regelvergleich { Enthaelt, Ist, BeginntMit, Muster };

// Which pairs of characters a text holds, hashed into 256 bits: a rule's text
// can be found in a field only where the field holds all of its pairs.
struct Zeichenpaare
{
    std::array<std::uint64_t, 4> bits{};
    static Zeichenpaare von(QStringView text);
    [[nodiscard]] bool enthaelt(const Zeichenpaare &teil) const
    {
        for (size_t i = 0; i < bits.size(); ++i)
            if ((teil.bits[i] & ~bits[i]) != 0)
                return false;
        return true;
    }
    Zeichenpaare &operator|=(const Zeichenpaare &b)
    {
        for (size_t i = 0; i < bits.size(); ++i)
            bits[i] |= b.bits[i];
        return *this;
    }
};

struct Umsatzregel
{
    int zeile = 0; // its line in the file, the first being 1
    Regelfeld feld = Regelfeld::Alles;
    Regelvergleich vergleich = Regelvergleich::Enthaelt;
    QString text; // as written
    Umsatzziel ziel;
    QString gefaltet;   // the text case-folded (without blanks for IBAN)
    Zeichenpaare paare; // of `gefaltet`
    QRegularExpression muster;
};

class Umsatzregeln
{
public:
    Umsatzregeln() = default;

    // The rules of a file's text; lines that cannot be read are left out and
    // named in fehler().
    [[nodiscard]] static Umsatzregeln ausText(const QString &text);
    // The rules of the file at `pfad` (read as liesDatei reads it); no
    // rules when there is no such file. Raises Umsatzfehler when it exists
    // but cannot be read or is larger than GroessteUmsatzdatei.
    [[nodiscard]] static Umsatzregeln ausDatei(const QString &pfad);

    // The text of the rules file at `pfad` (UTF-8, a byte order mark
    // skipped; UTF-16 as Utf16::text tells it, as Windows' Notepad saves
    // "Unicode"; otherwise bytes that are no UTF-8 make the whole file read
    // as Windows-1252, as editors of that code page write it); none when there
    // is no such file. Raises as ausDatei does, and for a folder, pipe or
    // device at the name. `utf8`, where given, tells whether the bytes were
    // all UTF-8.
    [[nodiscard]] static std::optional<QString> liesDatei(const QString &pfad, bool *utf8 = nullptr);

    // One line of a rules file (without its line ending) read as ausText
    // reads its line `nummer`: the rule it holds, or why it holds none though
    // it is neither blank nor a comment; neither for a blank or comment line.
    struct Zeilenlesung
    {
        std::optional<Umsatzregel> regel;
        QString grund; // "unbekannter Vergleich 'hat'"
        [[nodiscard]] bool istRegelzeile() const { return regel.has_value() || !grund.isEmpty(); }
    };
    [[nodiscard]] static Zeilenlesung leseZeile(QStringView zeile, int nummer);
    // How a rule's line is read as CSV: ";" between fields, blanks around
    // them no part of them, "#" outside quotes begins a comment. Strictly,
    // as the rules are read, text after a closing quote is damage.
    [[nodiscard]] static Csvform zeilenform(Csvform::Strenge strenge);
    // The error of an invalid line: "Regel in Zeile 7 ungültig: <grund>".
    [[nodiscard]] static QString fehlertext(int nummer, const QString &grund);

    // "Regel in Zeile 7 ungültig: …", one per line left out, in file order.
    [[nodiscard]] const QStringList &fehler() const { return m_fehler; }
    [[nodiscard]] const QList<Umsatzregel> &regeln() const { return m_regeln; }

    // The first rule that matches the entry; none when none does.
    [[nodiscard]] const Umsatzregel *ordne(const Umsatz &u) const;
    // Those rules for which `waehle` holds, in their order.
    [[nodiscard]] Umsatzregeln auswahl(const std::function<bool(const Umsatzregel &)> &waehle) const;

private:
    QList<Umsatzregel> m_regeln;
    QStringList m_fehler;
};
