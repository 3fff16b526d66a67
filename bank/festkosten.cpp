#include "festkosten.h"

#include "bank/einlesung.h"
#include "bank/lernen.h"
#include "base/csvfeld.h"
#include "base/dateimeldung.h"
#include "base/titel.h"
#include "ledger/blatt.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace {
// Payments missing in a regular run: one in this many intervals, and one at least.
constexpr int k_lueckeJe = 12;
// How close the days of a month must lie for a usual day: the length of
// their mean on the circle of a month (1 for one day, about 0 for any).
constexpr double k_haeufung = 0.7;
// A change of the amount beyond a tenth of it is a step.
constexpr std::int64_t k_stufeTeil = 10;
// The sizes of the amounts of the journals read together stay within this
// part of the range of an amount: the year's payments of a contract (twelve
// times one), the months' sums and the forecast's (a few times all) fit.
constexpr std::int64_t k_summenTeil = 16;
// The words of a purpose that split a busy group by its merchants.
constexpr qsizetype k_woerterJeZweck = 24;

struct Eintrag
{
    const Journalzeile *zeile;
    QDate tag;
};

// A day as the listing and the print write it.
QString tagestext(QDate d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

std::int64_t betragsgroesse(Betrag b) { return b.einheiten() < 0 ? -b.einheiten() : b.einheiten(); }

// The day of the month the dates cluster around (1..31), taken on a circle so
// that the 30th, 31st and 1st lie together; the 15th where they do not
// cluster (a subscription through a payment service, paid on any day):
// the calendar's months count then.
int ueblicherTag(const QList<Eintrag> &e)
{
    double x = 0;
    double y = 0;
    for (const Eintrag &a : e) {
        const double w = 2 * std::numbers::pi * (a.tag.day() - 1) / 31.0;
        x += std::cos(w);
        y += std::sin(w);
    }
    if (std::hypot(x, y) < k_haeufung * double(e.size()))
        return 15;
    double w = std::atan2(y, x);
    if (w < 0)
        w += 2 * std::numbers::pi;
    return 1 + int(std::lround(w * 31.0 / (2 * std::numbers::pi))) % 31;
}

// The month a payment belongs to, counted around the usual day: a payment of
// the 1st booked on the 31st before stays in its month.
int monatsnummer(QDate tag, int ueblich)
{
    const QDate d = tag.addDays(15 - ueblich);
    return d.year() * 12 + d.month() - 1;
}

bool passt(int abstand, int r) { return r >= 6 ? std::abs(abstand - r) <= 1 : abstand == r; }

// The payments of rhythm `r` missing between one in month `von` and the
// next `abstand` months later (months counted around the usual day): those
// due in a month read; none where the interval is no multiple of the rhythm.
std::optional<int> fehlende(const Festkosten &f, int von, int abstand, int r)
{
    const int k = std::max(1, (abstand + r / 2) / r);
    if (!passt(abstand, k * r))
        return std::nullopt;
    int n = 0;
    for (int j = 1; j < k; ++j) {
        n += f.gelesen(von + j * r);
    }
    return n;
}

// A change from a to b beyond k_stufeTeil of the larger.
bool stufe(Betrag a, Betrag b)
{
    const std::int64_t x = betragsgroesse(a);
    const std::int64_t y = betragsgroesse(b);
    return (x > y ? x - y : y - x) * k_stufeTeil > std::max(x, y);
}

// The regular run at the end of `e` (sorted by day), as a contract; none
// where there is none.
std::optional<Vertrag> alsVertrag(const QList<Eintrag> &e, const Festkosten &f)
{
    const qsizetype n = e.size();
    if (n < 2)
        return std::nullopt;
    const int ueblich = ueblicherTag(e);
    QList<int> monate;
    monate.reserve(n);
    for (const Eintrag &a : e)
        monate.append(monatsnummer(a.tag, ueblich));
    // The rhythm most intervals keep, months not read passed over; of those
    // alike, the one most intervals keep as they are.
    int r = 0;
    std::pair<qsizetype, qsizetype> treffer{0, 0};
    for (const int kandidat : {1, 3, 6, 12}) {
        std::pair<qsizetype, qsizetype> t{0, 0};
        for (qsizetype i = 1; i < n; ++i) {
            const int a = monate.at(i) - monate.at(i - 1);
            t.first += fehlende(f, monate.at(i - 1), a, kandidat) == 0;
            t.second += passt(a, kandidat);
        }
        if (t > treffer) {
            treffer = t;
            r = kandidat;
        }
    }
    if (r == 0)
        return std::nullopt;
    // Back from the latest payment while the intervals keep it.
    qsizetype anfang = n - 1;
    int luecken = 0;
    while (anfang > 0) {
        const std::optional<int> fehlt =
            fehlende(f, monate.at(anfang - 1), monate.at(anfang) - monate.at(anfang - 1), r);
        if (fehlt && luecken + *fehlt <= 1 + int(n - anfang) / k_lueckeJe && *fehlt <= 1) {
            luecken += *fehlt;
            --anfang;
        } else {
            break;
        }
    }
    const qsizetype lauf = n - anfang;
    if (lauf < (r == 1 ? 3 : 2) || (anfang > 0 && (lauf < 3 || anfang * 2 > lauf)))
        return std::nullopt;
    // Amounts that stay or step.
    int stufen = 0;
    for (qsizetype i = anfang + 1; i < n; ++i)
        stufen += stufe(e.at(i - 1).zeile->umsatz.betrag, e.at(i).zeile->umsatz.betrag);
    if (stufen > int(lauf - 1) / 3)
        return std::nullopt;

    const Journalzeile &letzte = *e.last().zeile;
    Vertrag v;
    v.ziel = letzte.ziel;
    v.eigenesKonto = letzte.ziel && letzte.ziel->art == Umsatzziel::Konto;
    v.eingang = Betrag() < letzte.umsatz.betrag;
    v.rhythmus = Rhythmus(r);
    v.betrag = letzte.umsatz.betrag;
    ExakteSumme jahr;
    for (int i = 0; i < 12 / r; ++i)
        jahr.plus(v.betrag);
    v.jahresbetrag = jahr.ergebnis();
    v.zuletzt = e.last().tag;
    v.naechste = v.zuletzt.addMonths(r);
    v.anzahl = int(lauf);
    for (qsizetype i = anfang; i < n; ++i)
        v.zahlungen.append(e.at(i).zeile->schluessel);
    // The latest change after a steady amount (or after the first payment).
    for (qsizetype i = n - 1; i > anfang; --i) {
        const Betrag b = e.at(i).zeile->umsatz.betrag;
        const Betrag a = e.at(i - 1).zeile->umsatz.betrag;
        if (a == b)
            continue;
        if (i - 1 == anfang || e.at(i - 2).zeile->umsatz.betrag == a)
            v.aenderung = Preisaenderung{e.at(i).tag, Betrag::ausEinheiten(betragsgroesse(b) - betragsgroesse(a)), a};
        break;
    }
    return v;
}

// Whether two of the entries (sorted by day) fall in one month around their usual day.
bool gedraengt(const QList<Eintrag> &e)
{
    const int ueblich = ueblicherTag(e);
    for (qsizetype i = 1; i < e.size(); ++i)
        if (monatsnummer(e.at(i - 1).tag, ueblich) == monatsnummer(e.at(i).tag, ueblich))
            return true;
    return false;
}

// The merchant as the purpose names it: from the first of its words on, as
// long as its words (or single letters, "B.V.") follow with nothing but
// blanks, dots, hyphens or "&" between; a dot after a last single letter kept.
QString haendlerText(const QString &zweck, const QSet<QString> &woerter)
{
    struct Stueck
    {
        qsizetype von;
        qsizetype bis;
    };
    QList<Stueck> stuecke;
    for (qsizetype i = 0; i < zweck.size();) {
        if (!zweck.at(i).isLetterOrNumber()) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < zweck.size() && zweck.at(j).isLetterOrNumber())
            ++j;
        stuecke.append({i, j});
        i = j;
    }
    const auto istWort = [&](const Stueck &s) {
        return woerter.contains(zweck.mid(s.von, s.bis - s.von).toCaseFolded());
    };
    const auto erstes = std::find_if(stuecke.cbegin(), stuecke.cend(), istWort);
    if (erstes == stuecke.cend())
        return {};
    qsizetype ende = erstes->bis;
    bool buchstabe = false;
    for (auto it = erstes + 1; it != stuecke.cend(); ++it) {
        const QStringView zwischen = QStringView(zweck).sliced(ende, it->von - ende);
        if (!std::all_of(zwischen.begin(), zwischen.end(),
                         [](QChar c) { return c == u' ' || c == u'.' || c == u'-' || c == u'&'; }))
            break;
        buchstabe = it->bis - it->von == 1 && zweck.at(it->von).isLetter();
        if (!buchstabe && !istWort(*it))
            break;
        ende = it->bis;
    }
    if (buchstabe && ende < zweck.size() && zweck.at(ende) == u'.')
        ++ende;
    return zweck.mid(erstes->von, ende - erstes->von);
}

