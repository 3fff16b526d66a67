// The rules file as a document to edit: every line the user wrote stays as
// it stands (comments, blank lines, their order, lines that cannot be read),
// and an edit changes only the lines it is about. Rules are counted among the
// rule lines, the valid ones and the invalid ones alike; comment and blank
// lines are no rules.
#pragma once

#include "bank/umsatzregeln.h"
#include "base/versionen.h"

#include <QList>
#include <QString>
#include <optional>

// A target as the file writes it: "A7", "E3", "K2", "ignorieren".
[[nodiscard]] QString Zieltext(Umsatzziel ziel);
// A field and a comparison as the file writes them: "Gegenseite", "Zweck",
// "IBAN", "Gläubiger-ID", "Buchungstext", "Alles"; "enthält", "ist",
// "beginnt mit", "Muster".
[[nodiscard]] QString Feldtext(Regelfeld feld);
[[nodiscard]] QString Vergleichstext(Regelvergleich vergleich);
// The reverse, case ignored as the file is read; none for any other text.
[[nodiscard]] std::optional<Umsatzziel> ZielAusText(const QString &text);
[[nodiscard]] std::optional<Regelfeld> FeldAusText(const QString &text);
[[nodiscard]] std::optional<Regelvergleich> VergleichAusText(const QString &text);
// Every target in the file's order: A1…A20, E1…E20, K1…K6, ignorieren.
[[nodiscard]] QList<Umsatzziel> AlleZiele();

// One rule's line "Feld;Vergleich;Text;Ziel", read back by Umsatzregeln as
// the same rule. A field is quoted ("" for a quote) only where it needs it:
// where it holds ";", "#" or a quote, or begins or ends with a blank. Raises
// Ausnahme for a text with a line break, which no line can hold.
[[nodiscard]] QString Regelzeile(Regelfeld feld, Regelvergleich vergleich, const QString &text, Umsatzziel ziel);

// The comment at the end of a rule's line, with the blanks before it
// (" # die Wohnung"); empty where the line has none.
[[nodiscard]] QString Zeilenkommentar(QStringView zeile);

// A rule remembered on taking a bank's file: on the counterpart's name
// ("Gegenseite;ist;…") or, for a counterpart that leads to several targets,
// on a word of the purpose ("Zweck;enthält;…").
struct Merkregel
{
    Regelfeld feld = Regelfeld::Gegenseite;
    Regelvergleich vergleich = Regelvergleich::Ist;
    QString text;
    Umsatzziel ziel;
    friend bool operator==(const Merkregel &, const Merkregel &) = default;
};

// One rule line of the document.
struct Regeleintrag
{
    qsizetype zeile = 0;              // its line in the document, the first being 0
    std::optional<Umsatzregel> regel; // the rule; none for a line that cannot be read
    QString fehler;                   // for such a line: "Regel in Zeile 7 ungültig: …"
    QString text;                     // the line as it stands
};

class Regeldatei
{
public:
    // Where fuegeHinzu puts a rule without a rule to follow: at the end.
    static constexpr qsizetype AmEnde = -1;

    Regeldatei() = default;

    // The document of a file's text (a byte order mark skipped).
    [[nodiscard]] static Regeldatei ausText(const QString &text);
    // The document of the file at `pfad`; empty when there is no such file.
    // Raises Umsatzfehler as Umsatzregeln::ausDatei does. A file in UTF-16 is
    // read as such, one that is neither UTF-16 nor UTF-8 as Windows-1252;
    // speichere() writes either back as UTF-8.
    [[nodiscard]] static Regeldatei ausDatei(const QString &pfad);

    // The lines, each ended by "\n" (by "\r\n" where the file's lines ended
    // so), the last one too.
    [[nodiscard]] QString alsText() const;
    // Writes alsText() in UTF-8 without byte order mark to `pfad` through the
    // safe writer, keeping the replaced file as an earlier version. Returns
    // false, writing nothing, when the version cannot be kept and
    // `ohneFassung` says No; raises DateiFehler when the file cannot be
    // written, a failed write naming the file and the cause.
    bool speichere(const QString &pfad, const Versionen::OhneFassung &ohneFassung = {}) const;

    // The rule lines in file order.
    [[nodiscard]] const QList<Regeleintrag> &regeln() const { return m_regeln; }
    // The valid rules, as Umsatzregeln::ausText(alsText()) reads them.
    [[nodiscard]] Umsatzregeln alsUmsatzregeln() const;
    [[nodiscard]] qsizetype zeilenzahl() const { return m_zeilen.size(); }

    // The edits. `zeile` is one rule's line, valid or not: Ausnahme for a
    // blank or comment line or one with a line break. `regel` counts the
    // rule lines from 0; ListenIndexFehler beyond them.

    // Puts `zeile` right after the line of rule `nachRegel` (AmEnde: after
    // the last line); returns the new rule's number.
    qsizetype fuegeHinzu(const QString &zeile, qsizetype nachRegel = AmEnde);
    void ersetze(qsizetype regel, const QString &zeile);
    // Writes rule `regel` anew from its parts, a comment at the line's end kept.
    void setze(qsizetype regel, Regelfeld feld, Regelvergleich vergleich, const QString &text, Umsatzziel ziel);
    // Removes the rule's line, only that one.
    void entferne(qsizetype regel);
    // Swaps the rule with the rule before it (richtung < 0) or after it
    // (richtung > 0); comment and blank lines keep their places. Returns the
    // rule's new number, the same at either end.
    qsizetype verschiebe(qsizetype regel, int richtung);
    // "Gegenseite;ist;<gegenseite>;<ziel>" put before every other rule, after
    // the comment and blank lines the file begins with, so that it decides
    // before broader rules. Returns its number (0). Ausnahme for an empty name.
    qsizetype merke(const QString &gegenseite, Umsatzziel ziel);
    // Any rule remembered, in the same place. Ausnahme for an empty text.
    qsizetype merke(const Merkregel &regel);

private:
    struct Zeile
    {
        QString text;
        bool cr = false;                   // ended by "\r\n"
        Umsatzregeln::Zeilenlesung lesung; // the text read
    };
    static Zeile neueZeile(const QString &text, bool cr);
    void pruefeRegel(qsizetype regel) const;
    // The line as an edit may write it: one rule's line, valid or not.
    static void pruefeZeile(const QString &zeile);
    // The rule lines numbered anew after an edit.
    void nummeriere();

    QList<Zeile> m_zeilen;
    bool m_crlf = false; // new lines end with "\r\n"
    QList<Regeleintrag> m_regeln;
};

// Adds the rules remembered on taking a bank's file (in the order of the
// entries) to the rules file at `pfad`, each before the broader ones, and
// saves it; nothing is read or written without any.
void MerkeRegeln(const QList<Merkregel> &merken, const QString &pfad, const Versionen::OhneFassung &ohneFassung);
