// A sheet on in-memory lists, with an environment that records what the
// sheet asks of the window.
#pragma once

#include "ledger/blatt.h"

#include <QStringList>

class TestUmgebung : public BlattUmgebung
{
public:
    bool autokorrektur = true;
    QStringList hinweise;
    int fokusAnfragen = 0;

    [[nodiscard]] bool autokorrekturAktiv() const override { return autokorrektur; }
    void zeigeHinweis(const QString &text) override { hinweise.append(text); }
    void fokusAufEingabe() override { ++fokusAnfragen; }
};

struct TestBlatt
{
    SpeicherFenster fenster;
    TestUmgebung umgebung;
    Blatt blatt{fenster.listen(), umgebung};

    explicit TestBlatt(bool autokorrektur = true)
    {
        umgebung.autokorrektur = autokorrektur;
        Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
    }

    static Betrag eur(qint64 euro, qint64 cent = 0) { return Betrag::ausEinheiten(euro * 10000 + cent * 100); }
};
