#include "lernen.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {
// Entries a word of names needs behind it to decide for a new counterpart.
constexpr int k_eintraegeJeWort = 3;
// The words of a text learned and compared: its first ones (a bank's
// purpose holds far fewer), so that a text of words seen once costs little.
constexpr qsizetype k_woerterJeText = 24;
// The most words learned at all; words beyond are not learned, so that
// journals of words seen once cannot fill the memory.
constexpr qsizetype k_hoechstensWoerter = 200'000;
int code(Umsatzziel z) { return int(z.art) * 100 + z.nummer; }
Umsatzziel ausCode(int c) { return {Umsatzziel::Art(c / 100), c % 100}; }

QString richtung(bool eingang) { return eingang ? QStringLiteral("+") : QStringLiteral("-"); }

// The keys of an entry, strongest first; an empty one where it lacks the field.
std::array<QString, 3> schluessel(const QString &glaeubigerId, const QString &mandat, const QString &iban,
                                  const QString &n, bool eingang)
{
    const QString r = richtung(eingang);
    const QString g = Schluesselkonto(glaeubigerId);
    const QString m = mandat.trimmed();
    const QString i = Schluesselkonto(iban);
    return {g.isEmpty() || m.isEmpty() ? QString() : r + u'M' + g + u'|' + m, i.isEmpty() ? QString() : r + u'I' + i,
            n.isEmpty() ? QString() : r + u'N' + n};
}

// The target with the most entries, the lower code on a tie; and its count.
std::pair<int, int> meiste(const QHash<int, int> &ziele)
{
    std::pair<int, int> best{-1, 0};
    for (auto it = ziele.cbegin(); it != ziele.cend(); ++it)
        if (it.value() > best.second || (it.value() == best.second && it.key() < best.first))
            best = {it.key(), it.value()};
    return best;
}

int summe(const QHash<int, int> &ziele)
{
    int n = 0;
    for (int v : ziele)
        n += v;
    return n;
}
} // namespace

namespace {
// Calls `tu` with each word of `gefaltet` (a case folded text): letters and
// digits between other characters, words holding a digit and single
// characters left out.
template <typename Tu> void jedesWort(const QString &gefaltet, Tu tu)
{
    qsizetype anfang = 0;
    bool ziffer = false;
    for (qsizetype i = 0; i <= gefaltet.size(); ++i) {
        if (i < gefaltet.size() && gefaltet[i].isLetterOrNumber()) {
            ziffer = ziffer || gefaltet[i].isDigit();
            continue;
        }
        if (i - anfang >= 2 && !ziffer)
            tu(QStringView(gefaltet).sliced(anfang, i - anfang));
        anfang = i + 1;
        ziffer = false;
    }
}

// A word as a key for looking up, without copying it.
QString alsSchluessel(QStringView wort) { return QString::fromRawData(wort.data(), wort.size()); }
} // namespace

QStringList Lerner::woerter(QStringView text)
{
    QStringList w;
    jedesWort(text.toString().toCaseFolded(), [&](QStringView wort) { w.append(wort.toString()); });
    return w;
}

Lerner::Wortnummern Lerner::nummern(const QString &text) const
{
    Wortnummern n;
    qsizetype gezaehlt = 0;
    jedesWort(text.toCaseFolded(), [&](QStringView wort) {
        if (++gezaehlt > k_woerterJeText)
            return;
        const int k = m_wortnummern.value(alsSchluessel(wort), -1);
        if (k < 0 || !n.contains(k))
            n.append(k);
    });
    return n;
}

Lerner::Wortnummern Lerner::nimmWoerter(const QString &text)
{
    Wortnummern n;
    qsizetype gezaehlt = 0;
    jedesWort(text.toCaseFolded(), [&](QStringView wort) {
        if (++gezaehlt > k_woerterJeText)
            return;
        auto it = m_wortnummern.constFind(alsSchluessel(wort));
        if (it == m_wortnummern.cend()) {
            if (m_woerter.size() >= k_hoechstensWoerter)
                return;
            it = m_wortnummern.insert(wort.toString(), int(m_woerter.size()));
            m_woerter.append(it.key());
        }
        if (!n.contains(it.value()))
            n.append(it.value());
    });
    return n;
}

