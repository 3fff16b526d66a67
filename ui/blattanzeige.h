// Where the main window paints what the sheet shows: its eight lists in the
// list boxes, its three captions in the labels, and what each row says to
// screen readers beside its text (an account's name, the correction's mark,
// where a missing names file was looked for).
#pragma once

#include "ledger/blatt.h"
#include "ui/qtlisten.h"

class Korrekturmarke;
class Monatsbuch;
class QListWidget;
class QListWidgetItem;
namespace Ui {
class Form1;
}

class Blattanzeige
{
public:
    explicit Blattanzeige(const Ui::Form1 &ui);

    // What the rows say beyond their text, once the open month exists: the
    // accounts' names of `buch`'s sheet, the mark of `korrektur` on the
    // expenses' amounts, the names file of `buch` on a name row that stands
    // for a missing one.
    void beschreibeFuer(const Monatsbuch &buch, Korrekturmarke &korrektur);

    // The sheet's changes, painted (BlattUmgebung).
    void zeileGeaendert(Blattliste liste, int zeile, const QString &text) { this->liste(liste).schreibe(zeile, text); }
    void listeGekuerzt(Blattliste liste, int anzahl);
    void beschriftungGeaendert(Beschriftung beschriftung, const QString &text);

private:
    [[nodiscard]] ListBoxListe &liste(Blattliste liste);

    // In the order of Blattliste and Beschriftung.
    ListBoxListe m_AusNamen, m_AusWerte, m_EinNamen, m_EinWerte, m_KontoNamen, m_KontoWerte;
    ListBoxListe m_summe_a, m_summe_e;
    LabelText m_Trend, m_Summe, m_Fehler;
    // The accounts' amounts, which name their accounts to screen readers.
    QListWidget *m_kontowerte;
};
