// The lists and captions of the main window as the program's logic sees them:
// lists of strings and plain texts. The window hands its list boxes and labels
// in; tests hand in-memory ones.
#pragma once

#include "platform/stringliste.h"

#include <array>

struct Fensterlisten
{
    StringListe &AusNamen;
    StringListe &AusWerte;
    StringListe &EinNamen;
    StringListe &EinWerte;
    StringListe &KontoNamen;
    StringListe &KontoWerte;
    StringListe &summe_a;
    StringListe &summe_e;
    StringListe &datei; // line buffer of the month files
    Textfeld &Trend;
    Textfeld &Summe;
    Textfeld &Fehler;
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