bool Lerner::allgemeinesWort(QStringView wort)
{
    // Case folded, as woerter gives them; single characters never come.
    static constexpr QStringView k_woerter[]{
        // legal forms
        u"gmbh", u"mbh", u"ag", u"kg", u"kgaa", u"ohg", u"gbr", u"ug", u"se", u"ev", u"eg", u"vvag", u"co", u"cie",
        u"gesellschaft", u"haftungsbeschränkt", u"ltd", u"limited", u"inc", u"llc", u"plc", u"corp", u"sa", u"sarl",
        u"sas", u"sca", u"bv", u"nv", u"spa", u"srl", u"ab", u"as", u"oy",
        // countries and regions
        u"deutschland", u"deutsche", u"germany", u"europe", u"europa", u"european", u"international", u"österreich",
        u"austria", u"schweiz", u"luxembourg", u"luxemburg", u"ireland", u"nederland",
        // trades and kinds of business any firm may be
        u"markt", u"handel", u"handels", u"handelsgesellschaft", u"service", u"services", u"gruppe", u"group",
        u"holding", u"zentrale", u"filiale", u"vertrieb", u"versand", u"online", u"shop", u"store", u"center",
        u"direkt",
        // connecting words
        u"und", u"et", u"der", u"die", u"das", u"des", u"für", u"von", u"the", u"of", u"and"};
    return std::find(std::cbegin(k_woerter), std::cend(k_woerter), wort) != std::cend(k_woerter);
}

QString Lerner::namensschluessel(QStringView name)
{
    QString n;
    jedesWort(name.toString().toCaseFolded(), [&](QStringView wort) {
        if (!n.isEmpty())
            n.append(u' ');
        n.append(wort);
    });
    return n;
}

std::array<QString, 3> Lerner::schluesselVon(const Umsatz &u)
{
    return schluessel(u.glaeubigerId, u.mandat, u.gegenIban, namensschluessel(u.gegenseite), Betrag() < u.betrag);
}

Beleg BelegAus(const Umsatz &u, Umsatzziel ziel)
{
    return {u.gegenseite, u.zweck, u.gegenIban, u.glaeubigerId, u.mandat, u.buchungstag, Betrag() < u.betrag, ziel};
}

void Lerner::nimmEigenesKonto(const QString &iban, int nummer)
{
    const QString k = Schluesselkonto(iban);
    if (k.isEmpty())
        return;
    int &n = m_eigeneKonten[k];
    if (n == 0)
        n = nummer;
}

void Lerner::nimmEigeneKonten(const Umsatzregeln &regeln)
{
    for (const Umsatzregel &r : regeln.regeln())
        if (r.feld == Regelfeld::Iban && r.vergleich == Regelvergleich::Ist && r.ziel.art == Umsatzziel::Konto)
            nimmEigenesKonto(r.text, r.ziel.nummer);
}

void Lerner::lerne(const Journalzeile &z)
{
    nimmEigenesKonto(z.umsatz.konto.isEmpty() ? z.schluessel.section(u'|', 0, 0) : z.umsatz.konto);
    if (!z.ziel)
        return;
    lerne(BelegAus(z.umsatz, *z.ziel));
}

void Lerner::lerneJournal(const QString &name, const QList<Journalzeile> &zeilen)
{
    Journalkonten j{name, {}};
    for (const Journalzeile &z : zeilen) {
        const QString konto =
            Schluesselkonto(z.umsatz.konto.isEmpty() ? z.schluessel.section(u'|', 0, 0) : z.umsatz.konto);
        if (!konto.isEmpty())
            j.konten.insert(konto);
        if (z.ziel)
            lerne(BelegAus(z.umsatz, *z.ziel));
    }
    m_journalkonten.append(std::move(j));
}

void Lerner::pruefeJournalkonten(const QSet<QString> &konten)
{
    QHash<QString, int> journale; // by account: the journals that hold it
    qsizetype mitKonten = 0;
    for (const Journalkonten &j : std::as_const(m_journalkonten)) {
        mitKonten += !j.konten.isEmpty();
        for (const QString &k : j.konten)
            ++journale[k];
    }
    for (const Journalkonten &j : std::as_const(m_journalkonten)) {
        const bool geteilt = mitKonten < 2 || std::any_of(j.konten.cbegin(), j.konten.cend(), [&](const QString &k) {
                                 return journale.value(k) > 1 || konten.contains(k);
                             });
        if (!geteilt) {
            m_fremdeJournale.append(j.name);
            continue;
        }
        for (const QString &k : j.konten)
            nimmEigenesKonto(k);
    }
    m_journalkonten.clear();
}

