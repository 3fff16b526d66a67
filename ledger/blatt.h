// The month being kept: 46 amounts, the previous month's six account balances,
// the totals derived from them, and the operations behind the entry field.
#pragma once

#include "ledger/betrag.h"
#include "ledger/fensterlisten.h"

#include <QStringList>
#include <array>

// What the sheet needs of the window besides its lists.
class BlattUmgebung
{
public:
    BlattUmgebung() = default;
    BlattUmgebung(const BlattUmgebung &) = delete;
    BlattUmgebung &operator=(const BlattUmgebung &) = delete;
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
    bool operator==(const Nummerierte &) const = default;

private:
    static size_t index(int nummer) { return size_t(nummer - Erste); } // at() rejects what lies outside
    std::array<Betrag, Letzte - Erste + 1> m_werte{};
};

class Blatt
{
public:
    // Slot numbers: 1-20 expenses, 21-40 income, 41-46 account balances.
    static constexpr int AnzahlAusgaben = 20;
    static constexpr int AnzahlEinnahmen = 20;
    static constexpr int AnzahlKonten = 6;
    static constexpr int ErsteEinnahme = AnzahlAusgaben + 1;
    static constexpr int ErstesKonto = ErsteEinnahme + AnzahlEinnahmen;
    static constexpr int LetzterSlot = ErstesKonto + AnzahlKonten - 1;
    // The expense slot into which the correction books ("sonstige").
    static constexpr int Korrekturslot = 20;
    // Width of the value texts, and of the number in the Fehler caption.
    static constexpr int Breite = 14;
    static constexpr int FehlerBreite = 13;

    // The slot of expense k, income k and account k, each counted from 1.
    [[nodiscard]] static constexpr int AusgabeSlot(int k) { return k; }
    [[nodiscard]] static constexpr int EinnahmeSlot(int k) { return ErsteEinnahme - 1 + k; }
    [[nodiscard]] static constexpr int KontoSlot(int k) { return ErstesKonto - 1 + k; }
    // The 40 categories, expenses 1..20 then income 1..20, as one list
    // counted from 0 (the names, the sums and the plans of categories): the
    // index of a category's slot 1..40, and the slot of index 0..39.
    static constexpr int AnzahlKategorien = AnzahlAusgaben + AnzahlEinnahmen;
    [[nodiscard]] static constexpr int KategorieVonSlot(int slot) { return slot - 1; }
    [[nodiscard]] static constexpr int SlotVonKategorie(int index) { return index + 1; }
    // The column a slot belongs to, and its row there, counted from 0.
    enum class Spalte { Ausgaben, Einnahmen, Konten };
    [[nodiscard]] static constexpr Spalte SpalteVon(int slot)
    {
        return slot < ErsteEinnahme ? Spalte::Ausgaben : slot < ErstesKonto ? Spalte::Einnahmen : Spalte::Konten;
    }
    [[nodiscard]] static constexpr int ZeileVon(int slot)
    {
        return slot < ErsteEinnahme ? slot - 1 : slot < ErstesKonto ? slot - ErsteEinnahme : slot - ErstesKonto;
    }

    // The 46 amounts of a month, by slot; the six balances of the accounts.
    using Slotwerte = Nummerierte<1, LetzterSlot>;
    using Kontowerte = Nummerierte<1, AnzahlKonten>;

    Blatt(const Fensterlisten &listen, BlattUmgebung &umgebung);
    Blatt(const Blatt &) = delete;
    Blatt &operator=(const Blatt &) = delete;

    Slotwerte Werte;
    Kontowerte KontoVormonat;
    Betrag TrendWert;
    Betrag SummeKonten;
    Betrag SummeVormonat;
    Betrag FehlerWert;
    Betrag SummeAusgaben;
    Betrag SummeEinnahmen;
    // How many of the bank's entries the sheet has taken: the first this many
    // of the window's list of them (an import taken back keeps its entries
    // behind this count, for redo).
    qsizetype Eingelesen = 0;

