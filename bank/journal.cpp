#include "journal.h"

#include "bank/umsatzdatei.h"
#include "bank/umsatzliste.h"
#include "base/csvfeld.h"
#include "base/csvleser.h"
#include "base/dateimeldung.h"
#include "base/fehler.h"
#include "base/lesedatei.h"
#include "base/zeilendatei.h"
#include "ledger/blatt.h"
#include "storage/monatsdatei.h"
#include "storage/namensdatei.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>

namespace {
// Whether `name` is the journal's name of a six-digit stem.
bool istJournalname(const QString &name)
{
    const QString stamm = name.left(6);
    return std::all_of(stamm.cbegin(), stamm.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })
           && stamm.size() == 6 && name == Journaldateiname(stamm);
}

// The columns after the entry's own: those of a journal written before Ziel
// and Referenz, of one written before the entry's account and ids, and today's.
const QStringList &frueheSpalten()
{
    static const QStringList s{QStringLiteral("Zuordnung"), QStringLiteral("Grund"), QStringLiteral("Schlüssel")};
    return s;
}

const QStringList &mittlereSpalten()
{
    static const QStringList s = frueheSpalten() + QStringList{QStringLiteral("Ziel"), QStringLiteral("Referenz")};
    return s;
}

const QStringList &weitereSpalten()
{
    static const QStringList s = mittlereSpalten()
                                 + QStringList{QStringLiteral("Konto"), QStringLiteral("IBAN"),
                                               QStringLiteral("Gläubiger-ID"), QStringLiteral("Mandat")};
    return s;
}

enum class Journalform { Frueh, Mittel, Heute };

// The target an earlier journal's row took, from its Zuordnung and Grund
// and the direction of its amount.
std::optional<Umsatzziel> zielAusZuordnung(const QString &zuordnung, const QString &grund, Betrag betrag,
                                           const QStringList &kategorien)
{
    if (grund != u"von Hand" && !grund.startsWith(u"Regel "))
        return std::nullopt;
    const std::optional<bool> eingang = betrag == Betrag() ? std::nullopt : std::optional(Betrag() < betrag);
    return ZielAusZuordnung(zuordnung, kategorien, eingang);
}

// The Ziel column's text read back; false for a text it never holds.
bool leseZiel(const QString &text, std::optional<Umsatzziel> &ziel)
{
    ziel.reset();
    if (text.isEmpty())
        return true;
    if (text == u"Umbuchung") {
        ziel = Umsatzziel{Umsatzziel::Konto, 0};
        return true;
    }
    if (text == u"ignorieren") {
        ziel = Umsatzziel{Umsatzziel::Ignorieren, 0};
        return true;
    }
    if (text.size() < 2 || text.size() > 3 || (text[0] != u'A' && text[0] != u'E') || text[1] == u'0')
        return false;
    bool zahl = false;
    const int nummer = text.mid(1).toInt(&zahl);
    if (!zahl || nummer < 1 || nummer > Blatt::AnzahlKategorien / 2 || QString::number(nummer) != text.mid(1))
        return false;
    ziel = Umsatzziel{text[0] == u'A' ? Umsatzziel::Ausgabe : Umsatzziel::Einnahme, nummer};
    return true;
}

// Zuordnung and Grund of a row of a closing balance.
constexpr QStringView k_kontostand = u"Kontostand";

// The account 1..6 of a row of a closing balance by its Ziel ("Kontostand 1"
// … "Kontostand 6"); 0 for any other.
int kontostandkonto(const QString &ziel)
{
    const qsizetype n = k_kontostand.size();
    if (ziel.size() != n + 2 || !ziel.startsWith(k_kontostand) || ziel[n] != u' ' || ziel[n + 1] < u'1'
        || ziel[n + 1] > QChar(u'0' + Blatt::AnzahlKonten))
        return 0;
    return ziel[n + 1].unicode() - u'0';
}

// The key's parts: the account, and all after it.
std::pair<QString, QString> teileSchluessel(const QString &schluessel)
{
    const qsizetype strich = schluessel.indexOf(u'|');
    if (strich < 0)
        return {QString(), schluessel};
    return {schluessel.left(strich), schluessel.mid(strich + 1)};
}