// The words of a purpose by the rule of Lerner::woerter, its first
// k_woerterJeZweck only (a merchant is named early), each once, by their
// hashes in ascending order: folded and hashed character by character, as
// this runs over every entry of every busy group, without a folded copy of
// the purpose.
using Worthashes = QVarLengthArray<std::uint64_t, 16>;
Worthashes worthashes(const QString &zweck)
{
    constexpr std::uint64_t k_anfang = 14695981039346656037ULL; // FNV-1a
    constexpr std::uint64_t k_faktor = 1099511628211ULL;
    Worthashes h;
    std::uint64_t x = k_anfang;
    qsizetype laenge = 0;
    bool ziffer = false;
    const auto wortende = [&] {
        if (laenge >= 2 && !ziffer)
            h.append(x);
        x = k_anfang;
        laenge = 0;
        ziffer = false;
    };
    for (const QChar c : zweck) {
        if (h.size() >= k_woerterJeZweck)
            break;
        const QChar f = c.toCaseFolded();
        if (!f.isLetterOrNumber()) {
            wortende();
            continue;
        }
        ziffer = ziffer || f.isDigit();
        x = (x ^ f.unicode()) * k_faktor;
        ++laenge;
    }
    wortende();
    std::sort(h.begin(), h.end());
    h.erase(std::unique(h.begin(), h.end()), h.end());
    return h;
}