    // Whether the 46 amounts or the entries taken differ from those of the
    // last reference point (a sheet begun or opened, a save, a restart):
    // entries that would be lost.
    [[nodiscard]] bool Geaendert() const { return !(Werte == m_bezug) || Eingelesen != m_bezugEingelesen; }
    // The amounts as they stand become the reference point.
    void SetzeBezugspunkt()
    {
        m_bezug = Werte;
        m_bezugEingelesen = Eingelesen;
    }
    // The selected slot, 1..46: where the entry field books.
    [[nodiscard]] int Zeiger() const { return m_Zeiger; }
    void WaehleSlot(int slot) { m_Zeiger = slot; }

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

    // Everything a booking changes: the amounts, the totals and every text
    // the sheet writes. Setting it back shows exactly the sheet it was taken of.
    struct Aufnahme
    {
        Slotwerte Werte;
        Betrag TrendWert, SummeKonten, SummeVormonat, FehlerWert, SummeAusgaben, SummeEinnahmen;
        qsizetype Eingelesen = 0;
        QStringList texte;
        bool operator==(const Aufnahme &) const = default;
    };
    [[nodiscard]] Aufnahme Nimm() const;
    void Setze(const Aufnahme &aufnahme);

    // The display text of an amount in a value list.
    [[nodiscard]] static QString Werttext(Betrag b) { return FuelleLinks(Anzeigetext(b), Breite); }

    [[nodiscard]] Fensterlisten &listen() { return m_listen; }
    [[nodiscard]] const Fensterlisten &listen() const { return m_listen; }

private:
    // What the texts of one computation will show: the value each of them was
    // last given, in the order the steps give them. Texts are written once,
    // after the numbers are done.
    enum Ziel : int { ZielTrend = LetzterSlot, ZielSumme, ZielSummeA, ZielSummeE, ZielFehler, AnzahlZiele };
    struct Anzeige
    {
        std::array<Betrag, AnzahlZiele> wert{};
        std::array<bool, AnzahlZiele> gesetzt{};
        void setze(int ziel, Betrag b)
        {
            wert[size_t(ziel)] = b;
            gesetzt[size_t(ziel)] = true;
        }
    };
    // The target of a slot's value text.
    [[nodiscard]] static constexpr int ZielVon(int slot) { return slot - 1; }

    // The steps of Berechne, in their order, on numbers only.
    void Durchlauf(Anzeige &anzeige, int &laeufe);
    void SchreibeWerttexte(Anzeige &anzeige) const;
    void SummiereKonten(Anzeige &anzeige);
    void BildeTrend(Anzeige &anzeige);
    void SummiereSpalten(Anzeige &anzeige);
    void BildeFehler(Anzeige &anzeige);
    void Korrigiere(Anzeige &anzeige, int &laeufe);
    // Writes the texts whose value is set and whose text differs from what
    // is shown.
    void Zeige(const Anzeige &anzeige);
    void ZeigeText(int ziel, Betrag wert);

    Fensterlisten m_listen;
    BlattUmgebung &m_umgebung;
    Slotwerte m_bezug;
    qsizetype m_bezugEingelesen = 0;
    int m_Zeiger = 1;
    // The text last made for each target and the value and format it was
    // made of, so that an unchanged value is not formatted again.
    struct Gemacht
    {
        Betrag wert;
        QString text;
    };
    std::array<Gemacht, AnzahlZiele> m_gemacht{};
    Zahlenformat m_gemachtFormat{QChar(), QChar()};
};
static_assert(Blatt::KategorieVonSlot(Blatt::AusgabeSlot(1)) == 0
              && Blatt::KategorieVonSlot(Blatt::EinnahmeSlot(1)) == Blatt::AnzahlAusgaben
              && Blatt::SlotVonKategorie(Blatt::AnzahlKategorien - 1) == Blatt::ErstesKonto - 1);
