/*
 * Keeps the lines of a rules file in m_zeilen as the master copy and derives from them m_regeln,
 * the numbered list that callers address rules by. Loading splits the text, has Umsatzregeln read
 * each line and ends in nummeriere(). An edit checks its arguments first, then changes m_zeilen
 * and calls nummeriere() again, so a refused edit leaves the document as it was. Saving joins the
 * stored lines rather than the parsed rules, which is why comments and unreadable lines survive.
 * The free functions at the top turn fields, comparisons and targets into the file's words and
 * back.
 */
#include "regeldatei.h"

#include "base/fehler.h"

namespace {
// Read in both directions, by Feldtext and FeldAusText: changing a name here also changes which
// existing files are understood.
constexpr std::pair<Regelfeld, const char16_t *> k_feldnamen[] = {{Regelfeld::Gegenseite, u"Gegenseite"},
                                                                  {Regelfeld::Zweck, u"Zweck"},
                                                                  {Regelfeld::Iban, u"IBAN"},
                                                                  {Regelfeld::GlaeubigerId, u"Gläubiger-ID"},
                                                                  {Regelfeld::Buchungstext, u"Buchungstext"},
                                                                  {Regelfeld::Alles, u"Alles"}};
constexpr std::pair<Regelvergleich, const char16_t *> k_vergleichsnamen[] = {
    {Regelvergleich::Enthaelt, u"enthält"},
    {Regelvergleich::Ist, u"ist"},
    {Regelvergleich::BeginntMit, u"beginnt mit"},
    {Regelvergleich::Muster, u"Muster"}};

// A field of a rule's line: quoted where it would not be read back as it is.
QString feld(const QString &text)
{
    // A blank at either end counts too, as does "#", which would otherwise start a comment.
    const bool quoten = text.contains(u';') || text.contains(u'#') || text.contains(u'"')
                        || (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()));
    if (!quoten)
        return text;
    QString q = text;
    // Inner quotes are doubled before the outer ones go on, or the outer ones would be doubled as
    // well: a "b" c becomes "a ""b"" c".
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

bool umbruch(const QString &text) { return text.contains(u'\n') || text.contains(u'\r'); }
} // namespace

QString Zieltext(Umsatzziel ziel)
{
    switch (ziel.art) {
    case Umsatzziel::Ausgabe:
        return QStringLiteral("A%1").arg(ziel.nummer);
    case Umsatzziel::Einnahme:
        return QStringLiteral("E%1").arg(ziel.nummer);
    case Umsatzziel::Konto:
        return QStringLiteral("K%1").arg(ziel.nummer);
    // Has no number in the file, so it leaves the switch for the fixed word below and ziel.nummer
    // is not looked at.
    case Umsatzziel::Ignorieren:
        break;
    }
    return QStringLiteral("ignorieren");
}

QString Feldtext(Regelfeld f)
{
    for (const auto &[wert, name] : k_feldnamen)
        if (wert == f)
            return QString::fromUtf16(name);
    return {};
}

QString Vergleichstext(Regelvergleich v)
{
    for (const auto &[wert, name] : k_vergleichsnamen)
        if (wert == v)
            return QString::fromUtf16(name);
    return {};
}

// 20 + 20 + 6 + 1 = 47 targets. ZielAusText searches this list, so a target left out here could be
// written by Zieltext but not read back.
QList<Umsatzziel> AlleZiele()
{
    QList<Umsatzziel> ziele;
    for (int k = 1; k <= 20; ++k)
        ziele.append({Umsatzziel::Ausgabe, k});
    for (int k = 1; k <= 20; ++k)
        ziele.append({Umsatzziel::Einnahme, k});
    for (int k = 1; k <= 6; ++k)
        ziele.append({Umsatzziel::Konto, k});
    ziele.append({Umsatzziel::Ignorieren, 0});
    return ziele;
}

std::optional<Umsatzziel> ZielAusText(const QString &text)
{
    const QString t = text.trimmed();
    // Compares with the written form instead of parsing a number: "a7" matches A7, while "A07" and
    // "A21" match nothing.
    for (const Umsatzziel &z : AlleZiele())
        if (Zieltext(z).compare(t, Qt::CaseInsensitive) == 0)
            return z;
    return std::nullopt;
}

std::optional<Regelfeld> FeldAusText(const QString &text)
{
    const QString t = text.trimmed();
    for (const auto &[wert, name] : k_feldnamen)
        if (t.compare(QStringView(name), Qt::CaseInsensitive) == 0)
            return wert;
    return std::nullopt;
}