// The group split by the merchant words of the purposes: the words not
// every entry holds, the same for all entries of a part.
QList<QList<Eintrag>> nachHaendlern(const QList<Eintrag> &e)
{
    QList<Worthashes> woerter;
    woerter.reserve(e.size());
    // The words every entry holds: those of the first, kept while the others hold them.
    Worthashes alle;
    for (const Eintrag &a : e) {
        woerter.append(worthashes(a.zeile->umsatz.zweck));
        const Worthashes &w = woerter.last();
        if (woerter.size() == 1)
            alle = w;
        else
            alle.erase(std::remove_if(alle.begin(), alle.end(),
                                      [&](std::uint64_t x) { return !std::binary_search(w.cbegin(), w.cend(), x); }),
                       alle.end());
    }
    QHash<QByteArray, qsizetype> teilNach;
    QList<QList<Eintrag>> teile;
    for (qsizetype i = 0; i < e.size(); ++i) {
        QByteArray schluessel;
        for (const std::uint64_t x : woerter.at(i))
            if (!std::binary_search(alle.cbegin(), alle.cend(), x))
                schluessel.append(reinterpret_cast<const char *>(&x), sizeof x);
        auto it = teilNach.constFind(schluessel);
        if (it == teilNach.cend()) {
            it = teilNach.insert(schluessel, teile.size());
            teile.append(QList<Eintrag>());
        }
        teile[it.value()].append(e.at(i));
    }
    return teile;
}

