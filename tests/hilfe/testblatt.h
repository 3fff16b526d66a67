// A sheet nobody shows, with an environment that records what the sheet asks
// of the window.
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
    // Must stand before blatt: members are built in the order of declaration, and blatt is
    // initialised from this one.
    TestUmgebung umgebung;
    Blatt blatt{umgebung};

    explicit TestBlatt(bool autokorrektur = true)
    {
        umgebung.autokorrektur = autokorrektur;
        // A static setting, not a member of the sheet.
        Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
    }

    // A euro is 10000 units and a cent 100, so eur(12, 50) is 120000 + 5000 = 125000. For a
    // negative amount both parts carry the sign: eur(-3, -50) is -35000.
    static Betrag eur(qint64 euro, qint64 cent = 0) { return Betrag::ausEinheiten(euro * 10000 + cent * 100); }

    // What the sheet shows.
    [[nodiscard]] const QStringList &zeilen(Blattliste liste) const { return blatt.zeilen(liste); }
    [[nodiscard]] const QString &zeile(Blattliste liste, int k) const { return blatt.zeile(liste, k); }
    [[nodiscard]] const QString &text(Beschriftung b) const { return blatt.text(b); }
};