// Referenztext's parts: the kind of file and the reference.
std::pair<QString, QString> teileReferenz(const QString &referenz)
{
    const qsizetype doppelpunkt = referenz.indexOf(u':');
    if (doppelpunkt < 0)
        return {QString(), referenz};
    return {referenz.left(doppelpunkt), referenz.mid(doppelpunkt + 1)};
}

class Zerleger
{
public:
    Zerleger(const QString &text, const QString &name)
        : m_leser(text, Csvform::mit(u';', Csvform::Streng))
        , m_name(name)
    {}

    // The next record; none at the end. An empty line is none and is passed over.
    std::optional<CsvSatz> naechster()
    {
        try {
            while (auto s = m_leser.naechster())
                if (!s->leer)
                    return s;
        } catch (const CsvFehler &f) {
            fehler(f.zeile(), f.meldung());
        }
        return std::nullopt;
    }

    [[noreturn]] void fehler(qint64 zeile, const QString &grund) const
    {
        throw Umsatzfehler(UmsatzMeldung::inZeile(m_name, zeile, grund));
    }

private:
    CsvLeser m_leser;
    const QString &m_name;
};

// A date as the journal writes it, dd.mm.yyyy and nothing else; invalid
// for any other text. (Read digit by digit: a journal of ten years holds
// ten thousand of them.)
QDate journaltag(QStringView t)
{
    if (t.size() != 10 || t[2] != u'.' || t[5] != u'.' || t != t.trimmed())
        return {};
    return LeseBankdatum(t);
}

// A text of an entry as the journal keeps it: JournalTextlaenge characters
// (a pair of surrogates never split), then JournalGekuerzt.
QString journaltext(const QString &text)
{
    if (text.size() <= JournalTextlaenge)
        return text;
    qsizetype ende = JournalTextlaenge;
    if (text[ende - 1].isHighSurrogate())
        --ende;
    return text.left(ende) + JournalGekuerzt.toString();
}

Umsatz imJournal(const Umsatz &u)
{
    if (u.gegenseite.size() <= JournalTextlaenge && u.zweck.size() <= JournalTextlaenge)
        return u;
    Umsatz k = u;
    k.gegenseite = journaltext(u.gegenseite);
    k.zweck = journaltext(u.zweck);
    return k;
}

// What a message about the journal `pfad` adds: its earlier versions,
// newest first, and what to do.
QString journalhinweis(const QString &pfad)
{
    const QStringList fassungen = Versionen::von(pfad);
    const QString folge = QStringLiteral("; ohne Journal gelten die Umsätze des Monats als nicht eingelesen");
    if (fassungen.isEmpty())
        return QStringLiteral(" (keine frühere Fassung). Die Datei beiseitelegen (umbenennen oder verschieben)")
               + folge;
    QStringList namen;
    for (qsizetype i = fassungen.size() - 1; i >= 0 && namen.size() < 3; --i)
        namen << Meldung::dateiname(fassungen[i]);
    if (fassungen.size() > namen.size())
        namen << QStringLiteral("%1 weitere").arg(fassungen.size() - namen.size());
    return QStringLiteral(" (frühere Fassungen, die neueste zuerst: %1). Die Datei beiseitelegen (umbenennen oder "
                          "verschieben) oder eine frühere Fassung an ihre Stelle kopieren")
               .arg(namen.join(QStringLiteral(", ")))
           + folge;
}

// The journal at `pfad`, read as the bank's files are; a failure names the
// file, and its earlier versions and what to do (JournalMeldung::nichtGeoeffnet
// where it cannot be opened).
QList<Journalzeile> liesJournaldatei(const QString &pfad, const QStringList &kategorien = {},
                                     QList<Kontostandvermerk> *staende = nullptr)
{
    Lesen::Lesung l = Lesen::lies(pfad, GroessteUmsatzdatei);
    if (l.ausgang == Lesen::Ausgang::NichtGeoeffnet || l.ausgang == Lesen::Ausgang::Fehlt)
        throw Umsatzfehler(JournalMeldung::nichtGeoeffnet(pfad, l.fehlernummer));
    try {
        if (l.ausgang == Lesen::Ausgang::ZuGross)
            throw Umsatzfehler(UmsatzMeldung::inDatei(pfad, UmsatzMeldung::zuGross()));
        return LeseJournal(l.bytes, pfad, kategorien, staende);
    } catch (const Umsatzfehler &f) {
        throw Umsatzfehler(f.meldung() + journalhinweis(pfad));
    }
}