// The words every entry of `gruppe` holds (Lerner::woerter), found once per
// group: a part's merchant words are the others.
QSet<QString> gemeinsameWoerter(const QList<Eintrag> &gruppe)
{
    const QStringList erste = Lerner::woerter(gruppe.first().zeile->umsatz.zweck);
    QSet<QString> alle(erste.cbegin(), erste.cend());
    for (const Eintrag &a : gruppe) {
        if (alle.isEmpty())
            break;
        const QStringList andere = Lerner::woerter(a.zeile->umsatz.zweck);
        const QSet<QString> dabei(andere.cbegin(), andere.cend());
        alle.intersect(dabei);
    }
    return alle;
}

// The words of the latest purpose of part `teil` that not every entry of its
// group holds (`gemeinsam`); empty where there are none.
QSet<QString> haendlerwoerter(const QSet<QString> &gemeinsam, const QList<Eintrag> &teil)
{
    QSet<QString> w;
    for (const QString &x : Lerner::woerter(teil.last().zeile->umsatz.zweck))
        if (!gemeinsam.contains(x))
            w.insert(x);
    return w;
}

} // namespace

QString Rhythmustext(Rhythmus r)
{
    switch (r) {
    case Rhythmus::Monatlich:
        return QStringLiteral("monatlich");
    case Rhythmus::Vierteljaehrlich:
        return QStringLiteral("vierteljährlich");
    case Rhythmus::Halbjaehrlich:
        return QStringLiteral("halbjährlich");
    case Rhythmus::Jaehrlich:
        return QStringLiteral("jährlich");
    }
    return {};
}

QList<QDate> Vertrag::erwartet(QDate bis) const
{
    QList<QDate> tage;
    for (int k = 1; zuletzt.addMonths(k * MonateJe(rhythmus)) <= bis; ++k)
        tage.append(zuletzt.addMonths(k * MonateJe(rhythmus)));
    return tage;
}

bool Festkosten::gelesen(int monat) const { return monate.isEmpty() || monat > letzterMonat || monate.contains(monat); }

bool Festkosten::beendetAm(const Vertrag &v, QDate tag) const
{
    const int r = MonateJe(v.rhythmus);
    for (int k = 1;; ++k) {
        const QDate faellig = v.zuletzt.addMonths(k * r);
        if (tag <= faellig.addDays(qint64(r) * 365 / 24))
            return false;
        if (gelesen(monatsnummer(faellig)))
            return true;
    }
}

QList<Faelligkeit> Festkosten::faelligImMonat(QDate tag) const
{
    QList<Faelligkeit> f;
    const QDate erster(tag.year(), tag.month(), 1);
    const QDate letzter = erster.addMonths(1).addDays(-1);
    for (qsizetype i = 0; i < vertraege.size(); ++i) {
        const Vertrag &v = vertraege.at(i);
        if (beendetAm(v, tag) || v.zuletzt >= erster.addMonths(1))
            continue;
        const QList<QDate> tage = v.erwartet(letzter);
        for (qsizetype k = 0; k < tage.size(); ++k)
            if (tage.at(k) >= erster || (k == 0 && gelesen(monatsnummer(tage.at(k)))))
                f.append({i, tage.at(k), v.betrag});
    }
    return f;
}

Betrag Festkosten::jahreskosten() const
{
    ExakteSumme s;
    for (const Vertrag &v : vertraege)
        if (!v.beendet && !v.eigenesKonto && !v.eingang)
            s.plus(v.jahresbetrag);
    return s.ergebnis();
}

