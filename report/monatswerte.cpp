#include "monatswerte.h"

#include "base/fehler.h"
#include "storage/monatsdatei.h"
#include "storage/namensdatei.h"

namespace {
// A sheet in memory that asks nothing of a window.
class StilleUmgebung : public BlattUmgebung
{
public:
    [[nodiscard]] bool AutokorrekturAktiv() const override { return false; }
    void ZeigeHinweis(const QString &) override {}
    void FokusAufEingabe() override {}
};

struct Speicherblatt
{
    SpeicherFenster fenster;
    StilleUmgebung umgebung;
    Blatt blatt{fenster.listen(), umgebung};
};
} // namespace

std::optional<Blatt::Slotwerte> LeseMonatswerte(const QString &stamm, QString *fehler)
{
    if (!MonatsdateiVorhanden(stamm))
        return std::nullopt;
    Speicherblatt b;
    try {
        LeseMonatsdatei(b.blatt, stamm);
    } catch (const Ausnahme &e) {
        if (fehler)
            *fehler = e.meldung();
        return std::nullopt;
    }
    return b.blatt.Werte;
}

bool MonatMitEintraegen(const Blatt::Slotwerte &werte)
{
    for (int slot = 1; slot < Blatt::ErstesKonto; ++slot)
        if (werte[slot] != Betrag())
            return true;
    return false;
}

QStringList LesePostennamen(const QString &namensdatei)
{
    Speicherblatt namen;
    LeseNamen(namen.blatt, namensdatei);
    return namen.fenster.AusNamen.alle() + namen.fenster.EinNamen.alle() + namen.fenster.KontoNamen.alle();
}
