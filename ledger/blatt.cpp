/*
 * Derives totals, trend and discrepancy from the 46 amounts and turns them into texts for whoever
 * shows the sheet. A computation first collects plain numbers in an Anzeige and formats them only
 * at its end, also when a step has failed. Each target number is mapped to a caption or a list
 * row, and the environment is told only of changes. m_zeilen and m_texte hold the texts as shown,
 * m_gezeigt what each target stands for, so nimm and setze can take and restore a sheet without
 * computing. Value rows have to be written in ascending order, because a list grows only at its
 * end.
 */
#include "blatt.h"

#include "base/fehler.h"

// Only a reference is kept, and every computation calls it, so umgebung has to outlive the sheet.
Blatt::Blatt(BlattUmgebung &umgebung)
    : m_umgebung(umgebung)
{}

void Blatt::Berechne()
{
    // A range error ends the computation at the failing step; the texts the
    // steps before it gave stay on screen.
    Anzeige anzeige;
    // Nested runs share this count: a correction of more than one cent starts a second run inside
    // the first, which makes two focus requests. A run ended by an exception is not counted.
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

// Later steps read what earlier ones stored: the trend needs both account sums, the discrepancy
// the trend and both column totals, the correction the discrepancy.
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
    // Stops before the accounts: their rows are set while they are summed, so after a range error
    // there the failing row and those below it keep their former text.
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
    // The subtraction comes before both captions are set; if it leaves the range, Trend and Summe
    // keep their former texts.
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
    // A trend of 50 with expenses of 30 and income of 100 gives -20. Trend plus expenses may pass
    // beyond the range on the way, as only the final result is checked.
    FehlerWert = ExakteSumme().plus(TrendWert).plus(SummeAusgaben).minus(SummeEinnahmen).ergebnis();
    anzeige.setze(ZielFehler, FehlerWert);
}

void Blatt::korrigiere(Anzeige &anzeige, int &laeufe)
{
    if (!m_umgebung.autokorrekturAktiv())
        return;
    // Slot 20 is an expense, so subtracting the discrepancy cancels it: at -20 the slot grows by
    // 20, expenses rise from 30 to 50, and 50 + 50 - 100 is 0.
    Werte[Korrekturslot] -= FehlerWert;
    // The correction is shown by computing again. A remaining discrepancy of
    // one cent or less is booked but shown only at the next computation.
    constexpr std::int64_t einCent = 100;
    // FehlerWert still holds the value just booked; the nested run replaces it with 0, which ends
    // the loop there and here.
    while (FehlerWert.einheiten() > einCent || FehlerWert.einheiten() < -einCent)
        durchlauf(anzeige, laeufe);
}

void Blatt::zeige(const Anzeige &anzeige)
{
    const Zahlenformat &format = Zahlenformat::aktuell();
    // The made texts contain the separators, so a changed format invalidates them all. The null
    // characters in the initial m_gemachtFormat stand for no format yet.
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
    // The suffix counts towards the width: 12,34 with a trailing blank is 6 characters, so 8
    // blanks go in front to make 14. A number wider than breite gets no blanks and is not cut.
    text.fuelleBis(vorn.size() + breite - zahl.laenge());
    text.haengeAn(zahl.sicht());
    return text;
}
} // namespace

namespace {
// Where a target's text goes: a caption, or a row of a list.
struct Ort
{
    bool beschriftung = false;
    Beschriftung text = Beschriftung::Trend;
    Blattliste liste = Blattliste::AusWerte;
    int zeile = 0;
};

// The mark of a caption, shown before its amount.
QStringView marke(Beschriftung b)
{
    return b == Beschriftung::Trend ? u"Trend:" : b == Beschriftung::Summe ? u"Summe:" : u"Fehler:";
}

Ort ortVon(int ziel)
{
    switch (ziel) {
    case Blatt::ZielTrend:
        return {true, Beschriftung::Trend};
    case Blatt::ZielSumme:
        return {true, Beschriftung::Summe};
    case Blatt::ZielFehler:
        return {true, Beschriftung::Fehler};
    case Blatt::ZielSummeA:
        return {false, {}, Blattliste::SummeA, 0};
    case Blatt::ZielSummeE:
        return {false, {}, Blattliste::SummeE, 0};
    default: {
        // Reverses zielVon: target 25 is slot 26, which is row 5 of the income values.
        const int slot = ziel + 1;
        const Blattliste liste = Blatt::spalteVon(slot) == Blatt::Spalte::Ausgaben    ? Blattliste::AusWerte
                                 : Blatt::spalteVon(slot) == Blatt::Spalte::Einnahmen ? Blattliste::EinWerte
                                                                                      : Blattliste::KontoWerte;
        return {false, {}, liste, Blatt::zeileVon(slot)};
    }
    }
}
} // namespace