Festkosten ErmittleFestkosten(const QList<Journalzeile> &zeilen, QDate stichtag)
{
    // The groups by their key, in the order first seen.
    QHash<QString, qsizetype> gruppeNach;
    QHash<QString, QString> schluesselNach;
    QList<QList<Eintrag>> gruppen;
    QDate spaetester;
    Festkosten f;
    for (const Journalzeile &z : zeilen) {
        const Umsatz &u = z.umsatz;
        if (u.buchungstag.isValid()) {
            const int m = Festkosten::monatsnummer(u.buchungstag);
            f.monate.insert(m);
            f.letzterMonat = f.monate.size() == 1 ? m : std::max(f.letzterMonat, m);
        }
        if (!u.buchungstag.isValid() || u.betrag == Betrag()
            || (!u.waehrung.isEmpty() && u.waehrung != QLatin1String("EUR")))
            continue;
        if (!spaetester.isValid() || u.buchungstag > spaetester)
            spaetester = u.buchungstag;
        // The fields the key is made of, as they stand: the same fields
        // (a shop's every visit) are keyed once.
        const bool ein = Betrag() < u.betrag;
        const bool ohnePartei = u.gegenseite.isEmpty() && u.gegenIban.isEmpty() && u.glaeubigerId.isEmpty();
        QString felder = ohnePartei ? u.zweck : u.gegenseite;
        felder += u'\x1f' + u.gegenIban + u'\x1f' + u.glaeubigerId + u'\x1f' + u.mandat + (ein ? u'+' : u'-');
        QString &schluessel = schluesselNach[felder];
        if (schluessel.isEmpty()) {
            for (const QString &k : Lerner::schluesselVon(u))
                if (!k.isEmpty()) {
                    schluessel = k;
                    break;
                }
            if (schluessel.isEmpty())
                schluessel = (ein ? QStringLiteral("+Z") : QStringLiteral("-Z")) + Lerner::namensschluessel(u.zweck);
        }
        auto it = gruppeNach.constFind(schluessel);
        if (it == gruppeNach.cend()) {
            it = gruppeNach.insert(schluessel, gruppen.size());
            gruppen.append(QList<Eintrag>());
        }
        gruppen[it.value()].append({&z, u.buchungstag});
    }
    f.stichtag = stichtag.isValid() ? stichtag : spaetester;
    const auto nimm = [&](const QList<Eintrag> &e, const QString &haendler) {
        std::optional<Vertrag> v = alsVertrag(e, f);
        if (!v)
            return false;
        v->gegenseite = haendler.isEmpty() ? e.last().zeile->umsatz.gegenseite.trimmed() : haendler;
        if (v->gegenseite.isEmpty())
            v->gegenseite = Einzeilig(e.last().zeile->umsatz.zweck).trimmed();
        v->beendet = f.beendetAm(*v, f.stichtag);
        // Two payments that came and stopped tell no contract from chance.
        if (v->beendet && v->anzahl < 3)
            return false;
        f.vertraege.append(std::move(*v));
        return true;
    };
    for (QList<Eintrag> &e : gruppen) {
        std::stable_sort(e.begin(), e.end(), [](const Eintrag &a, const Eintrag &b) { return a.tag < b.tag; });
        if (nimm(e, {}) || !gedraengt(e))
            continue;
        std::optional<QSet<QString>> gemeinsam;
        for (const QList<Eintrag> &teil : nachHaendlern(e)) {
            if (teil.size() < 2)
                continue;
            // The merchant's name is looked for only for a contract found.
            std::optional<Vertrag> v = alsVertrag(teil, f);
            if (!v)
                continue;
            if (!gemeinsam)
                gemeinsam = gemeinsameWoerter(e);
            const QSet<QString> woerter = haendlerwoerter(*gemeinsam, teil);
            nimm(teil, woerter.isEmpty() ? QString() : haendlerText(teil.last().zeile->umsatz.zweck, woerter));
        }
    }
    // A standing order to the own savings shows on both accounts: the money
    // coming in is the same transfer as the money going out.
    QList<Vertrag> bleiben;
    for (const Vertrag &v : f.vertraege) {
        const bool spiegel =
            v.eigenesKonto && v.eingang && std::any_of(f.vertraege.cbegin(), f.vertraege.cend(), [&](const Vertrag &w) {
                return w.eigenesKonto && !w.eingang && w.rhythmus == v.rhythmus
                       && betragsgroesse(w.betrag) == betragsgroesse(v.betrag)
                       && std::abs(w.zuletzt.daysTo(v.zuletzt)) <= 7;
            });
        if (!spiegel)
            bleiben.append(v);
    }
    std::stable_sort(bleiben.begin(), bleiben.end(), [](const Vertrag &a, const Vertrag &b) {
        const auto rang = [](const Vertrag &v) {
            return int(v.beendet) * 4 + int(v.eigenesKonto) * 2 + int(!v.eingang);
        };
        if (rang(a) != rang(b))
            return rang(a) < rang(b);
        if (betragsgroesse(a.jahresbetrag) != betragsgroesse(b.jahresbetrag))
            return betragsgroesse(a.jahresbetrag) > betragsgroesse(b.jahresbetrag);
        return a.gegenseite < b.gegenseite;
    });
    f.vertraege = std::move(bleiben);
    return f;
}

