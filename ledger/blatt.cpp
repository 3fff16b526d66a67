#include "blatt.h"

#include "base/fehler.h"

Blatt::Blatt(const Fensterlisten &listen, BlattUmgebung &umgebung)
    : m_listen(listen)
    , m_umgebung(umgebung)
{}

void Blatt::Berechne()
{
    // A range error ends the computation at the failing step; what the steps
    // before it wrote stays on screen.
    SchreibeWerttexte();
    SummiereKonten();
    BildeTrend();
    SummiereSpalten();
    BildeFehler();
    Korrigiere();
    m_umgebung.FokusAufEingabe();
}

void Blatt::SchreibeWerttexte()
{
    for (int k = 1; k <= AnzahlAusgaben; ++k) {
        m_listen.AusWerte().schreibe(k - 1, Werttext(Werte[AusgabeSlot(k)]));
        m_listen.EinWerte().schreibe(k - 1, Werttext(Werte[EinnahmeSlot(k)]));
    }
}

void Blatt::SummiereKonten()
{
    SummeKonten = Betrag();
    SummeVormonat = Betrag();
    for (int k = 1; k <= AnzahlKonten; ++k) {
        SummeKonten += Werte[KontoSlot(k)];
        SummeVormonat += KontoVormonat[k];
        m_listen.KontoWerte().schreibe(k - 1, Werttext(Werte[KontoSlot(k)]));
    }
}

void Blatt::BildeTrend()
{
    TrendWert = SummeKonten - SummeVormonat;
    m_listen.Trend().setzeText(QStringLiteral("Trend:") + Werttext(TrendWert));
    m_listen.Summe().setzeText(QStringLiteral("Summe:") + Werttext(SummeKonten));
}

void Blatt::SummiereSpalten()
{
    SummeAusgaben = Betrag();
    SummeEinnahmen = Betrag();
    for (int k = 1; k <= AnzahlAusgaben; ++k) {
        // The running totals are written every round on purpose: when a sum
        // leaves the range, the total up to the failing row stays visible.
        SummeAusgaben += Werte[AusgabeSlot(k)];
        m_listen.summe_a().schreibe(0, Werttext(SummeAusgaben));
        SummeEinnahmen += Werte[EinnahmeSlot(k)];
        // The income total carries a trailing blank, one column left of the
        // amounts above it.
        m_listen.summe_e().schreibe(0, FuelleLinks(Anzeigetext(SummeEinnahmen) + u' ', Breite));
    }
}

void Blatt::BildeFehler()
{
    FehlerWert = ExakteSumme().plus(TrendWert).plus(SummeAusgaben).minus(SummeEinnahmen).ergebnis();
    m_listen.Fehler().setzeText(QStringLiteral("Fehler:") + FuelleLinks(Anzeigetext(FehlerWert), FehlerBreite));
}

void Blatt::Korrigiere()
{
    if (!m_umgebung.AutokorrekturAktiv())
        return;
    Werte[Korrekturslot] -= FehlerWert;
    // The correction is shown by computing again. A remaining discrepancy of
    // one cent or less is booked but shown only at the next computation.
    constexpr std::int64_t einCent = 100;
    while (FehlerWert.einheiten() > einCent || FehlerWert.einheiten() < -einCent)
        Berechne();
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
    Werte[m_Zeiger] += betrag;
    Berechne();
    return true;
}

void Blatt::LoescheWert()
{
    Werte[m_Zeiger] = Betrag();
    Berechne();
}

void Blatt::ZeigerAbwaerts()
{
    if (m_Zeiger < LetzterSlot)
        ++m_Zeiger;
}

void Blatt::ZeigerAufwaerts()
{
    if (m_Zeiger > 1)
        --m_Zeiger;
}
