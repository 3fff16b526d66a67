// The preview of a bank statement taken into the open month: every entry with
// its target and the reason for it, targets chosen by hand, rules to remember,
// what each category receives, and the closing balances offered for the
// household's accounts. Nothing is booked until "Übernehmen".
#pragma once

#include "bank/einlesung.h"
#include "bank/prognose.h"
#include "ledger/blatt.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDialog>
#include <QList>
#include <QStringList>

class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;
class QVBoxLayout;

// The entries of an Einlesung as a table: one row per entry, the target
// editable (its number among zuordnungen()), the rule to remember checkable.
// The longest text of an entry a table shows, in characters: wider than any
// screen's column.
inline constexpr qsizetype Anzeigelaenge = 300;
// A text of an entry as a table shows it: on one line (Einzeilig), at most
// `laenge` characters, a longer one ending in "…". Formed once per entry,
// so that a repaint lays out no more than what fits.
[[nodiscard]] QString Anzeigezeile(const QString &text, qsizetype laenge = Anzeigelaenge);

class Einlesemodell : public QAbstractTableModel
{
    Q_OBJECT
public:
    static constexpr int SpalteDatum = 0;
    static constexpr int SpalteBetrag = 1;
    static constexpr int SpalteGegenseite = 2;
    static constexpr int SpalteZweck = 3;
    static constexpr int SpalteZuordnung = 4;
    static constexpr int SpalteGrund = 5;
    static constexpr int SpalteMerken = 6;
    static constexpr int Spalten = 7;

    // The choices after the 40 categories: a transfer (its account kept),
    // "ignorieren", and a transfer to own account 1..6 (WahlKonto + n - 1).
    static constexpr int WahlUmbuchung = Blatt::AnzahlKategorien;
    static constexpr int WahlIgnorieren = WahlUmbuchung + 1;
    static constexpr int WahlKonto = WahlIgnorieren + 1;

    // `kategorien`: the names of expenses 1..20, then income 1..20;
    // `kontonamen`: the 6 accounts', without the blanks that fill them.
    Einlesemodell(Einlesung einlesung, const QStringList &kategorien, const QStringList &kontonamen = {},
                  QObject *eltern = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &eltern = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &eltern = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int rolle = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int abschnitt, Qt::Orientation richtung,
                                      int rolle = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Zuordnung, Qt::EditRole: the number of a choice among zuordnungen(), or
    // its text; Regel merken, Qt::CheckStateRole, and, where the rule is
    // ticked, Qt::EditRole: the rule's text.
    bool setData(const QModelIndex &index, const QVariant &wert, int rolle = Qt::EditRole) override;

    [[nodiscard]] const Einlesung &einlesung() const { return m_einlesung; }
    // What a target can be, as Zielanzeige shows it: the 40 categories (a name
    // two share with its side), "Umbuchung", "ignorieren", then "Umbuchung
    // Konto 2" for each own account.
    [[nodiscard]] const QStringList &zuordnungen() const { return m_zuordnungen; }
    // Choice `wahl` as the list of targets shows it: a transfer to an own
    // account with the account's name, "Umbuchung auf Konto 3 (Sparbuch)".
    [[nodiscard]] QString listentext(int wahl) const
    {
        return wahl >= WahlKonto ? m_listentexte.value(wahl - WahlKonto) : m_zuordnungen.value(wahl);
    }
    // The number of entry i's target among zuordnungen(); -1 when it has none.
    [[nodiscard]] int wahl(int zeile) const;
    // Chooses the target of entry i by its number among zuordnungen():
    // "Umbuchung" keeps the account of a transfer, else account 0.
    void waehle(int zeile, int wahl);
    // Takes the guess of an open entry as its target, as a choice by hand;
    // false for an entry without one.
    bool nimmVorschlag(int zeile);
    // The next open entry ("nicht zugeordnet") after `von` (richtung > 0) or
    // before it (richtung < 0), from the end round to the start; -1 for none.
    [[nodiscard]] int naechsteOffene(int von, int richtung) const;
    // The entries with a target (by a rule, learned or by hand) and those
    // left open.
    [[nodiscard]] std::pair<int, int> zugeordnetUndOffen() const;
    // Assigns every entry not chosen by hand by `regeln` again.
    void wendeAn(const Umsatzregeln &regeln);
    // The colour of entries that book nothing.
    void setzeGedaempft(const QColor &farbe);
    // Whether Autokorrektur is ticked: an open entry's tip says where its
    // money goes once the balances are in.
    void setzeAutokorrektur(bool an);

signals:
    // A target or a rule to remember changed.
    void geaendert();

private:
    // After a choice: every row may change, as a choice teaches the others.
    void alleGeaendert();
    [[nodiscard]] QString begruendung(int zeile) const;
    // For an open entry, what becomes of its money; empty for any other.
    [[nodiscard]] QString offenhinweis(int zeile) const;

    Einlesung m_einlesung;
    // Per entry, its counterpart and purpose as shown (Anzeigezeile).
    QList<std::pair<QString, QString>> m_anzeige;
    QStringList m_kategorien;
    QStringList m_zuordnungen;
    QStringList m_listentexte; // of the transfers to own accounts
    QColor m_gedaempft;
    bool m_autokorrektur = true;
};

class Einlesefenster : public QDialog
{
    Q_OBJECT
public:
    // `kategorien`: the 40 category names (expenses, then income); `bisher`:
    // what the sheet holds now in each of them; `kontonamen`: the 6 accounts,
    // without the blanks that fill them.
    Einlesefenster(Einlesung einlesung, QStringList kategorien, Kategoriesummen bisher, const QStringList &kontonamen,
                   QWidget *eltern = nullptr);