QString BetraegeZuGross(const QString &datei)
{
    return QStringLiteral("Datei %1: die Beträge lassen sich nicht zusammenzählen (zu groß). Bitte die Zeile mit dem "
                          "zu großen Betrag berichtigen oder die Datei beiseitelegen.")
        .arg(Meldung::dateiname(datei));
}

void FuerSummierbareJournale(const QString &ordner, const QString &ausser, const QStringList &kategorien,
                             const std::function<void(const QList<Journalzeile> &)> &tu)
{
    // The sizes of the amounts of each journal, saturated; the one of the
    // largest is named where they cannot all be summed.
    std::uint64_t alle = 0;
    std::uint64_t groesste = 0;
    QString groessterPfad;
    FuerJournaleImOrdner(ordner, ausser, kategorien, [&](const QString &pfad, const QList<Journalzeile> &zeilen) {
        std::uint64_t g = 0;
        for (const Journalzeile &z : zeilen) {
            const std::int64_t e = z.umsatz.betrag.einheiten();
            const std::uint64_t b = e < 0 ? std::uint64_t(0) - std::uint64_t(e) : std::uint64_t(e);
            if (__builtin_add_overflow(g, b, &g))
                g = std::numeric_limits<std::uint64_t>::max();
        }
        if (groessterPfad.isEmpty() || groesste < g) {
            groesste = g;
            groessterPfad = pfad;
        }
        if (__builtin_add_overflow(alle, g, &alle))
            alle = std::numeric_limits<std::uint64_t>::max();
        tu(zeilen);
    });
    if (alle <= std::uint64_t(std::numeric_limits<std::int64_t>::max() / k_summenTeil))
        return;
    throw Umsatzfehler(BetraegeZuGross(QDir::cleanPath(groessterPfad)));
}

Festkosten FestkostenImOrdner(const QString &ordner, const QStringList &kategorien, QDate stichtag)
{
    QList<Journalzeile> alle;
    FuerSummierbareJournale(ordner, {}, kategorien, [&](const QList<Journalzeile> &z) { alle += z; });
    return ErmittleFestkosten(alle, stichtag);
}