void Blatt::zeigeText(int ziel, Betrag wert)
{
    Gemacht &gemacht = m_gemacht[size_t(ziel)];
    // The null test is needed besides the comparison, since an entry never filled holds the amount
    // zero and would otherwise pass as the text for zero.
    if (gemacht.text.isNull() || gemacht.wert != wert) {
        const Kurztext text = ziel == ZielTrend    ? zieltext(u"Trend:", wert, Breite, {})
                              : ziel == ZielSumme  ? zieltext(u"Summe:", wert, Breite, {})
                              : ziel == ZielFehler ? zieltext(u"Fehler:", wert, FehlerBreite, {})
                              // The income total carries a trailing blank, one
                              // column left of the amounts above it.
                              : ziel == ZielSummeE ? zieltext({}, wert, Breite, u" ")
                                                   : zieltext({}, wert, Breite, {});
        gemacht.wert = wert;
        gemacht.text = text.alsText();
    }
    const Ort ort = ortVon(ziel);
    if (ort.beschriftung)
        schreibeText(ort.text, gemacht.text);
    else
        schreibeZeile(ort.liste, ort.zeile, gemacht.text);
    m_gezeigt[size_t(ziel)] = {Gezeigt::Art::Wert, wert};
}

void Blatt::zeigeZiel(int ziel, const Gezeigt &gezeigt)
{
    if (gezeigt.art == Gezeigt::Art::Wert) {
        zeigeText(ziel, gezeigt.wert);
        return;
    }
    const Ort ort = ortVon(ziel);
    if (gezeigt.art == Gezeigt::Art::Leer) {
        if (ort.beschriftung)
            schreibeText(ort.text, QString());
        else
            schreibeZeile(ort.liste, ort.zeile, QString());
    } else if (ort.beschriftung) {
        schreibeText(ort.text, marke(ort.text).toString());
    } else {
        // Removes this row and all below it. Restoring in ascending order therefore needs the rows
        // with text to be contiguous from row 0; a later row after a gap would raise
        // ListenIndexFehler.
        kuerze(ort.liste, ort.zeile);
    }
    m_gezeigt[size_t(ziel)] = gezeigt;
}

void Blatt::schreibeZeile(Blattliste liste, int zeile, const QString &text)
{
    QStringList &zeilen = m_zeilen.at(size_t(liste));
    if (zeile >= 0 && zeile < zeilen.size()) {
        if (zeilen.at(zeile) == text)
            return;
        zeilen[zeile] = text;
    } else if (zeile == zeilen.size()) {
        zeilen.append(text);
    } else {
        throw ListenIndexFehler(zeile);
    }
    m_umgebung.zeileGeaendert(liste, zeile, text);
}

void Blatt::schreibeText(Beschriftung beschriftung, const QString &text)
{
    QString &gezeigt = m_texte.at(size_t(beschriftung));
    if (gezeigt == text)
        return;
    gezeigt = text;
    m_umgebung.beschriftungGeaendert(beschriftung, text);
}

// Only ever shortens, and leaves m_gezeigt alone; callers have to bring that up to date.
void Blatt::kuerze(Blattliste liste, int anzahl)
{
    QStringList &zeilen = m_zeilen.at(size_t(liste));
    if (zeilen.size() <= anzahl)
        return;
    zeilen.resize(anzahl);
    m_umgebung.listeGekuerzt(liste, anzahl);
}

const QString &Blatt::zeile(Blattliste liste, int zeile) const
{
    const QStringList &zeilen = m_zeilen.at(size_t(liste));
    if (zeile < 0 || zeile >= zeilen.size())
        throw ListenIndexFehler(zeile);
    return zeilen.at(zeile);
}