void Lerner::lerne(const Beleg &b)
{
    ++m_anzahl;
    const int z = code(b.ziel);
    const int monat = b.tag.isValid() ? b.tag.year() * 12 + b.tag.month() : 0;
    const Wortnummern zweck = nimmWoerter(b.zweck);
    const QString name = namensschluessel(b.gegenseite);
    for (const QString &k : schluessel(b.glaeubigerId, b.mandat, b.gegenIban, name, b.eingang)) {
        if (k.isEmpty())
            continue;
        Gruppe &g = m_gruppen[k];
        const int eintrag = g.anzahl++;
        ++g.ziele[z];
        for (int w : zweck)
            g.wortziele[w].zaehle(z, eintrag);
        if (g.lauf > 0 && g.letztes == z) {
            ++g.lauf;
            g.laufMehrereMonate = g.laufMehrereMonate || (monat != 0 && g.laufMonat != 0 && monat != g.laufMonat);
            g.laufMonat = g.laufMonat != 0 ? g.laufMonat : monat;
        } else {
            g.letztes = z;
            g.lauf = 1;
            g.laufMonat = monat;
            g.laufMehrereMonate = false;
        }
    }
    std::optional<QString> iban; // formed where needed: most entries repeat a name seen
    const auto ibanGebildet = [&]() -> const QString & {
        if (!iban)
            iban = Schluesselkonto(b.gegenIban);
        return *iban;
    };
    for (int w : nimmWoerter(b.gegenseite)) {
        Namenswort &n = m_namenswoerter[w * 2 + int(b.eingang)];
        ++n.ziele[z];
        if (n.name.isEmpty()) {
            n.name = name;
            n.iban = ibanGebildet();
        } else if (!n.mehrereNamen && n.name != name) {
            // Two names of one IBAN are one party under two spellings.
            const QString &i = ibanGebildet();
            n.mehrereNamen = i.isEmpty() || n.iban.isEmpty() || i != n.iban;
        }
    }
}

bool Lerner::geaenderteWahl(const Gruppe &g)
{
    // One target before the run, the run's target never chosen before it,
    // two entries or more over more than one month.
    if (g.ziele.size() != 2 || g.lauf < 2 || !g.laufMehrereMonate || g.ziele.value(g.letztes) != g.lauf)
        return false;
    // A word every entry of the run held and none before: another kind of
    // payment to the same party (a new merchant of a payment service), no
    // change of mind; the purpose decides.
    const int anfang = g.anzahl - g.lauf;
    return std::none_of(g.wortziele.cbegin(), g.wortziele.cend(),
                        [&](const Wortzahl &w) { return w.anzahl == g.lauf && w.erstes == anfang; });
}

Lernvorschlag Lerner::ausGruppe(const Gruppe &g, const Wortnummern &zweckwoerter) const
{
    Lernvorschlag v;
    const auto [haeufigstes, zahl] = meiste(g.ziele);
    if (g.ziele.size() == 1) {
        v.belege = zahl;
        // A word no earlier entry's purpose held, and one every one of them
        // held missing: another kind of payment to the same party (a new
        // merchant through a payment service that so far served one). A
        // guess only.
        const bool neu =
            std::any_of(zweckwoerter.cbegin(), zweckwoerter.cend(), [&](int w) { return !g.wortziele.contains(w); });
        if (neu)
            for (auto it = g.wortziele.cbegin(); it != g.wortziele.cend(); ++it)
                if (it->anzahl == g.anzahl && !zweckwoerter.contains(it.key())) {
                    v.vermutung = ausCode(haeufigstes);
                    v.wort = m_woerter.at(it.key());
                    return v;
                }
        v.ziel = ausCode(haeufigstes);
        return v;
    }
    // The household's latest choice for the key, kept since it changed:
    // older entries' words do not undo it.
    if (geaenderteWahl(g)) {
        v.ziel = ausCode(g.letztes);
        v.zuletzt = true;
        v.belege = g.lauf;
        v.andere = g.anzahl - g.lauf;
        return v;
    }
    // Several targets: the purpose's words that only one of them has had.
    std::optional<int> stimme;
    bool einig = true;
    int belege = 0;
    int wort = -1;
    for (int w : zweckwoerter) {
        const auto it = g.wortziele.constFind(w);
        if (it == g.wortziele.cend() || !it->einig)
            continue;
        const int n = it->anzahl;
        if (n >= g.anzahl)
            continue; // every entry of the key had it: it tells nothing
        const int z = it->ziel;
        if (stimme && *stimme != z)
            einig = false;
        stimme = z;
        if (n > belege) {
            belege = n;
            wort = w;
        }
    }
    if (stimme && einig) {
        v.ziel = ausCode(*stimme);
        v.ausZweck = true;
        v.belege = belege;
        v.wort = m_woerter.at(wort);
        v.andere = g.anzahl - g.ziele.value(*stimme);
        return v;
    }
    v.vermutung = ausCode(haeufigstes);
    v.belege = zahl;
    v.andere = g.anzahl - zahl;
    return v;
}

