// The month being kept: 46 amounts, the previous month's six account balances,
// the totals derived from them, the names and texts the sheet shows, and the
// operations behind the entry field.
#pragma once

#include "ledger/betrag.h"

#include <QStringList>
#include <array>

// What the sheet shows, as the window lays it out: the names and value texts
// of expenses, income and accounts, the one-row lists of the two column
// totals, and three captions. Rows are counted from 0.
enum class Blattliste { AusNamen, AusWerte, EinNamen, EinWerte, KontoNamen, KontoWerte, SummeA, SummeE };
enum class Beschriftung { Trend, Summe, Fehler };

// What the sheet needs of whoever shows it: the state of Autokorrektur, a
// notice, the focus, and what it shows when that changes. A sheet nobody
// shows paints nothing.
class BlattUmgebung
{
public:
    BlattUmgebung() = default;
    BlattUmgebung(const BlattUmgebung &) = delete;
    BlattUmgebung &operator=(const BlattUmgebung &) = delete;
    virtual ~BlattUmgebung() = default;
    // Whether the check box Autokorrektur is ticked.
    [[nodiscard]] virtual bool autokorrekturAktiv() const = 0;
    // Shows a notice in a plain message box and waits for OK.
    virtual void zeigeHinweis(const QString &text) = 0;
    // Puts the keyboard focus into the entry field.
    virtual void fokusAufEingabe() = 0;
    // Row `zeile` of `liste` reads `text` now; a row one past the last is new.
    virtual void zeileGeaendert(Blattliste /*liste*/, int /*zeile*/, const QString & /*text*/) {}
    // `liste` keeps only its first `anzahl` rows.
    virtual void listeGekuerzt(Blattliste /*liste*/, int /*anzahl*/) {}
    // A caption reads `text` now.
    virtual void beschriftungGeaendert(Beschriftung /*beschriftung*/, const QString & /*text*/) {}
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
    [[nodiscard]] static constexpr int ausgabeSlot(int k) { return k; }
    [[nodiscard]] static constexpr int einnahmeSlot(int k) { return ErsteEinnahme - 1 + k; }
    [[nodiscard]] static constexpr int kontoSlot(int k) { return ErstesKonto - 1 + k; }
    // The 40 categories, expenses 1..20 then income 1..20, as one list
    // counted from 0 (the names, the sums and the plans of categories): the
    // index of a category's slot 1..40, and the slot of index 0..39.
    static constexpr int AnzahlKategorien = AnzahlAusgaben + AnzahlEinnahmen;
    [[nodiscard]] static constexpr int kategorieVonSlot(int slot) { return slot - 1; }
    [[nodiscard]] static constexpr int slotVonKategorie(int index) { return index + 1; }
    // The column a slot belongs to, and its row there, counted from 0.
    enum class Spalte { Ausgaben, Einnahmen, Konten };
    [[nodiscard]] static constexpr Spalte spalteVon(int slot)
    {
        return slot < ErsteEinnahme ? Spalte::Ausgaben : slot < ErstesKonto ? Spalte::Einnahmen : Spalte::Konten;
    }
    [[nodiscard]] static constexpr int zeileVon(int slot)
    {
        return slot < ErsteEinnahme ? slot - 1 : slot < ErstesKonto ? slot - ErsteEinnahme : slot - ErstesKonto;
    }

    // The 46 amounts of a month, by slot; the six balances of the accounts.
    using Slotwerte = Nummerierte<1, LetzterSlot>;
    using Kontowerte = Nummerierte<1, AnzahlKonten>;

    // Width of the names in their rows.
    static constexpr int NamensBreite = 11;

    explicit Blatt(BlattUmgebung &umgebung);
    Blatt(const Blatt &) = delete;
    Blatt &operator=(const Blatt &) = delete;

    // Whether the correction books into "sonstige" (Autokorrektur ticked).
    [[nodiscard]] bool autokorrekturAktiv() const { return m_umgebung.autokorrekturAktiv(); }

    Slotwerte Werte;
    Kontowerte KontoVormonat;
    Betrag TrendWert;
    Betrag SummeKonten;
    Betrag SummeVormonat;
    Betrag FehlerWert;
    Betrag SummeAusgaben;
    Betrag SummeEinnahmen;
    // How many of the bank's entries the sheet has taken: the first this many
    // of the month's list of them (an import taken back keeps its entries
    // behind this count, for redo).
    qsizetype eingelesen = 0;

    // Whether the 46 amounts or the entries taken differ from those of the
    // last reference point (a sheet begun or opened, a save, a restart):
    // entries that would be lost.
    [[nodiscard]] bool Geaendert() const { return !(Werte == m_bezug) || eingelesen != m_bezugEingelesen; }
    // The amounts as they stand become the reference point.
    void setzeBezugspunkt()
    {
        m_bezug = Werte;
        m_bezugEingelesen = eingelesen;
    }
    // The selected slot, 1..46: where the entry field books.
    [[nodiscard]] int Zeiger() const { return m_Zeiger; }
    void waehleSlot(int slot) { m_Zeiger = slot; }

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

