// Replaying a household month by month: the earlier months' journals in the
// current directory, a month's statement read as the command line's
// --umsaetze reads it, and each entry's target scored against the truth as
// correct, none ("nicht zugeordnet") or wrong. Shared by the benchmark and
// test_lernehrlichkeit.
#pragma once

#include "bank/einlesung.h"
#include "bank/journal.h"
#include "bank/umsatzdatei.h"
#include "bank/umsatzliste.h"
#include "haushalt.h"

#include <QFile>
#include <QStringList>

namespace Nachspiel {

struct Zaehlung
{
    qsizetype richtig = 0;
    qsizetype offen = 0;
    qsizetype falsch = 0;
    QStringList falsche; // "counterpart → target (truth …)"
    [[nodiscard]] qsizetype gesamt() const { return richtig + offen + falsch; }
    Zaehlung &operator+=(const Zaehlung &z)
    {
        richtig += z.richtig;
        offen += z.offen;
        falsch += z.falsch;
        falsche += z.falsche;
        return *this;
    }
    // "correct  91.2 %  none   7.9 %  wrong   0.9 %"
    [[nodiscard]] QString alsText() const
    {
        const double n = gesamt() > 0 ? double(gesamt()) : 1.0;
        return QStringLiteral("correct %1 %  none %2 %  wrong %3 %")
            .arg(100.0 * double(richtig) / n, 5, 'f', 1)
            .arg(100.0 * double(offen) / n, 5, 'f', 1)
            .arg(100.0 * double(falsch) / n, 5, 'f', 1);
    }
};

// A journal's row of the account DE02120300000000202051: `cent` cents on
// `tag` to or from `name` for `zweck`, booked by hand to `ziel`.
inline Journalzeile vonHand(QDate tag, qint64 cent, const QString &name, const QString &zweck, Umsatzziel ziel)
{
    Journalzeile z;
    z.umsatz.konto = QStringLiteral("DE02120300000000202051");
    z.umsatz.buchungstag = tag;
    z.umsatz.betrag = Betrag::ausEinheiten(cent * 100);
    z.umsatz.waehrung = QStringLiteral("EUR");
    z.umsatz.gegenseite = name;
    z.umsatz.zweck = zweck;
    z.ziel = ziel;
    z.grund = QStringLiteral("von Hand");
    return z;
}

// Whether a Zuordnung names the true target; a name shows with its first 11 characters.
inline bool trifft(const QString &zuordnung, const QString &wahr)
{
    return zuordnung == wahr || (zuordnung.size() == 11 && wahr.startsWith(zuordnung));
}

// The statement `datei` read in the current directory as --umsaetze reads it
// for month `monat`: the rules, the journals and what they teach.
inline Einlesung lies(const QString &datei, const QStringList &kategorien, JahrMonatWert monat)
{
    Einlesebeginn b = BeginneEinlesung({datei}, kategorien);
    return {b.auszug, b.regeln, monat, b.bekannt, {}, {}, std::move(b.lerner)};
}

// Scores each entry of `e` against the true target at its place in `wahr`.
inline Zaehlung bewerte(const Einlesung &e, const QStringList &wahr, const QStringList &kategorien)
{
    Zaehlung z;
    for (qsizetype i = 0; i < e.anzahl() && i < wahr.size(); ++i) {
        const QString zuordnung = Zuordnungstext(e.zeile(i).ziel, kategorien);
        if (trifft(zuordnung, wahr[i]))
            ++z.richtig;
        else if (!e.zeile(i).ziel)
            ++z.offen;
        else {
            ++z.falsch;
            z.falsche
                << QStringLiteral("%1 → %2 (truth %3)").arg(e.zeile(i).umsatz.gegenseite.left(30), zuordnung, wahr[i]);
        }
    }
    return z;
}

// One row of a household's wahrheit.csv.
struct Wahrheit
{
    QString monat, konto, buchungstag, betrag, gegenseite, zweck, ziel;
};

// The fields of one line of a ";"-separated CSV with quotes doubled inside quoted fields.
inline QStringList csvFelder(const QString &zeile)
{
    QStringList felder;
    QString feld;
    bool zitat = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (zitat) {
            if (c == u'"' && i + 1 < zeile.size() && zeile[i + 1] == u'"') {
                feld += c;
                ++i;
            } else if (c == u'"')
                zitat = false;
            else
                feld += c;
        } else if (c == u'"')
            zitat = true;
        else if (c == u';') {
            felder << feld;
            feld.clear();
        } else
            feld += c;
    }
    return felder << feld;
}

