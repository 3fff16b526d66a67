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

namespace {
// The lists and captions the sheet writes, in a fixed order.
template <typename Listen> auto geschriebeneListen(Listen &l)
{
    return std::array{&l.AusWerte(), &l.EinWerte(), &l.KontoWerte(), &l.summe_a(), &l.summe_e()};
}
template <typename Listen> auto geschriebeneTexte(Listen &l) { return std::array{&l.Trend(), &l.Summe(), &l.Fehler()}; }
} // namespace

Blatt::Aufnahme Blatt::Nimm() const
{
    Aufnahme a{Werte, TrendWert, SummeKonten, SummeVormonat, FehlerWert, SummeAusgaben, SummeEinnahmen, {}};
    for (const StringListe *liste : geschriebeneListen(m_listen)) {
        a.texte << QString::number(liste->anzahl());
        a.texte << liste->alle();
    }
    for (const Textfeld *text : geschriebeneTexte(m_listen))
        a.texte << text->text();
    return a;
}

void Blatt::Setze(const Aufnahme &a)
{
    Werte = a.Werte;
    TrendWert = a.TrendWert;
    SummeKonten = a.SummeKonten;
    SummeVormonat = a.SummeVormonat;
    FehlerWert = a.FehlerWert;
    SummeAusgaben = a.SummeAusgaben;
    SummeEinnahmen = a.SummeEinnahmen;
    qsizetype i = 0;
    for (StringListe *liste : geschriebeneListen(m_listen)) {
        const int anzahl = a.texte.value(i++).toInt();
        // Rows written in place keep the list's selection.
        for (int k = 0; k < anzahl; ++k)
            liste->schreibe(k, a.texte.value(i++));
        while (liste->anzahl() > anzahl) {
            const QStringList rest = liste->alle().mid(0, anzahl);
            liste->leere();
            for (const QString &t : rest)
                liste->haengeAn(t);
        }
    }
    for (Textfeld *text : geschriebeneTexte(m_listen))
        text->setzeText(a.texte.value(i++));
}