    // The entries with the targets chosen by hand and the rules to remember.
    [[nodiscard]] const Einlesung &einlesung() const;
    // The closing balances whose box is ticked.
    [[nodiscard]] QList<Kontoangebot> gewaehlteKontostaende() const;
    // Assigns the entries not chosen by hand by `regeln` again.
    void wendeRegelnAn(const Umsatzregeln &regeln);
    // What the sheet holds besides its categories: the accounts' balances (a
    // balance offered equal to its account's changes nothing) and whether
    // Autokorrektur is ticked (an open entry says where its money goes).
    void setzeBlatt(const Blatt::Kontowerte &konten, bool autokorrektur);
    [[nodiscard]] Einlesemodell *modell() { return m_modell; }
    // What the month's forecast learns from: `gebucht`, the entries the month
    // has taken before, and `frueher`, the earlier months. From then on the
    // preview shows the month's forecast with these entries taken: a column
    // "Prognose" beside the sums and a sentence on the totals and the own
    // accounts' balances at the month's end.
    void setzeVerlauf(QList<Journalzeile> gebucht, QList<Verlaufsmonat> frueher);
    // The forecast shown; none before setzeVerlauf or where no entry of the month has a booking day.
    [[nodiscard]] const std::optional<Monatsprognose> &prognose() const { return m_prognose; }
    // The cursor to the next open entry (F8) or the one before (Umschalt+F8).
    void springeZuOffener(int richtung);

signals:
    // "Zuordnungsregeln …" was clicked: the rules are to be edited.
    void regelnGewuenscht();

protected:
    void changeEvent(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    // The sums, the counts, why nothing is booked, the rules not read, the
    // balances offered, and whether Übernehmen would change anything.
    void zeigeSummen();
    // A box for each balance offered, made anew where the offers changed (a
    // rule ticked or saved marks an account as the household's own); a
    // box's tick is kept while its offer stays.
    void zeigeKontostaende();
    // The forecast with the entries as now assigned (the payments still
    // expected are worked out once, as the targets do not move them).
    void erstellePrognose();
    void zeigePrognose();

    QStringList m_kategorien;
    Kategoriesummen m_bisher;
    Blatt::Kontowerte m_konten;
    Einlesemodell *m_modell;
    QTableView *m_tabelle;
    QTableWidget *m_summen;
    QLabel *m_ueberblick;
    QLabel *m_nichtsZuBuchen;
    QLabel *m_regelfehler;
    QLabel *m_fremdeJournale;
    QPushButton *m_uebernehmen;
    QPushButton *m_naechsteOffene;
    QList<std::pair<Kontoangebot, QCheckBox *>> m_kontostaende;
    QStringList m_kontonamen;
    QVBoxLayout *m_kontoSpalte = nullptr;
    QList<Journalzeile> m_gebucht;
    QList<Verlaufsmonat> m_frueher;
    bool m_mitPrognose = false;
    std::optional<Festzahlungen> m_fest;
    std::optional<Monatsprognose> m_prognose;
    QLabel *m_prognosetext = nullptr;
};