// A path as a shell takes it: in single quotes where it holds more than
// letters, digits and ./_+-.
QString fuerDieShell(const QString &pfad)
{
    static const QRegularExpression schlicht(QStringLiteral("^[A-Za-z0-9./_+-]+$"));
    if (schlicht.match(pfad).hasMatch())
        return pfad;
    QString q = pfad;
    q.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + q + u'\'';
}

QString ohneLeerraum(const QString &text)
{
    QString aus;
    aus.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            aus += c;
    return aus;
}
} // namespace

QString Schluesselkonto(const QString &konto) { return ohneLeerraum(konto).toUpper(); }

namespace {
QStringList schluessel(const QList<Umsatz> &umsaetze, bool frueher)
{
    QStringList aus;
    aus.reserve(umsaetze.size());
    QHash<QString, int> gezaehlt; // by statement and the four parts
    for (const Umsatz &u : umsaetze) {
        const QString gegenseite = u.gegenseiteErsatz && !frueher ? QString() : u.gegenseite;
        const QString teile = Schluesselkonto(u.konto) + u'|'
                              + (u.buchungstag.isValid() ? u.buchungstag.toString(Qt::ISODate) : QString()) + u'|'
                              + QString::number(u.betrag.einheiten()) + u'|' + gegenseite.simplified().toCaseFolded();
        const int nummer = ++gezaehlt[QString::number(u.auszug) + u'|' + teile];
        aus.append(teile + u'|' + QString::number(nummer));
    }
    return aus;
}
} // namespace

QStringList Umsatzschluessel(const QList<Umsatz> &umsaetze) { return schluessel(umsaetze, false); }

QStringList FruehereUmsatzschluessel(const QList<Umsatz> &umsaetze) { return schluessel(umsaetze, true); }

QString Referenztext(const Umsatz &u)
{
    if (u.art.isEmpty() && u.referenz.isEmpty())
        return {};
    return u.art + u':' + u.referenz;
}

QString Zielspaltentext(const std::optional<Umsatzziel> &ziel)
{
    if (!ziel)
        return {};
    switch (ziel->art) {
    case Umsatzziel::Ausgabe:
        return QStringLiteral("A%1").arg(ziel->nummer);
    case Umsatzziel::Einnahme:
        return QStringLiteral("E%1").arg(ziel->nummer);
    case Umsatzziel::Konto:
        return QStringLiteral("Umbuchung");
    case Umsatzziel::Ignorieren:
        break;
    }
    return QStringLiteral("ignorieren");
}

Umsatzziel Kategorieziel(int index)
{
    const int slot = Blatt::slotVonKategorie(index);
    return {Blatt::spalteVon(slot) == Blatt::Spalte::Ausgaben ? Umsatzziel::Ausgabe : Umsatzziel::Einnahme,
            Blatt::zeileVon(slot) + 1};
}

std::optional<Umsatzziel> ZielAusZuordnung(const QString &zuordnung, const QStringList &kategorien,
                                           std::optional<bool> eingang)
{
    const QString text = zuordnung.trimmed();
    if (text.isEmpty() || text == u"nicht zugeordnet")
        return std::nullopt;
    if (text == u"ignorieren")
        return Umsatzziel{Umsatzziel::Ignorieren, 0};
    // The categories in the order they are looked at: those of the entry's
    // own side first where its direction is known, else the expenses first.
    constexpr int haelfte = Blatt::AnzahlKategorien / 2;
    const int erste = eingang.value_or(false) ? haelfte : 0;
    const auto index = [&](int k) { return (erste + k) % Blatt::AnzahlKategorien; };
    const auto gleich = [&](int i, const QString &name) {
        return kategorien.value(i).trimmed().compare(name, Qt::CaseInsensitive) == 0;
    };
    if (text == u"Umbuchung") {
        // A category of that name on the entry's own side, or the transfer.
        if (eingang)
            for (int k = 0; k < haelfte; ++k)
                if (gleich(index(k), text))
                    return Kategorieziel(index(k));
        return Umsatzziel{Umsatzziel::Konto, 0};
    }
    for (int k = 0; k < Blatt::AnzahlKategorien; ++k)
        if (gleich(index(k), text))
            return Kategorieziel(index(k));
    // A name longer than the sheet's names: the sheet shows its beginning.
    const QString anfang = text.left(NamensBreite).trimmed();
    if (text.size() > NamensBreite)
        for (int k = 0; k < Blatt::AnzahlKategorien; ++k)
            if (kategorien.value(index(k)).size() >= NamensBreite && gleich(index(k), anfang))
                return Kategorieziel(index(k));
    return std::nullopt;
}