QByteArray FestkostenAlsCsv(const Festkosten &festkosten, const QStringList &kategorien, const Zahlenformat &f)
{
    const QChar t = f.dezimal == u',' ? u';' : u',';
    QString aus = QStringList{QStringLiteral("Gegenseite"), QStringLiteral("Zuordnung"),    QStringLiteral("Rhythmus"),
                              QStringLiteral("Betrag"),     QStringLiteral("Jahresbetrag"), QStringLiteral("Zuletzt"),
                              QStringLiteral("Nächste"),    QStringLiteral("Änderung")}
                      .join(t)
                  + QStringLiteral("\r\n");
    for (const Vertrag &v : festkosten.vertraege) {
        const QString naechste = Naechstetext(v);
        const QString aenderung = Aenderungstext(v, &ZweiStellen, f);
        aus += QStringList{CsvTextfeld(v.gegenseite, t),
                           CsvTextfeld(Zuordnungstext(v.ziel, kategorien), t),
                           Rhythmustext(v.rhythmus),
                           CsvZahlfeld(ZweiStellen(v.betrag, f), t),
                           CsvZahlfeld(ZweiStellen(v.jahresbetrag, f), t),
                           tagestext(v.zuletzt),
                           CsvTextfeld(naechste, t),
                           CsvTextfeld(aenderung, t)}
                   .join(t)
               + QStringLiteral("\r\n");
    }
    return "\xEF\xBB\xBF" + aus.toUtf8();
}

Betrag Monatsanteil(Betrag jahresbetrag) { return TeileAufCent(jahresbetrag, 12); }

QString Naechstetext(const Vertrag &v)
{
    return v.beendet ? QStringLiteral("beendet oder überfällig (erwartet %1)").arg(tagestext(v.naechste))
                     : tagestext(v.naechste);
}

QString Aenderungstext(const Vertrag &v, QString (*betragstext)(Betrag, const Zahlenformat &), const Zahlenformat &f)
{
    if (!v.aenderung)
        return {};
    return QStringLiteral("seit %1 %2%3")
        .arg(tagestext(v.aenderung->seit), Betrag() < v.aenderung->um ? QStringLiteral("+") : QString(),
             betragstext(v.aenderung->um, f));
}

QList<Festkostengruppe> FestkostenNachKategorie(const Festkosten &festkosten, const QStringList &kategorien)
{
    // The places of the groups: expense categories 1..20, not assigned and
    // ignored paying out, income categories 1..20, not assigned and ignored
    // coming in, the transfers.
    constexpr int ohneAus = Blatt::AnzahlAusgaben;
    constexpr int ignoriertAus = ohneAus + 1;
    constexpr int einnahmen = ignoriertAus + 1;
    constexpr int ohneEin = einnahmen + Blatt::AnzahlEinnahmen;
    constexpr int ignoriertEin = ohneEin + 1;
    constexpr int umbuchung = ignoriertEin + 1;
    std::array<Festkostengruppe, umbuchung + 1> platz;
    std::array<ExakteSumme, umbuchung + 1> summe;
    for (qsizetype i = 0; i < festkosten.vertraege.size(); ++i) {
        const Vertrag &v = festkosten.vertraege.at(i);
        int p = 0;
        Festkostengruppe::Art art = Festkostengruppe::Ausgabe;
        QString name;
        if (v.eigenesKonto || (v.ziel && v.ziel->art == Umsatzziel::Konto)) {
            p = umbuchung;
            art = Festkostengruppe::Umbuchung;
            name = QStringLiteral("Umbuchung auf eigene Konten");
        } else if (v.ziel && v.ziel->art == Umsatzziel::Ausgabe && v.ziel->nummer >= 1
                   && v.ziel->nummer <= Blatt::AnzahlAusgaben) {
            p = v.ziel->nummer - 1;
            name = Zielanzeige(v.ziel, kategorien);
        } else if (v.ziel && v.ziel->art == Umsatzziel::Einnahme && v.ziel->nummer >= 1
                   && v.ziel->nummer <= Blatt::AnzahlEinnahmen) {
            p = einnahmen + v.ziel->nummer - 1;
            art = Festkostengruppe::Einnahme;
            name = Zielanzeige(v.ziel, kategorien);
        } else {
            const bool ignoriert = v.ziel.has_value();
            name = ignoriert ? QStringLiteral("ignorieren") : QStringLiteral("nicht zugeordnet");
            if (v.eingang) {
                p = ignoriert ? ignoriertEin : ohneEin;
                art = Festkostengruppe::Einnahme;
                name += QStringLiteral(" (Einnahme)");
            } else {
                p = ignoriert ? ignoriertAus : ohneAus;
            }
        }
        Festkostengruppe &g = platz[size_t(p)];
        if (g.vertraege.isEmpty()) {
            g.name = name;
            g.art = art;
        }
        g.vertraege << i;
        if (!v.beendet)
            summe[size_t(p)].plus(v.jahresbetrag);
    }
    QList<Festkostengruppe> gruppen;
    for (size_t p = 0; p < platz.size(); ++p)
        if (!platz[p].vertraege.isEmpty()) {
            platz[p].imJahr = summe[p].ergebnis();
            platz[p].imMonat = Monatsanteil(platz[p].imJahr);
            gruppen << std::move(platz[p]);
        }
    return gruppen;
}

