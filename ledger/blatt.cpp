#include "blatt.h"

#include "platform/fehler.h"

Blatt::Blatt(const Fensterlisten &listen, BlattUmgebung &umgebung)
    : m_listen(listen)
    , m_umgebung(umgebung)
{}

void Blatt::Berechne()
{
    const Fensterlisten &l = m_listen;
    for (int k = 1; k <= 20; ++k) {
        l.AusWerte.schreibe(k - 1, Werttext(Werte[k]));
        l.EinWerte.schreibe(k - 1, Werttext(Werte[20 + k]));
    }

    SummeKonten = Betrag();
    SummeVormonat = Betrag();
    for (int j = 1; j <= 6; ++j) {
        SummeKonten += Werte[40 + j];
        SummeVormonat += KontoVormonat[j];
        l.KontoWerte.schreibe(j - 1, Werttext(Werte[40 + j]));
    }

    TrendWert = SummeKonten - SummeVormonat;
    l.Trend.setzeText(QStringLiteral("Trend:") + Werttext(TrendWert));
    l.Summe.setzeText(QStringLiteral("Summe:") + Werttext(SummeKonten));

    SummeAusgaben = Betrag();
    SummeEinnahmen = Betrag();
    for (int k = 1; k <= 20; ++k) {
        SummeAusgaben += Werte[k];
        l.summe_a.schreibe(0, Werttext(SummeAusgaben));
        SummeEinnahmen += Werte[20 + k];
        l.summe_e.schreibe(0, FuelleLinks(Anzeigetext(SummeEinnahmen) + u' ', Breite));
    }

    FehlerWert = ExakteSumme().plus(TrendWert).plus(SummeAusgaben).minus(SummeEinnahmen).ergebnis();
    l.Fehler.setzeText(QStringLiteral("Fehler:") + FuelleLinks(Anzeigetext(FehlerWert), FehlerBreite));

    if (m_umgebung.AutokorrekturAktiv()) {
        Werte[Korrekturslot] -= FehlerWert;
        // A correction of one cent or less is booked but not yet shown.
        constexpr std::int64_t einCent = 100;
        while (FehlerWert.einheiten() > einCent || FehlerWert.einheiten() < -einCent)
            Berechne();
    }

    m_umgebung.FokusAufEingabe();
}

bool Blatt::BucheEingabe(const QString &text)
{
    Betrag betrag;
    try {
        betrag = KuerzeAufCent(LeseBetrag(text));
    } catch (const Ausnahme &) {
        m_umgebung.ZeigeHinweis(QStringLiteral("Keine gültige Eingabe!"));
        return false;
    }
    if (betrag > Betrag())
        Geaendert = true;
    Werte[Zeiger] += betrag;
    Berechne();
    return true;
}

void Blatt::LoescheWert()
{
    Werte[Zeiger] = Betrag();
    Berechne();
}

void Blatt::ZeigerAbwaerts()
{
    if (Zeiger < LetzterSlot)
        ++Zeiger;
}

void Blatt::ZeigerAufwaerts()
{
    if (Zeiger > 1)
        --Zeiger;
}