// A household's wahrheit.csv (UTF-8): Monat;Konto;Buchungstag;Betrag;Gegenseite;Verwendungszweck;Ziel;…
inline QList<Wahrheit> leseWahrheit(const QString &pfad)
{
    QFile f(pfad);
    QList<Wahrheit> w;
    if (!f.open(QIODevice::ReadOnly))
        return w;
    const QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        QString z = zeilen[i];
        if (z.endsWith(u'\r'))
            z.chop(1);
        const QStringList s = csvFelder(z);
        if (s.size() >= 7)
            w.append({s[0], s[1], s[2], s[3], s[4], s[5], s[6]});
    }
    return w;
}

// A text as a journal cell: a leading formula character guarded, quoted where needed.
inline QString zelle(QString t)
{
    if (!t.isEmpty() && QStringView(u"=+-@\t\r").contains(t[0]))
        t.prepend(u'\'');
    if (t.contains(u';') || t.contains(u'"') || t.contains(u'\r') || t.contains(u'\n'))
        return u'"' + t.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return t;
}

// The journal of one month's rows as a household that chose each target by
// hand would have it in the journal's first fixed format (the columns up to
// Schlüssel, reason "von Hand").
inline QByteArray journalDerWahrheit(const QList<Wahrheit> &zeilen)
{
    QString out =
        QStringLiteral("\uFEFFBuchungstag;Betrag;Währung;Gegenseite;Verwendungszweck;Zuordnung;Grund;Schlüssel\r\n");
    QHash<QString, int> gesehen;
    for (const Wahrheit &r : zeilen) {
        const QStringList d = r.buchungstag.split(u'.');
        const std::optional<Betrag> b = LeseBankbetrag(r.betrag, u',');
        const QString basis = QStringLiteral("%1|%2-%3-%4|%5|%6")
                                  .arg(r.konto, d.value(2), d.value(1), d.value(0))
                                  .arg(b ? b->einheiten() : 0)
                                  .arg(r.gegenseite.simplified().toCaseFolded());
        const int n = ++gesehen[basis];
        out +=
            QStringList{
                r.buchungstag,  r.betrag,      QStringLiteral("EUR"),      zelle(r.gegenseite),
                zelle(r.zweck), zelle(r.ziel), QStringLiteral("von Hand"), zelle(basis + u'|' + QString::number(n))}
                .join(u';')
            + QStringLiteral("\r\n");
    }
    return out.toUtf8();
}

// The journal of one month as the program writes it today (JournalAlsCsv):
// the entries of the statement `camt` each with its true target, chosen by hand.
inline QByteArray journalHeute(const QByteArray &camt, const QStringList &ziele, const QStringList &kategorien,
                               const QString &ablage)
{
    QFile f(ablage);
    if (!f.open(QIODevice::WriteOnly) || f.write(camt) != camt.size())
        return {};
    f.close();
    const QList<Umsatz> u = LeseKontoauszuege({ablage}).umsaetze;
    const QStringList schluessel = Umsatzschluessel(u);
    QList<Journalzeile> zeilen;
    for (qsizetype i = 0; i < u.size() && i < ziele.size(); ++i) {
        std::optional<Umsatzziel> ziel = ZielAusZuordnung(ziele[i], kategorien);
        zeilen.append({u[i], Zuordnungstext(ziel, kategorien), Grundtext(Umsatzgrund::VonHand), schluessel[i], ziel});
    }
    QFile::remove(ablage);
    return JournalAlsCsv(zeilen);
}

// The true targets of a generated month, in its order.
inline QStringList ziele(const Haushalt::Monat &m)
{
    QStringList z;
    for (const Haushalt::Buchung &b : m.buchungen)
        z << b.ziel;
    return z;
}

} // namespace Nachspiel