std::optional<Regelvergleich> VergleichAusText(const QString &text)
{
    // Also shrinks blanks inside the text to one, so that "beginnt   mit" is still found; trimming
    // the ends would not do for this two-word name.
    const QString t = text.simplified();
    for (const auto &[wert, name] : k_vergleichsnamen)
        if (t.compare(QStringView(name), Qt::CaseInsensitive) == 0)
            return wert;
    return std::nullopt;
}

QString Regelzeile(Regelfeld f, Regelvergleich v, const QString &text, Umsatzziel ziel)
{
    if (umbruch(text))
        throw Ausnahme(QStringLiteral("Der Text einer Regel kann keinen Zeilenumbruch enthalten"));
    // The text alone can need quotes: a;b as the text gives Gegenseite;enthält;"a;b";A7.
    return Feldtext(f) + u';' + Vergleichstext(v) + u';' + feld(text) + u';' + Zieltext(ziel);
}

QString Zeilenkommentar(QStringView zeile)
{
    // As the rules are read; in a quote not closed, no comment either.
    std::optional<CsvSatz> satz;
    try {
        CsvLeser leser(zeile, Umsatzregeln::zeilenform(Csvform::Nachsichtig));
        satz = leser.naechster();
    } catch (const CsvFehler &) {
        return {};
    }
    if (!satz || satz->kommentar < 0)
        return {};
    // Steps back from the comment's start over blanks and tabs, so that appending the result to a
    // new line keeps the user's spacing.
    qsizetype von = satz->kommentar;
    while (von > 0 && (zeile[von - 1] == u' ' || zeile[von - 1] == u'\t'))
        --von;
    return zeile.mid(von).toString();
}

// --- the document ----------------------------------------------------------

Regeldatei::Zeile Regeldatei::neueZeile(const QString &text, bool cr)
{
    // The 1 is a placeholder line number; nummeriere() puts the real one into the rule.
    return {text, cr, Umsatzregeln::leseZeile(text, 1)};
}

Regeldatei Regeldatei::ausText(const QString &text)
{
    Regeldatei d;
    QStringView alles(text);
    if (alles.startsWith(u'\xFEFF'))
        alles = alles.mid(1);
    // Splitting an empty text would yield one empty line, and the document would gain a blank line
    // on saving.
    if (alles.isEmpty())
        return d;
    QList<QStringView> zeilen = alles.split(u'\n');
    const bool endeMitUmbruch = alles.endsWith(u'\n');
    if (endeMitUmbruch)
        zeilen.removeLast(); // no line after the last line ending
    // The first line decides how new lines end, but only if a "\n" really follows it: a lone "\r"
    // at the end of a one-line text does not count.
    d.m_crlf = zeilen.front().endsWith(u'\r') && (zeilen.size() > 1 || endeMitUmbruch);
    d.m_zeilen.reserve(zeilen.size());
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QStringView z = zeilen[i];
        bool cr = z.endsWith(u'\r');
        if (cr)
            z.chop(1);
        else if (i + 1 == zeilen.size() && !endeMitUmbruch)
            cr = d.m_crlf; // the ending it takes on saving
        // Each line keeps its own ending, so a file with mixed endings is written back mixed.
        d.m_zeilen.append(neueZeile(z.toString(), cr));
    }
    d.nummeriere();
    return d;
}

Regeldatei Regeldatei::ausDatei(const QString &pfad)
{
    // A file in UTF-16 or Windows-1252 is read as such; saved, it is UTF-8
    // (its earlier bytes kept as a version).
    const auto text = Umsatzregeln::liesDatei(pfad);
    if (!text)
        return {};
    return ausText(*text);
}

QString Regeldatei::alsText() const
{
    QString text;
    for (const Zeile &z : m_zeilen) {
        text += z.text;
        text += z.cr ? QStringLiteral("\r\n") : QStringLiteral("\n");
    }
    return text;
}

bool Regeldatei::speichere(const QString &pfad, const Versionen::OhneFassung &ohneFassung) const
{
    return Versionen::ersetzeMitVersion(pfad, alsText().toUtf8(), QString(), ohneFassung);
}

Umsatzregeln Regeldatei::alsUmsatzregeln() const { return Umsatzregeln::ausText(alsText()); }

// Must run after every change to m_zeilen, since the entries hold line indexes that an insertion
// or removal shifts. The list is rebuilt from scratch, which invalidates references into regeln().
// An entry's own line counts from 0, the rule's and the error text's from 1: the third line is 2
// in the one and 3 in the others. Lines with neither rule nor error get no entry.
void Regeldatei::nummeriere()
{
    m_regeln.clear();
    for (qsizetype i = 0; i < m_zeilen.size(); ++i) {
        Zeile &z = m_zeilen[i];
        const int nummer = int(i + 1);
        if (z.lesung.regel) {
            z.lesung.regel->zeile = nummer;
            m_regeln.append({i, z.lesung.regel, QString(), z.text});
        } else if (!z.lesung.grund.isEmpty()) {
            m_regeln.append({i, std::nullopt, Umsatzregeln::fehlertext(nummer, z.lesung.grund), z.text});
        }
    }
}

