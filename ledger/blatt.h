// The month being kept: 46 amounts, the previous month's six account balances,
// the totals derived from them, and the operations behind the entry field.
#pragma once

#include "ledger/betrag.h"
#include "ledger/fensterlisten.h"

#include <array>

// What the sheet needs of the window besides its lists.
class BlattUmgebung
{
public:
    virtual ~BlattUmgebung() = default;
    // Whether the check box Autokorrektur is ticked.
    [[nodiscard]] virtual bool AutokorrekturAktiv() const = 0;
    // Shows a notice in a plain message box and waits for OK.
    virtual void ZeigeHinweis(const QString &text) = 0;
    // Puts the keyboard focus into the entry field.
    virtual void FokusAufEingabe() = 0;
};

// Amounts numbered from Erste to Letzte, as the program addresses them.
template <int Erste, int Letzte> class Nummerierte
{
public:
    [[nodiscard]] Betrag &operator[](int nummer) { return m_werte.at(index(nummer)); }
    [[nodiscard]] Betrag operator[](int nummer) const { return m_werte.at(index(nummer)); }
    void nullen() { m_werte.fill(Betrag()); }

private:
    static size_t index(int nummer) { return size_t(nummer - Erste); } // at() rejects what lies outside
    std::array<Betrag, Letzte - Erste + 1> m_werte{};
};

class Blatt
{
public:
    // Slot numbers: 1-20 expenses, 21-40 income, 41-46 account balances.
    static constexpr int ErsteEinnahme = 21;
    static constexpr int ErstesKonto = 41;
    static constexpr int LetzterSlot = 46;
    // The expense slot into which the correction books ("sonstige").
    static constexpr int Korrekturslot = 20;
    // Width of the value texts, and of the number in the Fehler caption.
    static constexpr int Breite = 14;
    static constexpr int FehlerBreite = 13;

    Blatt(const Fensterlisten &listen, BlattUmgebung &umgebung);

    Nummerierte<1, LetzterSlot> Werte;
    Nummerierte<1, 6> KontoVormonat;
    Betrag TrendWert;
    Betrag SummeKonten;
    Betrag SummeVormonat;
    Betrag FehlerWert;
    Betrag SummeAusgaben;
    Betrag SummeEinnahmen;
    bool Geaendert = false;
    int Zeiger = 1;

    // Recomputes totals, trend and discrepancy, writes every value text and
    // the three captions, books the discrepancy into slot 20 while
    // Autokorrektur is ticked, and asks for the focus in the entry field.
    void Berechne();
    // Books a typed amount into slot Zeiger. An unreadable text shows
    // "Keine gültige Eingabe!" and returns false with nothing changed.
    bool BucheEingabe(const QString &text);
    // Clears slot Zeiger and recomputes.
    void LoescheWert();
    // Moves Zeiger one slot on, not past 46.
    void ZeigerAbwaerts();
    // Moves Zeiger one slot back, not before 1.
    void ZeigerAufwaerts();

    // The display text of an amount in a value list.
    [[nodiscard]] static QString Werttext(Betrag b) { return FuelleLinks(Anzeigetext(b), Breite); }

    [[nodiscard]] const Fensterlisten &listen() const { return m_listen; }

private:
    Fensterlisten m_listen;
    BlattUmgebung &m_umgebung;
};
