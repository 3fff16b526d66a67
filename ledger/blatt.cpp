#include "blatt.h"

#include "base/fehler.h"

Blatt::Blatt(const Fensterlisten &listen, BlattUmgebung &umgebung)
    : m_listen(listen)
    , m_umgebung(umgebung)
{}

void Blatt::Berechne()
{
    // A range error ends the computation at the failing step; the texts the
    // steps before it gave stay on screen.
    Anzeige anzeige;
    int laeufe = 0;
    const auto abschliessen = [&] {
        zeige(anzeige);
        for (int i = 0; i < laeufe; ++i)
            m_umgebung.fokusAufEingabe();
    };
    try {
        durchlauf(anzeige, laeufe);
    } catch (...) {
        abschliessen();
        throw;
    }
    abschliessen();
}

void Blatt::durchlauf(Anzeige &anzeige, int &laeufe)
{
    schreibeWerttexte(anzeige);
    summiereKonten(anzeige);
    bildeTrend(anzeige);
    summiereSpalten(anzeige);
    bildeFehler(anzeige);
    korrigiere(anzeige, laeufe);
    // Each completed run asks for the focus once.
    ++laeufe;
}

void Blatt::schreibeWerttexte(Anzeige &anzeige) const
{
    for (int slot = 1; slot < ErstesKonto; ++slot)
        anzeige.setze(zielVon(slot), Werte[slot]);
}

void Blatt::summiereKonten(Anzeige &anzeige)
{
    SummeKonten = Betrag();
    SummeVormonat = Betrag();
    for (int k = 1; k <= AnzahlKonten; ++k) {
        SummeKonten += Werte[kontoSlot(k)];
        SummeVormonat += KontoVormonat[k];
        anzeige.setze(zielVon(kontoSlot(k)), Werte[kontoSlot(k)]);
    }
}

void Blatt::bildeTrend(Anzeige &anzeige)
{
    TrendWert = SummeKonten - SummeVormonat;
    anzeige.setze(ZielTrend, TrendWert);
    anzeige.setze(ZielSumme, SummeKonten);
}

void Blatt::summiereSpalten(Anzeige &anzeige)
{
    SummeAusgaben = Betrag();
    SummeEinnahmen = Betrag();
    for (int k = 1; k <= AnzahlAusgaben; ++k) {
        // The running totals are shown every round on purpose: when a sum
        // leaves the range, the total up to the failing row stays visible.
        SummeAusgaben += Werte[ausgabeSlot(k)];
        anzeige.setze(ZielSummeA, SummeAusgaben);
        SummeEinnahmen += Werte[einnahmeSlot(k)];
        anzeige.setze(ZielSummeE, SummeEinnahmen);
    }
}

void Blatt::bildeFehler(Anzeige &anzeige)
{
    FehlerWert = ExakteSumme().plus(TrendWert).plus(SummeAusgaben).minus(SummeEinnahmen).ergebnis();
    anzeige.setze(ZielFehler, FehlerWert);
}

void Blatt::korrigiere(Anzeige &anzeige, int &laeufe)
{
    if (!m_umgebung.autokorrekturAktiv())
        return;
    Werte[Korrekturslot] -= FehlerWert;
    // The correction is shown by computing again. A remaining discrepancy of
    // one cent or less is booked but shown only at the next computation.
    constexpr std::int64_t einCent = 100;
    while (FehlerWert.einheiten() > einCent || FehlerWert.einheiten() < -einCent)
        durchlauf(anzeige, laeufe);
}

void Blatt::zeige(const Anzeige &anzeige)
{
    const Zahlenformat &format = Zahlenformat::aktuell();
    if (format.dezimal != m_gemachtFormat.dezimal || format.tausender != m_gemachtFormat.tausender) {
        m_gemacht.fill({});
        m_gemachtFormat = format;
    }
    for (int ziel = 0; ziel < AnzahlZiele; ++ziel) {
        if (anzeige.gesetzt[size_t(ziel)])
            zeigeText(ziel, anzeige.wert[size_t(ziel)]);
    }
}