    // What a value row, a total's row or a caption shows: no text (a row
    // not there, a caption's mark alone), an empty text, or an amount.
    struct Gezeigt
    {
        enum class Art { Nichts, Leer, Wert };
        Art art = Art::Nichts;
        Betrag wert;
        bool operator==(const Gezeigt &) const = default;
    };
    // The amounts' texts and captions, in the order a computation gives them:
    // the slots' value rows (slot - 1), then these.
    enum Ziel : int { ZielTrend = LetzterSlot, ZielSumme, ZielSummeA, ZielSummeE, ZielFehler, AnzahlZiele };
    using Anzeigewerte = std::array<Gezeigt, AnzahlZiele>;

    // Everything a booking changes: the amounts, the totals and what each
    // text shows. Setting it back shows exactly the sheet it was taken of.
    struct Aufnahme
    {
        Slotwerte Werte;
        Betrag TrendWert, SummeKonten, SummeVormonat, FehlerWert, SummeAusgaben, SummeEinnahmen;
        qsizetype eingelesen = 0;
        Anzeigewerte gezeigt;
        bool operator==(const Aufnahme &) const = default;
    };
    [[nodiscard]] Aufnahme nimm() const;
    void setze(const Aufnahme &aufnahme);

    // The display text of an amount in a value list.
    [[nodiscard]] static QString werttext(Betrag b) { return FuelleLinks(Anzeigetext(b), Breite); }

    // --- what the sheet shows ---
    // The rows of a list, as shown.
    [[nodiscard]] const QStringList &zeilen(Blattliste liste) const { return m_zeilen.at(size_t(liste)); }
    // Row `zeile` of a list; raises ListenIndexFehler(zeile) where there is none.
    [[nodiscard]] const QString &zeile(Blattliste liste, int zeile) const;
    // A caption as shown.
    [[nodiscard]] const QString &text(Beschriftung beschriftung) const { return m_texte.at(size_t(beschriftung)); }
    // What the value row of a slot shows.
    [[nodiscard]] Gezeigt gezeigt(int slot) const { return m_gezeigt.at(size_t(zielVon(slot))); }
    // The name of a slot's row without the blanks that fill it; empty where
    // the sheet has no names.
    [[nodiscard]] QString name(int slot) const;
    // The names of a column's rows, each as its row shows it (filled to
    // NamensBreite by whoever gives them).
    void zeigeNamen(const QStringList &ausgaben, const QStringList &einnahmen, const QStringList &konten);
    // No names and no value rows; each total's single row empty.
    void leereAnzeige();
    // A caption shows its mark alone ("Trend:"), or nothing at all.
    void zeigeMarke(Beschriftung beschriftung);
    void leereBeschriftung(Beschriftung beschriftung);

private:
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
    [[nodiscard]] static constexpr int zielVon(int slot) { return slot - 1; }

    // The steps of Berechne, in their order, on numbers only.
    void durchlauf(Anzeige &anzeige, int &laeufe);
    void schreibeWerttexte(Anzeige &anzeige) const;
    void summiereKonten(Anzeige &anzeige);
    void bildeTrend(Anzeige &anzeige);
    void summiereSpalten(Anzeige &anzeige);
    void bildeFehler(Anzeige &anzeige);
    void korrigiere(Anzeige &anzeige, int &laeufe);
    // Writes the texts whose value is set and whose text differs from what
    // is shown.
    void zeige(const Anzeige &anzeige);
    void zeigeText(int ziel, Betrag wert);
    // A target shows what `gezeigt` says.
    void zeigeZiel(int ziel, const Gezeigt &gezeigt);
    // Row `zeile` of `liste` (one past its last: a new row) or a caption reads `text`.
    void schreibeZeile(Blattliste liste, int zeile, const QString &text);
    void schreibeText(Beschriftung beschriftung, const QString &text);
    void kuerze(Blattliste liste, int anzahl);

    BlattUmgebung &m_umgebung;
    // The rows of every list and the captions, as shown; what each amount's
    // text and caption shows.
    std::array<QStringList, 8> m_zeilen{};
    std::array<QString, 3> m_texte{QStringLiteral("Trend:"), QStringLiteral("Summe:"), QStringLiteral("Fehler:")};
    Anzeigewerte m_gezeigt{};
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
static_assert(Blatt::kategorieVonSlot(Blatt::ausgabeSlot(1)) == 0
              && Blatt::kategorieVonSlot(Blatt::einnahmeSlot(1)) == Blatt::AnzahlAusgaben
              && Blatt::slotVonKategorie(Blatt::AnzahlKategorien - 1) == Blatt::ErstesKonto - 1);
