// Answers to an open month's questions, for tests and the helper programs
// that drive a month without a window.
#pragma once

#include "buch/monatsbuch.h"

#include <QList>
#include <QStringList>

// Answers the month's questions from a list (Ja where it runs out) and
// records everything the month asks and tells.
class Antworten : public Monatsfragen
{
public:
    QList<bool> ja;
    QStringList fragen, fehlerMeldungen, hinweise;
    QList<bool> neinVorgewaehlt;
    int vormonatGefragt = 0;
    int zustaende = 0;
    bool autokorrektur = true;

    bool autokorrekturAktiv() const override { return autokorrektur; }
    void zeigeHinweis(const QString &text) override { hinweise << text; }
    void fokusAufEingabe() override {}
    bool frage(const QString &text, bool nein) override
    {
        fragen << text;
        neinVorgewaehlt << nein;
        return ja.isEmpty() || ja.takeFirst();
    }
    void fehler(const QString &meldung) override { fehlerMeldungen << meldung; }
    Versionen::OhneFassung ohneFassung() override { return {}; }
    void zeigeZustand() override { ++zustaende; }
    void zeigeSlot() override {}
    void planeSicherung() override {}
    void monatBegonnen() override {}
    void fragtVormonat() override { ++vormonatGefragt; }
    void setzeAutokorrektur(bool an) override { autokorrektur = an; }
};
