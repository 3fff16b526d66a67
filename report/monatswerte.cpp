/*
 * Turns month files into amounts and the names file into one list in slot order, so that the
 * reports handle plain values instead of month file errors.
 */
#include "monatswerte.h"

#include "base/fehler.h"
#include "storage/monatsdatei.h"
#include "storage/namensdatei.h"

std::optional<Blatt::Slotwerte> VorhandeneMonatswerte(const QString &stamm, QString *fehler)
{
    if (!MonatsdateiVorhanden(stamm))
        return std::nullopt;
    try {
        return LeseMonatswerte(stamm);
    } catch (const Ausnahme &e) {
        // Written only here, so a missing file leaves `fehler` untouched; that is how a caller
        // tells damage from absence.
        if (fehler)
            *fehler = e.meldung();
        return std::nullopt;
    }
}

bool MonatMitEintraegen(const Blatt::Slotwerte &werte)
{
    for (int slot = 1; slot < Blatt::ErstesKonto; ++slot)
        if (werte[slot] != Betrag())
            return true;
    return false;
}

Blatt::Slotwerte MonatswerteAufCent(Blatt::Slotwerte werte)
{
    for (int slot = 1; slot <= Blatt::LetzterSlot; ++slot)
        werte[slot] = RundeAufCent(werte[slot]);
    return werte;
}

QStringList LesePostennamen(const QString &namensdatei)
{
    const Namensliste namen = LeseNamensdatei(namensdatei);
    return namen.ausgaben + namen.einnahmen + namen.konten;
}