namespace {
// The text of a caption or value: a prefix, the amount filled to a width with
// blanks in front, a suffix.
Kurztext zieltext(QStringView vorn, Betrag b, qsizetype breite, QStringView hinten)
{
    Kurztext zahl;
    HaengeAnzeigetextAn(zahl, b);
    zahl.haengeAn(hinten);
    Kurztext text;
    text.haengeAn(vorn);
    text.fuelleBis(vorn.size() + breite - zahl.laenge());
    text.haengeAn(zahl.sicht());
    return text;
}
} // namespace

void Blatt::zeigeText(int ziel, Betrag wert)
{
    // Where the text goes: a caption, or a row of a list.
    Textfeld *feld = nullptr;
    StringListe *liste = nullptr;
    int zeile = 0;
    switch (ziel) {
    case ZielTrend:
        feld = &m_listen.Trend();
        break;
    case ZielSumme:
        feld = &m_listen.Summe();
        break;
    case ZielFehler:
        feld = &m_listen.Fehler();
        break;
    case ZielSummeA:
        liste = &m_listen.summe_a();
        break;
    case ZielSummeE:
        liste = &m_listen.summe_e();
        break;
    default: {
        const int slot = ziel + 1;
        liste = spalteVon(slot) == Spalte::Ausgaben    ? &m_listen.AusWerte()
                : spalteVon(slot) == Spalte::Einnahmen ? &m_listen.EinWerte()
                                                       : &m_listen.KontoWerte();
        zeile = zeileVon(slot);
    }
    }
    const auto zeigt = [&](QStringView text) { return feld ? feld->zeigt(text) : liste->zeigt(zeile, text); };
    const auto schreibe = [&](const QString &text) {
        if (feld)
            feld->setzeText(text);
        else
            liste->schreibe(zeile, text);
    };

    Gemacht &gemacht = m_gemacht[size_t(ziel)];
    if (!gemacht.text.isNull() && gemacht.wert == wert) {
        if (!zeigt(gemacht.text))
            schreibe(gemacht.text);
        return;
    }
    const Kurztext text = ziel == ZielTrend    ? zieltext(u"Trend:", wert, Breite, {})
                          : ziel == ZielSumme  ? zieltext(u"Summe:", wert, Breite, {})
                          : ziel == ZielFehler ? zieltext(u"Fehler:", wert, FehlerBreite, {})
                          // The income total carries a trailing blank, one
                          // column left of the amounts above it.
                          : ziel == ZielSummeE ? zieltext({}, wert, Breite, u" ")
                                               : zieltext({}, wert, Breite, {});
    gemacht.wert = wert;
    gemacht.text = text.alsText();
    if (!zeigt(text.sicht()))
        schreibe(gemacht.text);
}

bool Blatt::BucheEingabe(const QString &text)
{
    Betrag betrag;
    try {
        betrag = KuerzeAufCent(LeseBetrag(text));
    } catch (const Ausnahme &) {
        m_umgebung.zeigeHinweis(QStringLiteral("Keine gültige Eingabe!"));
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

Blatt::Aufnahme Blatt::nimm() const
{
    Aufnahme a{Werte, TrendWert, SummeKonten, SummeVormonat, FehlerWert, SummeAusgaben, SummeEinnahmen, eingelesen, {}};
    for (const StringListe *liste : geschriebeneListen(m_listen)) {
        a.texte << QString::number(liste->anzahl());
        a.texte << liste->alle();
    }
    for (const Textfeld *text : geschriebeneTexte(m_listen))
        a.texte << text->text();
    return a;
}

void Blatt::setze(const Aufnahme &a)
{
    Werte = a.Werte;
    TrendWert = a.TrendWert;
    SummeKonten = a.SummeKonten;
    SummeVormonat = a.SummeVormonat;
    FehlerWert = a.FehlerWert;
    SummeAusgaben = a.SummeAusgaben;
    SummeEinnahmen = a.SummeEinnahmen;
    eingelesen = a.eingelesen;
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