QString Bankreferenz(const QString &referenz)
{
    const QString text = referenz.trimmed();
    // A batch's part carries "/n" after its entry's reference.
    QString stamm = text;
    const qsizetype strich = stamm.lastIndexOf(u'/');
    if (strich > 0 && strich + 1 < stamm.size()
        && std::all_of(stamm.cbegin() + strich + 1, stamm.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        stamm.truncate(strich);
    static const QSet<QString> platzhalter{
        QStringLiteral("NOTPROVIDED"),  QStringLiteral("NONREF"), QStringLiteral("NONE"),
        QStringLiteral("NOTAVAILABLE"), QStringLiteral("N/A"),    QStringLiteral("NA"),
        QStringLiteral("NOREF"),        QStringLiteral("-"),
    };
    return platzhalter.contains(ohneLeerraum(stamm).toUpper()) ? QString() : text;
}

namespace {
// The account, and the booking day and amount, of a key.
std::pair<QString, QString> kontoTagBetrag(const QString &schluessel)
{
    return {schluessel.section(u'|', 0, 0), schluessel.section(u'|', 1, 2)};
}

// Whether references of the kinds `a` and `b` name the same entries: the
// bank's own in any CAMT file, a CSV's only in the same layout.
// A key's rest (all after the account) without the entry's number.
QString ohneNummer(const QString &rest) { return rest.left(rest.lastIndexOf(u'|')); }

bool vergleichbar(const QString &a, const QString &b)
{
    if (a.startsWith(u"camt.") && b.startsWith(u"camt."))
        return true;
    return !a.isEmpty() && a == b;
}
} // namespace

Bekannte::Bekannte(const QSet<QString> &schluessel)
{
    for (const QString &s : schluessel)
        nimm(s);
}

void Bekannte::nimm(const QString &schluessel, const QString &referenz, int auszug)
{
    if (schluessel.isEmpty())
        return;
    auto [konto, rest] = teileSchluessel(schluessel);
    auto [art, ref] = teileReferenz(referenz);
    ref = Bankreferenz(ref);
    if (!ref.isEmpty()) {
        auto [kontoTeil, tagUndBetrag] = kontoTagBetrag(schluessel);
        m_nachReferenz[ref].append({std::move(kontoTeil), std::move(tagUndBetrag), art, auszug});
    }
    if (!ref.isEmpty() && art.startsWith(u"camt."))
        m_ohneNummer[ohneNummer(rest)].append({konto, art, ref});
    m_ohneKonto[rest].append({std::move(konto), std::move(art), std::move(ref)});
    ++m_anzahl;
}

void Bekannte::nimm(const Bekannte &andere)
{
    for (auto i = andere.m_ohneKonto.cbegin(); i != andere.m_ohneKonto.cend(); ++i)
        m_ohneKonto[i.key()] += i.value();
    for (auto i = andere.m_nachReferenz.cbegin(); i != andere.m_nachReferenz.cend(); ++i)
        m_nachReferenz[i.key()] += i.value();
    for (auto i = andere.m_ohneNummer.cbegin(); i != andere.m_ohneNummer.cend(); ++i)
        m_ohneNummer[i.key()] += i.value();
    m_anzahl += andere.m_anzahl;
}

Bekannte::Befund Bekannte::pruefe(const QStringList &schluessel, const QString &referenz, int auszug) const
{
    auto [art, ref] = teileReferenz(referenz);
    ref = Bankreferenz(ref);
    // The bank's reference first: the same entry whatever its number.
    if (!ref.isEmpty() && !schluessel.isEmpty()) {
        const auto [konto, tagUndBetrag] = kontoTagBetrag(schluessel.first());
        const auto gefunden = m_nachReferenz.constFind(ref);
        if (gefunden != m_nachReferenz.cend())
            for (const Referenzherkunft &h : *gefunden)
                if (vergleichbar(art, h.art) && tagUndBetrag == h.tagUndBetrag
                    && (konto.isEmpty() || h.konto.isEmpty() || konto == h.konto) && (auszug < 0 || h.auszug != auszug))
                    return Befund::Bekannt;
    }
    Befund befund = Befund::Neu;
    for (const QString &s : schluessel) {
        const auto [konto, rest] = teileSchluessel(s);
        const auto gefunden = m_ohneKonto.constFind(rest);
        if (gefunden == m_ohneKonto.cend())
            continue;
        for (const Herkunft &h : *gefunden) {
            if (!konto.isEmpty() && !h.konto.isEmpty() && konto != h.konto)
                continue;
            if (!ref.isEmpty() && !h.referenz.isEmpty() && ref != h.referenz) {
                // Two references of one kind of file: two entries.
                if (!art.isEmpty() && art == h.art)
                    continue;
                // A day's report and its statement: each has the bank's own
                // reference, which may or may not be carried over. A CSV's
                // reference is the payer's, never compared with a CAMT file's.
                if (art.startsWith(u"camt.") && h.art.startsWith(u"camt.")) {
                    befund = Befund::Vielleicht;
                    continue;
                }
            }
            return Befund::Bekannt;
        }
    }
    // Another kind of CAMT file with another reference for an entry equal
    // but for its number: the files may list equal entries in another
    // order or in part, so it is perhaps read before.
    if (befund == Befund::Neu && !ref.isEmpty() && art.startsWith(u"camt."))
        for (const QString &s : schluessel) {
            const auto [konto, rest] = teileSchluessel(s);
            const auto gefunden = m_ohneNummer.constFind(ohneNummer(rest));
            if (gefunden == m_ohneNummer.cend())
                continue;
            for (const Herkunft &h : *gefunden)
                if ((konto.isEmpty() || h.konto.isEmpty() || konto == h.konto) && h.art != art && h.referenz != ref)
                    return Befund::Vielleicht;
        }
    return befund;
}

QByteArray JournalAlsCsv(const QList<Journalzeile> &zeilen, const QList<Kontostandvermerk> &staende)
{
    const Zahlenformat deutsch = Zahlenformat::deutsch();
    QString aus = Umsatzkopf(weitereSpalten(), u';');
    for (const Journalzeile &z : zeilen)
        aus += Umsatzzeile(imJournal(z.umsatz),
                           {z.zuordnung, z.grund, z.schluessel, Zielspaltentext(z.ziel), Referenztext(z.umsatz),
                            z.umsatz.konto, z.umsatz.gegenIban, z.umsatz.glaeubigerId, z.umsatz.mandat},
                           u';', deutsch);
    for (const Kontostandvermerk &k : staende) {
        Umsatz u;
        u.buchungstag = k.datum;
        u.betrag = k.betrag;
        u.waehrung = QStringLiteral("EUR");
        aus += Umsatzzeile(u,
                           {k_kontostand.toString(), k_kontostand.toString(), QString(),
                            k_kontostand.toString() + u' ' + QString::number(k.konto), QString(), QString(), QString(),
                            QString(), QString()},
                           u';', deutsch);
    }
    return "\xEF\xBB\xBF" + aus.toUtf8();
}

QList<Journalzeile> LeseJournal(const QByteArray &bytes, const QString &name, const QStringList &kategorien,
                                QList<Kontostandvermerk> *staende)
{
    QByteArrayView b(bytes);
    if (b.startsWith("\xEF\xBB\xBF"))
        b = b.sliced(3);
    if (!b.isValidUtf8())
        throw Umsatzfehler(
            UmsatzMeldung::inDatei(name, QStringLiteral("Zeichen, die nicht der Kodierung entsprechen")));
    const QString text = QString::fromUtf8(b);
    Zerleger zerleger(text, name);

    const auto kopf = zerleger.naechster();
    const QString kopfzeile = kopf ? kopf->felder.join(u';') + QStringLiteral("\r\n") : QString();
    Journalform form = Journalform::Heute;
    if (kopf && kopfzeile == Umsatzkopf(frueheSpalten(), u';'))
        form = Journalform::Frueh;
    else if (kopf && kopfzeile == Umsatzkopf(mittlereSpalten(), u';'))
        form = Journalform::Mittel;
    else if (!kopf || kopfzeile != Umsatzkopf(weitereSpalten(), u';'))
        zerleger.fehler(kopf ? kopf->zeile : 1, QStringLiteral("keine Kopfzeile einer Umsatzliste"));
    const bool frueher = form == Journalform::Frueh;
    const qsizetype felder = kopf->felder.size();

    QList<Journalzeile> aus;
    aus.reserve(b.count('\n'));
    while (const auto s = zerleger.naechster()) {
        const QStringList &f = s->felder;
        if (f.size() != felder)
            zerleger.fehler(s->zeile, QStringLiteral("%1 Felder statt %2").arg(f.size()).arg(felder));
        Journalzeile z;
        if (!f[0].isEmpty()) {
            z.umsatz.buchungstag = journaltag(f[0]);
            if (!z.umsatz.buchungstag.isValid())
                zerleger.fehler(s->zeile, UmsatzMeldung::datumUnlesbar(f[0]));
        }
        const auto betrag = LeseBankbetrag(f[1], u',');
        if (!betrag || f[1] != f[1].trimmed())
            zerleger.fehler(s->zeile, UmsatzMeldung::betragUnlesbar(f[1]));
        z.umsatz.betrag = *betrag;
        z.umsatz.waehrung = OhneCsvMarke(f[2]);
        z.umsatz.gegenseite = OhneCsvMarke(f[3]);
        z.umsatz.zweck = OhneCsvMarke(f[4]);
        z.zuordnung = OhneCsvMarke(f[5]);
        z.grund = OhneCsvMarke(f[6]);
        z.schluessel = OhneCsvMarke(f[7]);
        if (frueher) {
            z.ziel = zielAusZuordnung(z.zuordnung, z.grund, z.umsatz.betrag, kategorien);
        } else if (const int konto = kontostandkonto(f[8]); konto > 0) {
            if (staende)
                staende->append({konto, z.umsatz.buchungstag, z.umsatz.betrag});
            continue;
        } else {
            if (!leseZiel(f[8], z.ziel))
                zerleger.fehler(s->zeile, QStringLiteral("Ziel '%1' nicht lesbar").arg(Meldung::zitatAusDatei(f[8])));
            const auto [art, referenz] = teileReferenz(OhneCsvMarke(f[9]));
            z.umsatz.art = art;
            z.umsatz.referenz = referenz;
        }
        if (form == Journalform::Heute) {
            z.umsatz.konto = OhneCsvMarke(f[10]);
            z.umsatz.gegenIban = OhneCsvMarke(f[11]);
            z.umsatz.glaeubigerId = OhneCsvMarke(f[12]);
            z.umsatz.mandat = OhneCsvMarke(f[13]);
        }
        aus.append(std::move(z));
    }
    return aus;
}

namespace JournalMeldung {
QString nichtGeoeffnet(const QString &pfad, int fehlernummer)
{
    // Without read permission the journal is whole: it is to be made
    // readable again, not moved aside, which would make its entries unread.
    if (fehlernummer == EACCES || fehlernummer == EPERM)
        return Meldung::nichtGeoeffnet(pfad)
               + QStringLiteral(": keine Leserechte. Bitte die Leserechte der Datei wiederherstellen (chmod u+r %1)")
                     .arg(Meldung::dateiname(fuerDieShell(pfad)));
    return Meldung::nichtGeoeffnet(pfad) + journalhinweis(pfad);
}

QString zuGross(const QString &name)
{
    return UmsatzMeldung::inDatei(name,
                                  QStringLiteral("würde größer als 50.000.000 Bytes und wäre nicht mehr lesbar; "
                                                 "nichts gespeichert. Die letzte Einlesung mit Strg+Z zurücknehmen "
                                                 "und die Datei der Bank in Teilen einlesen"));
}
} // namespace JournalMeldung

QString Journaldateiname(const QString &stamm) { return stamm + QStringLiteral(".umsaetze.csv"); }

void FuerJournaleImOrdner(const QString &ordner, const QString &ausser, const QStringList &kategorien,
                          const std::function<void(const QList<Journalzeile> &)> &tu)
{
    FuerJournaleImOrdner(ordner, ausser, kategorien,
                         [&](const QString &, const QList<Journalzeile> &zeilen) { tu(zeilen); });
}

void FuerJournaleImOrdner(const QString &ordner, const QString &ausser, const QStringList &kategorien,
                          const std::function<void(const QString &pfad, const QList<Journalzeile> &)> &tu)
{
    const QFileInfo info(ordner);
    if (!info.exists())
        return;
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        throw Umsatzfehler(QStringLiteral("Der Ordner %1 kann nicht gelesen werden").arg(Meldung::dateiname(ordner)));
    RaeumeOrdnerAuf(ordner);
    const QString ohne = ausser.isEmpty() ? QString() : QFileInfo(ausser).fileName();
    const QDir dir(ordner);
    QStringList pfade;
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        if (name != ohne && istJournalname(name))
            pfade.append(dir.filePath(name));
    for (const QString &pfad : std::as_const(pfade)) {
        // Only a plain file is read: a folder or a pipe of that name, or a
        // link to nothing, cannot be a journal read.
        if (!QFileInfo(pfad).isFile())
            throw Umsatzfehler(JournalMeldung::nichtGeoeffnet(pfad, 0));
        tu(pfad, liesJournaldatei(pfad, kategorien));
    }
}

QSet<QString> SchluesselImOrdner(const QString &ordner, const QString &ausser)
{
    QSet<QString> aus;
    FuerJournaleImOrdner(ordner, ausser, {}, [&](const QList<Journalzeile> &zeilen) {
        for (const Journalzeile &z : zeilen)
            if (!z.schluessel.isEmpty())
                aus.insert(z.schluessel);
    });
    return aus;
}

Bekannte BekannteImOrdner(const QString &ordner, const QString &ausser)
{
    Bekannte aus;
    FuerJournaleImOrdner(ordner, ausser, {}, [&](const QList<Journalzeile> &zeilen) {
        for (const Journalzeile &z : zeilen)
            aus.nimm(z);
    });
    return aus;
}

QList<Journalzeile> LeseMonatsjournal(const QString &stamm, const QStringList &kategorien,
                                      QList<Kontostandvermerk> *staende)
{
    RaeumeOrdnerAuf(QStringLiteral("."));
    const QString name = Journaldateiname(stamm);
    // A link to nothing is no journal, as a missing file (which lstat would
    // tell apart); anything else at the name is read or refused.
    if (!QFileInfo::exists(name))
        return {};
    return liesJournaldatei(name, kategorien, staende);
}

bool SpeichereMitJournal(const QStringList &zeilen, const QString &stamm, qsizetype eingelesen,
                         const std::function<QByteArray()> &journal, const Versionen::OhneFassung &ohneFassung)
{
    RaeumeOrdnerAuf(QStringLiteral("."));
    const QString name = Journaldateiname(stamm);
    if (eingelesen == 0 && !QFileInfo::exists(name))
        return SpeichereMonatszeilen(zeilen, stamm, ohneFassung);
    QByteArray inhalt = journal();
    // What would not be read back is not written: neither file is.
    if (inhalt.size() > GroessteUmsatzdatei)
        throw Umsatzfehler(JournalMeldung::zuGross(name));
    return SpeichereMonatszeilen(zeilen, stamm, ohneFassung, Versionen::Ersetzung{name, std::move(inhalt)});
}

void RaeumeOrdnerAuf(const QString &ordner)
{
    if (!QFileInfo(ordner).isDir())
        return;
    const QDir dir(ordner);
    for (const Versionen::Ausstehend &a : Versionen::ausstehende(ordner)) {
        const QString name = QFileInfo(a.beilage).fileName();
        if (istJournalname(name))
            Versionen::vollende(a, dir.filePath(Monatsdateiname(name.left(6))));
    }
    // A journal that is a link of the user's own is written where the link
    // ends (Zeilendatei::NeueDatei), and so is its pending file: what a
    // killed save left there is settled against this folder's month file.
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!istJournalname(name))
            continue;
        const QString ziel = Zeilendatei::linkziel(dir.filePath(name));
        if (ziel.isEmpty())
            continue;
        const QFileInfo zielInfo(ziel);
        for (const Versionen::Ausstehend &a : Versionen::ausstehende(zielInfo.path()))
            if (QFileInfo(a.beilage).fileName() == zielInfo.fileName())
                Versionen::vollende(a, dir.filePath(Monatsdateiname(name.left(6))));
        Zeilendatei::raeumeAuf(zielInfo.path(), zielInfo.fileName());
    }
    Zeilendatei::raeumeAuf(ordner);
    Zeilendatei::raeumeAuf(dir.filePath(QLatin1String(Versionen::Ordner)));
}
