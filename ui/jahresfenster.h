// The year overview window: the month files of one year as a table (the 46
// slots, the sums and the trend by month, with the year's sum and average),
// a chart of income, expenses and the account total, CSV export and printing.
// Built into a plugin of its own, loaded when it is first opened.
#pragma once

#include "report/jahresuebersicht.h"
#include "ui/jahresfenster_schnittstelle.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;
class QChartView;

class Jahresfenster : public QWidget
{
    Q_OBJECT
public:
    Jahresfenster(int jahr, QString namensdatei, Jahresdienste dienste);

    // Reads the year again and shows it.
    void zeigeJahr(int jahr);

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    // Every column as wide as its widest text, the months one width; where
    // the table has room beyond, the months share it.
    void verteileSpalten();

    void speichereCsv();
    void speicherePdf();
    void drucke();
    void zeichneDiagramm();

    // Connects a button to a handler that runs inside the program's error net.
    void verbinde(QPushButton *knopf, void (Jahresfenster::*handler)());

    QString m_namensdatei;
    Jahresdienste m_dienste;
    Jahrestabelle m_tabelle;
    QLabel *m_jahr;
    QTableWidget *m_zellen;
    QChartView *m_diagramm;
};
