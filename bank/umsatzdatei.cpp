/*
 * Recognises a bank file's kind by its bytes and gathers entries and balances into one result. The
 * functions that read content all pass through lies, which calls itself for the members of an
 * archive. The result and the running statement count travel along by reference, so the numbers
 * continue across members and files.
 */
#include "umsatzdatei.h"

#include "bank/archiv.h"
#include "bank/bankcsv.h"
#include "bank/camt.h"

#include "base/lesedatei.h"

namespace {
// Reads the bytes into `aus`, its statements numbered from `auszuege` on,
// which then counts those read.
void lies(const QByteArray &bytes, const QString &name, bool imArchiv, Kontoauszug &aus, int &auszuege)
{
    if (SiehtAusWieZip(bytes)) {
        // Limits the recursion to one level, as members are read with imArchiv true.
        if (imArchiv)
            throw Umsatzfehler(UmsatzMeldung::inDatei(name, QStringLiteral("ein Archiv im Archiv wird nicht gelesen")));
        for (const Archivdatei &d : EntpackeZip(bytes, name))
            lies(d.bytes, Archivname(d.name, name), true, aus, auszuege);
        return;
    }
    int anzahl = 0;
    Kontoauszug gelesen =
        SiehtAusWieXml(bytes) ? LeseCamtAuszug(bytes, name, &anzahl) : LeseBankCsvAuszug(bytes, name, &anzahl);
    // The new document counts from 0: with two statements already read, its number 1 becomes 3.
    for (Umsatz &u : gelesen.umsaetze)
        u.auszug += auszuege;
    for (Kontostand &k : gelesen.salden)
        k.auszug += auszuege;
    // Raised only after both loops, which need the count from before this document.
    auszuege += anzahl;
    if (aus.umsaetze.isEmpty() && aus.salden.isEmpty()) {
        aus = std::move(gelesen);
        return;
    }
    aus.umsaetze += std::move(gelesen.umsaetze);
    aus.salden += std::move(gelesen.salden);
}
} // namespace

Kontoauszug LeseAuszug(const QByteArray &bytes, const QString &name)
{
    Kontoauszug aus;
    int auszuege = 0;
    lies(bytes, name, false, aus, auszuege);
    return aus;
}

QList<Umsatz> LeseUmsaetze(const QByteArray &bytes, const QString &name) { return LeseAuszug(bytes, name).umsaetze; }

QByteArray LeseUmsatzbytes(const QString &pfad)
{
    Lesen::Lesung l = Lesen::lies(pfad, GroessteUmsatzdatei);
    if (l.ausgang == Lesen::Ausgang::ZuGross)
        throw Umsatzfehler(UmsatzMeldung::inDatei(pfad, UmsatzMeldung::zuGross()));
    // Covers a missing file too, which is an error here.
    if (l.ausgang != Lesen::Ausgang::Gelesen)
        throw Umsatzfehler(Meldung::nichtGeoeffnet(pfad));
    return std::move(l.bytes);
}

Kontoauszug LeseKontoauszug(const QString &pfad) { return LeseAuszug(LeseUmsatzbytes(pfad), pfad); }

Kontoauszug LeseKontoauszuege(const QStringList &pfade)
{
    Kontoauszug alle;
    int auszuege = 0;
    // An unreadable file throws out of the loop, and what the earlier files gave is dropped with
    // it.
    for (const QString &pfad : pfade)
        lies(LeseUmsatzbytes(pfad), pfad, false, alle, auszuege);
    return alle;
}

QList<Umsatz> LeseUmsatzdatei(const QString &pfad) { return LeseKontoauszug(pfad).umsaetze; }