QString Blatt::name(int slot) const
{
    const Blattliste liste = spalteVon(slot) == Spalte::Ausgaben    ? Blattliste::AusNamen
                             : spalteVon(slot) == Spalte::Einnahmen ? Blattliste::EinNamen
                                                                    : Blattliste::KontoNamen;
    // value() gives an empty string for a row that does not exist, so a sheet without names raises
    // nothing here.
    QString name = m_zeilen.at(size_t(liste)).value(zeileVon(slot));
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

void Blatt::zeigeNamen(const QStringList &ausgaben, const QStringList &einnahmen, const QStringList &konten)
{
    // Each column: its names, and an empty value row per name.
    const struct
    {
        const QStringList &namen;
        Blattliste namensliste;
        int ersterSlot;
    } spalten[] = {{ausgaben, Blattliste::AusNamen, ausgabeSlot(1)},
                   {einnahmen, Blattliste::EinNamen, einnahmeSlot(1)},
                   {konten, Blattliste::KontoNamen, kontoSlot(1)}};
    for (const auto &s : spalten) {
        // Names go behind those already listed, whereas the value rows below start at the column's
        // first slot, so leereAnzeige has to come first when names are replaced.
        for (const QString &name : s.namen)
            schreibeZeile(s.namensliste, int(m_zeilen.at(size_t(s.namensliste)).size()), name);
        // Slots run on across columns: a 21st expense name would address slot 21, the first
        // income. The lists may hold at most 20, 20 and 6 names.
        for (qsizetype k = 0; k < s.namen.size(); ++k)
            zeigeZiel(zielVon(s.ersterSlot + int(k)), {Gezeigt::Art::Leer, {}});
    }
}

void Blatt::leereAnzeige()
{
    for (const Blattliste liste : {Blattliste::AusNamen, Blattliste::EinNamen, Blattliste::KontoNamen})
        kuerze(liste, 0);
    for (int slot = 1; slot <= LetzterSlot; ++slot)
        m_gezeigt[size_t(zielVon(slot))] = {};
    for (const Blattliste liste : {Blattliste::AusWerte, Blattliste::EinWerte, Blattliste::KontoWerte})
        kuerze(liste, 0);
    zeigeZiel(ZielSummeA, {Gezeigt::Art::Leer, {}});
    zeigeZiel(ZielSummeE, {Gezeigt::Art::Leer, {}});
}

namespace {
// The two enums differ in order: Fehler follows Summe among the captions, but the two column
// totals lie between them among the targets.
int zielVonBeschriftung(Beschriftung b)
{
    return b == Beschriftung::Trend   ? Blatt::ZielTrend
           : b == Beschriftung::Summe ? Blatt::ZielSumme
                                      : Blatt::ZielFehler;
}
} // namespace

void Blatt::zeigeMarke(Beschriftung beschriftung) { zeigeZiel(zielVonBeschriftung(beschriftung), {}); }

void Blatt::leereBeschriftung(Beschriftung beschriftung)
{
    zeigeZiel(zielVonBeschriftung(beschriftung), {Gezeigt::Art::Leer, {}});
}

bool Blatt::BucheEingabe(const QString &text)
{
    Betrag betrag;
    try {
        // Reading rounds to four decimals before the cut to cents: 0,0099 becomes 0,00, but
        // 0,00996 is first rounded to 0,0100 and gives 0,01.
        betrag = KuerzeAufCent(LeseBetrag(text));
    } catch (const Ausnahme &) {
        m_umgebung.zeigeHinweis(QStringLiteral("Keine gültige Eingabe!"));
        return false;
    }
    // Adds to what the slot holds. A range error here leaves the slot unchanged; one raised by
    // Berechne leaves the amount booked. Both reach the caller.
    Werte[m_Zeiger] += betrag;
    Berechne();
    return true;
}

void Blatt::LoescheWert()
{
    // With Autokorrektur ticked, clearing slot 20 does not last: the recomputation books the
    // resulting discrepancy straight back into it.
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

Blatt::Aufnahme Blatt::nimm() const
{
    // The values are matched by position, and six neighbours share the type Betrag, so a swapped
    // pair would still compile. Keep the order of the members of Aufnahme.
    return {Werte,         TrendWert,      SummeKonten, SummeVormonat, FehlerWert,
            SummeAusgaben, SummeEinnahmen, eingelesen,  m_gezeigt};
}

// Totals are copied, not recomputed, so Autokorrektur books nothing and no focus is requested.
// Zeiger, KontoVormonat and the reference point stay as they are.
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
    // Rows written in place keep the list's selection.
    for (int ziel = 0; ziel < AnzahlZiele; ++ziel)
        zeigeZiel(ziel, a.gezeigt.at(size_t(ziel)));
}