namespace {
// The printed columns' widths: the party, the rhythm, the three amounts, the
// last day, the change; the next day takes the rest.
constexpr int k_breiteGegenseite = 30;
constexpr int k_breiteRhythmus = 16;
constexpr int k_breiteBetrag = 14;
constexpr int k_breiteTag = 12;
constexpr int k_breiteAenderung = 28;

// A printed line: the first two columns left, three amounts right, then the rest.
QString druckzeile(const QString &links, const QString &rhythmus, const std::array<QString, 3> &betraege,
                   const QStringList &rest)
{
    QString z = links.left(k_breiteGegenseite - 1).leftJustified(k_breiteGegenseite)
                + rhythmus.left(k_breiteRhythmus - 1).leftJustified(k_breiteRhythmus);
    for (const QString &b : betraege)
        z += b.rightJustified(k_breiteBetrag);
    if (!rest.isEmpty())
        z += QStringLiteral("  ") + rest.value(0).leftJustified(k_breiteTag)
             + rest.value(1).leftJustified(k_breiteAenderung) + rest.value(2);
    while (z.endsWith(u' '))
        z.chop(1);
    return z;
}
} // namespace

QStringList FestkostenAlsZeilen(const Festkosten &festkosten, const QStringList &kategorien, const Zahlenformat &f)
{
    QStringList zeilen{QStringLiteral("%1  Feste Kosten").arg(QLatin1String(ProgrammTitel)),
                       QStringLiteral("Stand: %1").arg(tagestext(festkosten.stichtag)), QString()};
    zeilen << druckzeile(QStringLiteral("Gegenseite"), QStringLiteral("Rhythmus"),
                         {QStringLiteral("Betrag"), QStringLiteral("im Monat"), QStringLiteral("im Jahr")},
                         {QStringLiteral("Zuletzt"), QStringLiteral("Änderung"), QStringLiteral("Nächste")});
    for (const Festkostengruppe &g : FestkostenNachKategorie(festkosten, kategorien)) {
        zeilen << QString()
               << druckzeile(g.name, {}, {QString(), Anzeigetext(g.imMonat, f), Anzeigetext(g.imJahr, f)}, {});
        for (const qsizetype i : g.vertraege) {
            const Vertrag &v = festkosten.vertraege.at(i);
            zeilen << druckzeile(QStringLiteral("  ") + v.gegenseite, Rhythmustext(v.rhythmus),
                                 {Anzeigetext(v.betrag, f), Anzeigetext(Monatsanteil(v.jahresbetrag), f),
                                  Anzeigetext(v.jahresbetrag, f)},
                                 {tagestext(v.zuletzt), Aenderungstext(v, &Anzeigetext, f), Naechstetext(v)});
        }
    }
    const Betrag jahr = festkosten.jahreskosten();
    zeilen << QString()
           << druckzeile(QStringLiteral("Summe feste Kosten"), {},
                         {QString(), Anzeigetext(Monatsanteil(jahr), f), Anzeigetext(jahr, f)}, {});
    return zeilen;
}
