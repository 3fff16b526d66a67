// The rules window: the household's rules file umsatzregeln.txt as a table
// of its rules in file order, edited cell by cell (lists for field,
// comparison and target, a line for the text; a line that cannot be read as
// its raw text), added, removed, moved, tested against a bank's entries and
// saved. Every line the window does not edit stays as the user wrote it.
#pragma once

#include "bank/regeldatei.h"
#include "base/zeilendatei.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

// The rules of a Regeldatei as a table: one row per rule line, the columns
// Feld, Vergleich, Text, Ziel. Display shows a target by its category's name
// as Zielanzeige gives it ("A7 Lebensmittel", "A16 Geschenke (Ausgabe)",
// "Umbuchung auf Konto 2"); Edit holds the file's words
// ("Gegenseite", "enthält", "A7"), and setData takes them. A line that
// cannot be read shows its error and its text in the first column, whose
// Edit is the line's raw text. The vertical header names each rule's line.
class Regelmodell : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Spalte { Feld, Vergleich, Text, Ziel, AnzahlSpalten };

    // `fenster` is where an edit's error is shown.
    Regelmodell(Regeldatei datei, QStringList kategorien, QWidget *fenster);

    [[nodiscard]] const Regeldatei &datei() const { return m_datei; }
    [[nodiscard]] bool gueltig(int zeile) const;
    // A target as the table shows it.
    [[nodiscard]] QString zielname(Umsatzziel ziel) const;

    [[nodiscard]] int rowCount(const QModelIndex &eltern = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &eltern = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int rolle) const override;
    [[nodiscard]] QVariant headerData(int abschnitt, Qt::Orientation richtung, int rolle) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &wert, int rolle = Qt::EditRole) override;

    // The edits of Regeldatei, told to the views; rows are rules.
    int fuegeHinzu(const QString &zeile, int nachZeile);
    void entferne(int zeile);
    int verschiebe(int zeile, int richtung);

signals:
    // The document was edited.
    void geaendert();

private:
    // Runs an edit and tells the views that every row may have changed
    // (an edit renumbers the lines after it).
    void bearbeite(const std::function<void()> &bearbeitung);

    Regeldatei m_datei;
    QStringList m_kategorien;
    QWidget *m_fenster;
};

class Regelfenster : public QDialog
{
    Q_OBJECT
public:
    // The rules file at `pfad` (none there: no rules yet), tested against
    // `umsaetze`; `kategorien` are the 40 category names, expenses 1..20
    // then income 1..20; `vorgemerkt`, the rules ticked to remember in an
    // open preview, shown apart as not yet saved and testing first. Raises
    // Umsatzfehler when the file exists but cannot be read.
    Regelfenster(QString pfad, QList<Umsatz> umsaetze, QStringList kategorien, QWidget *eltern = nullptr,
                 QList<Merkregel> vorgemerkt = {});

    [[nodiscard]] const Regeldatei &datei() const { return m_modell->datei(); }
    [[nodiscard]] bool geaendert() const { return m_geaendert; }

    // The question before unsaved changes are dropped.
    static constexpr auto VerwerfenFrage = "Die Regeln wurden geändert! Änderungen verwerfen?";

signals:
    // The rules file was saved.
    void gespeichert();

public slots:
    // Closes; with unsaved changes only when the user drops them.
    void reject() override;

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void sicher(const std::function<void()> &handler);
    // The selected rule's row; -1 (and a hint) when none is selected.
    [[nodiscard]] int gewaehlteZeile(bool hinweisen);
    void waehle(int zeile, int spalte);
    void hinzufuegen();
    void entfernen();
    void verschieben(int richtung);
    void testen();
    void speichern();
    void setzeGeaendert(bool geaendert);
    // Lines that cannot be read span the row.
    void zeigeSpannen();

    QString m_pfad;
    QList<Umsatz> m_umsaetze;
    QList<Merkregel> m_vorgemerkt;
    Regelmodell *m_modell;
    bool m_geaendert = false;
    // The file as this window last read or wrote it: a change after that is another's.
    Zeilendatei::Stand m_stand;

    QTableView *m_tabelle;
    QLabel *m_testergebnis;
    QTableWidget *m_treffer;
};