Lernvorschlag Lerner::ausNamenswoertern(const Wortnummern &namenswoerter, bool eingang) const
{
    Lernvorschlag v;
    std::optional<int> stimme;
    bool einig = true;
    for (int w : namenswoerter) {
        if (w < 0 || allgemeinesWort(m_woerter.at(w)))
            continue;
        const auto it = m_namenswoerter.constFind(w * 2 + int(eingang));
        if (it == m_namenswoerter.cend())
            continue;
        const auto [z, n] = meiste(it->ziele);
        // A word decides for a new counterpart only where it has led to one
        // target, from two counterparts or more and k_eintraegeJeWort entries.
        if (it->ziele.size() == 1 && it->mehrereNamen && n >= k_eintraegeJeWort) {
            if (stimme && *stimme != z)
                einig = false;
            stimme = z;
            if (n > v.belege) {
                v.belege = n;
                v.wort = m_woerter.at(w);
            }
        } else if (!v.vermutung || n > v.belege) {
            v.vermutung = ausCode(z);
            v.belege = n;
            v.andere = summe(it->ziele) - n;
            v.wort = m_woerter.at(w);
        }
    }
    if (stimme) {
        v.grundlage = Lernvorschlag::Grundlage::Woerter;
        if (einig) {
            v.ziel = ausCode(*stimme);
            v.vermutung.reset();
            v.andere = 0;
        } else {
            v.wort.clear();
        }
    }
    return v;
}

Lernvorschlag Lerner::vorschlagNachSchluessel(const Umsatz &u, bool eingang) const
{
    const auto keys = schluessel(u.glaeubigerId, u.mandat, u.gegenIban, namensschluessel(u.gegenseite), eingang);
    Lernvorschlag::Grundlage grundlage = Lernvorschlag::Grundlage::Mandat; // of keys[0], then in their order
    for (const QString &k : keys) {
        const auto it = k.isEmpty() ? m_gruppen.cend() : m_gruppen.constFind(k);
        if (it != m_gruppen.cend()) {
            Lernvorschlag v = ausGruppe(*it, nummern(u.zweck));
            v.grundlage = grundlage;
            return v;
        }
        grundlage = grundlage == Lernvorschlag::Grundlage::Mandat ? Lernvorschlag::Grundlage::Iban
                                                                  : Lernvorschlag::Grundlage::Name;
    }
    return {};
}

Lernvorschlag Lerner::schlageVor(const Umsatz &u) const
{
    if (const auto eigen = m_eigeneKonten.constFind(Schluesselkonto(u.gegenIban));
        !u.gegenIban.isEmpty() && eigen != m_eigeneKonten.cend()) {
        Lernvorschlag v;
        v.ziel = Umsatzziel{Umsatzziel::Konto, eigen.value()};
        v.grundlage = Lernvorschlag::Grundlage::EigenesKonto;
        return v;
    }
    const bool eingang = Betrag() < u.betrag;
    Lernvorschlag v = vorschlagNachSchluessel(u, eingang);
    // Money back from a party the household has paid: where what came in
    // from it before decides nothing, the payments it refunds may, and it
    // reduces the expense they went to.
    if (eingang && !v.ziel) {
        Lernvorschlag erstattung = vorschlagNachSchluessel(u, false);
        if (erstattung.ziel && erstattung.ziel->art == Umsatzziel::Ausgabe) {
            erstattung.erstattung = true;
            return erstattung;
        }
    }
    if (v.grundlage != Lernvorschlag::Grundlage::Keine)
        return v;
    return ausNamenswoertern(nummern(u.gegenseite), eingang);
}
