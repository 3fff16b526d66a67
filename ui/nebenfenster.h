// The main window's further windows, opened from its context menu, its keys
// or a dropped file: a bank's file taken in through its preview, the entries
// taken, the rules, the year overview, the plan, the fixed costs and help. They close with the
// main window; the plan and rules windows ask first where they hold changes.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class Drucker;
class Einlesefenster;
class Festkostenfenster;
class Hilfefenster;
class Monatsbuch;
class Planhinweise;
class QDragEnterEvent;
class QDropEvent;
class QTableView;
class QWidget;
struct Merkregel;
struct Umsatz;

class Nebenfenster : public QObject
{
    Q_OBJECT

public:
    // Windows over `hauptfenster` for the open month `buch`; the year
    // overview prints on `drucker`, a saved plan renews `planhinweise`.
    Nebenfenster(QWidget *hauptfenster, Monatsbuch &buch, Drucker &drucker, Planhinweise *planhinweise);
    ~Nebenfenster() override;

    // A bank's file chosen, or `dateien` dropped: their preview, whose
    // Übernehmen books them. Where the month cannot take them, says what to do first.
    void kontoauszugEinlesen();
    void liesEin(const QStringList &dateien);
    // A drag of local files over the main window is taken; dropped, they
    // are read once the drop has ended (the file manager waits for no box).
    static void nimmAn(QDragEnterEvent *e);
    void lassFallen(QDropEvent *e);
    // The open month's bank entries, filtered to the selected row's category.
    void eingeleseneUmsaetze();
    // The rules that assign the bank's entries, tested against the month's entries.
    void zuordnungsregeln();
    // The year overview and the plan of the period's year; help.
    void jahresuebersicht();
    void planOeffnen();
    // The fixed costs of the folder's journals, read afresh; one window.
    void festeKosten();
    void hilfe();

    // Closes the plan and rules windows, each asking where it holds unsaved
    // changes; false when one stays open.
    [[nodiscard]] bool schliesseMitFrage();
    // Closes the year overviews, the fixed costs and help, which hold nothing to save.
    void schliesseUebrige();
    // Closes every window of the program but `hauptfenster`, each asking
    // where it holds unsaved changes; false when one stays open.
    [[nodiscard]] static bool schliesseAlleAusser(const QWidget *hauptfenster);
    // Esc and Ctrl+W close `fenster` (a dialog is rejected, asking as its
    // Abbrechen would), once no control in it has taken the key: Esc still
    // ends the editing of a cell, a list's popup or a box's choice first.
    static void schliesstMitTasten(QWidget *fenster);
    // Each column of `tabelle` as wide as its header and its widest cell
    // (the first thousand rows measured); the columns of `begrenzt` no wider than
    // `grenze`: their cells carry the full text in their tooltips. The room
    // the window has beyond goes to the column `dehnbar`, if one is named;
    // columns wider than the window scroll.
    static void passeSpaltenAn(QTableView *tabelle, const QList<int> &begrenzt = {}, int grenze = 0, int dehnbar = -1);

private:
    [[nodiscard]] bool kannEinlesen();
    void zeigeVorschau(const QStringList &dateien);
    // `vorgemerkt`: the rules ticked in the preview `eltern`, shown as not yet saved.
    void zeigeRegeln(QWidget *eltern, const QList<Umsatz> &umsaetze, const QList<Merkregel> &vorgemerkt);

    QWidget *m_haupt;
    Monatsbuch &m_buch;
    Drucker &m_drucker;
    Planhinweise *m_planhinweise;
    QList<QPointer<QWidget>> m_jahresfenster;
    QList<QPointer<QWidget>> m_planfenster;
    QList<QPointer<QWidget>> m_regelfenster;
    QPointer<Hilfefenster> m_hilfe;
    QPointer<Festkostenfenster> m_festkosten;
    QPointer<Einlesefenster> m_vorschau;
};