void Regeldatei::pruefeRegel(qsizetype regel) const
{
    if (regel < 0 || regel >= m_regeln.size())
        throw ListenIndexFehler(int(regel));
}

void Regeldatei::pruefeZeile(const QString &zeile)
{
    if (umbruch(zeile))
        throw Ausnahme(QStringLiteral("Eine Regel kann keinen Zeilenumbruch enthalten"));
    if (!Umsatzregeln::leseZeile(zeile, 1).istRegelzeile())
        throw Ausnahme(QStringLiteral("Keine Regel: die Zeile ist leer oder nur ein Kommentar"));
}

qsizetype Regeldatei::fuegeHinzu(const QString &zeile, qsizetype nachRegel)
{
    pruefeZeile(zeile);
    if (nachRegel != AmEnde)
        pruefeRegel(nachRegel);
    const qsizetype an = nachRegel == AmEnde ? m_zeilen.size() : m_regeln[nachRegel].zeile + 1;
    m_zeilen.insert(an, neueZeile(zeile, m_crlf));
    // Taken before nummeriere(), while the size of m_regeln is still the old count and thus the
    // number of a rule added at the end.
    const qsizetype neu = nachRegel == AmEnde ? m_regeln.size() : nachRegel + 1;
    nummeriere();
    return neu;
}

void Regeldatei::ersetze(qsizetype regel, const QString &zeile)
{
    pruefeRegel(regel);
    pruefeZeile(zeile);
    Zeile &z = m_zeilen[m_regeln[regel].zeile];
    // The new line takes over the ending of the one it replaces, not the document's default.
    z = neueZeile(zeile, z.cr);
    nummeriere();
}

void Regeldatei::setze(qsizetype regel, Regelfeld f, Regelvergleich v, const QString &text, Umsatzziel ziel)
{
    // ersetze checks as well, but m_regeln[regel] is already read while its argument is being
    // built.
    pruefeRegel(regel);
    ersetze(regel, Regelzeile(f, v, text, ziel) + Zeilenkommentar(m_regeln[regel].text));
}

void Regeldatei::entferne(qsizetype regel)
{
    pruefeRegel(regel);
    m_zeilen.removeAt(m_regeln[regel].zeile);
    nummeriere();
}

qsizetype Regeldatei::verschiebe(qsizetype regel, int richtung)
{
    pruefeRegel(regel);
    // Only the sign of richtung matters: -5 moves one place up, 0 leaves the rule where it is.
    const qsizetype ziel = regel + (richtung < 0 ? -1 : richtung > 0 ? 1 : 0);
    if (ziel == regel || ziel < 0 || ziel >= m_regeln.size())
        return regel;
    std::swap(m_zeilen[m_regeln[regel].zeile], m_zeilen[m_regeln[ziel].zeile]);
    nummeriere();
    return ziel;
}

qsizetype Regeldatei::merke(const QString &gegenseite, Umsatzziel ziel)
{
    if (gegenseite.trimmed().isEmpty())
        throw Ausnahme(QStringLiteral("Ohne Gegenseite lässt sich keine Regel merken"));
    return merke(Merkregel{Regelfeld::Gegenseite, Regelvergleich::Ist, gegenseite, ziel});
}

qsizetype Regeldatei::merke(const Merkregel &regel)
{
    if (regel.text.trimmed().isEmpty())
        throw Ausnahme(QStringLiteral("Ohne Text lässt sich keine Regel merken"));
    // Built before anything is inserted, because a line break in the text raises here.
    const QString zeile = Regelzeile(regel.feld, regel.vergleich, regel.text, regel.ziel);
    // Before the first rule; in a file without rules, after all its lines.
    const qsizetype an = m_regeln.isEmpty() ? m_zeilen.size() : m_regeln.front().zeile;
    m_zeilen.insert(an, neueZeile(zeile, m_crlf));
    nummeriere();
    // The new line stands before the former first rule or is the only rule, so its number is 0
    // either way.
    return 0;
}

void MerkeRegeln(const QList<Merkregel> &merken, const QString &pfad, const Versionen::OhneFassung &ohneFassung)
{
    if (merken.isEmpty())
        return;
    Regeldatei regeln = Regeldatei::ausDatei(pfad);
    // Goes backwards because each merke() puts its rule on top: for A, B the file gets B first,
    // then A above it, and ends up in the order A, B.
    for (qsizetype i = merken.size(); i-- > 0;)
        regeln.merke(merken.at(i));
    (void)regeln.speichere(pfad, ohneFassung);
}
