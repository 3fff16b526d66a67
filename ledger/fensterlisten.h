// The lists and captions of the main window as the program's logic sees them:
// lists of strings and plain texts. The window hands its list boxes and labels
// in; tests hand in-memory ones. A holder of a const bundle may read the lists
// but not change them.
#pragma once

#include "base/stringliste.h"

class Fensterlisten
{
public:
    Fensterlisten(StringListe &AusNamen, StringListe &AusWerte, StringListe &EinNamen, StringListe &EinWerte,
                  StringListe &KontoNamen, StringListe &KontoWerte, StringListe &summe_a, StringListe &summe_e,
                  StringListe &datei, Textfeld &Trend, Textfeld &Summe, Textfeld &Fehler)
        : m_AusNamen(AusNamen)
        , m_AusWerte(AusWerte)
        , m_EinNamen(EinNamen)
        , m_EinWerte(EinWerte)
        , m_KontoNamen(KontoNamen)
        , m_KontoWerte(KontoWerte)
        , m_summe_a(summe_a)
        , m_summe_e(summe_e)
        , m_datei(datei)
        , m_Trend(Trend)
        , m_Summe(Summe)
        , m_Fehler(Fehler)
    {}

    // The name and value lists of expenses, income and accounts.
    [[nodiscard]] StringListe &AusNamen() { return m_AusNamen; }
    [[nodiscard]] const StringListe &AusNamen() const { return m_AusNamen; }
    [[nodiscard]] StringListe &AusWerte() { return m_AusWerte; }
    [[nodiscard]] const StringListe &AusWerte() const { return m_AusWerte; }
    [[nodiscard]] StringListe &EinNamen() { return m_EinNamen; }
    [[nodiscard]] const StringListe &EinNamen() const { return m_EinNamen; }
    [[nodiscard]] StringListe &EinWerte() { return m_EinWerte; }
    [[nodiscard]] const StringListe &EinWerte() const { return m_EinWerte; }
    [[nodiscard]] StringListe &KontoNamen() { return m_KontoNamen; }
    [[nodiscard]] const StringListe &KontoNamen() const { return m_KontoNamen; }
    [[nodiscard]] StringListe &KontoWerte() { return m_KontoWerte; }
    [[nodiscard]] const StringListe &KontoWerte() const { return m_KontoWerte; }
    // The one-row lists of the two column totals.
    [[nodiscard]] StringListe &summe_a() { return m_summe_a; }
    [[nodiscard]] const StringListe &summe_a() const { return m_summe_a; }
    [[nodiscard]] StringListe &summe_e() { return m_summe_e; }
    [[nodiscard]] const StringListe &summe_e() const { return m_summe_e; }
    // The line buffer of the month files.
    [[nodiscard]] StringListe &datei() { return m_datei; }
    [[nodiscard]] const StringListe &datei() const { return m_datei; }
    // The captions of trend, account total and discrepancy.
    [[nodiscard]] Textfeld &Trend() { return m_Trend; }
    [[nodiscard]] const Textfeld &Trend() const { return m_Trend; }
    [[nodiscard]] Textfeld &Summe() { return m_Summe; }
    [[nodiscard]] const Textfeld &Summe() const { return m_Summe; }
    [[nodiscard]] Textfeld &Fehler() { return m_Fehler; }
    [[nodiscard]] const Textfeld &Fehler() const { return m_Fehler; }

private:
    StringListe &m_AusNamen, &m_AusWerte, &m_EinNamen, &m_EinWerte, &m_KontoNamen, &m_KontoWerte;
    StringListe &m_summe_a, &m_summe_e, &m_datei;
    Textfeld &m_Trend, &m_Summe, &m_Fehler;
};

// A complete set of lists and captions in memory.
class SpeicherFenster
{
public:
    SpeicherListe AusNamen, AusWerte, EinNamen, EinWerte, KontoNamen, KontoWerte;
    SpeicherListe summe_a, summe_e, datei;
    SpeicherText Trend{QStringLiteral("Trend:")};
    SpeicherText Summe{QStringLiteral("Summe:")};
    SpeicherText Fehler{QStringLiteral("Fehler:")};

    [[nodiscard]] Fensterlisten listen()
    {
        return {AusNamen, AusWerte, EinNamen, EinWerte, KontoNamen, KontoWerte,
                summe_a,  summe_e,  datei,    Trend,    Summe,      Fehler};
    }
};
