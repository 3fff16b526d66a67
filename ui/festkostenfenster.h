// The window "Feste Kosten": the household's fixed costs found in every
// journal of the month folder, grouped by category with each group's sums per
// month and year and the sum of the costs, printed, or saved as PDF or CSV.
#pragma once

#include "bank/festkosten.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QTreeWidget;

class Festkostenfenster : public QWidget
{
    Q_OBJECT
public:
    // The category names come from the names file at `namensdatei`; nothing
    // is read before liesNeu.
    explicit Festkostenfenster(QString namensdatei, QWidget *eltern = nullptr);

    // Reads the journals of the current directory again and shows their
    // fixed costs; raises what FestkostenImOrdner raises, the list left empty.
    void liesNeu();

    [[nodiscard]] const Festkosten &festkosten() const { return m_festkosten; }
    [[nodiscard]] const QStringList &kategorien() const { return m_kategorien; }

private:
    // Runs a handler; an error it raises is shown in the error box.
    void sicher(const std::function<void()> &handler);
    void zeige();
    void drucke();
    void speichereCsv();
    void speicherePdf();

    QString m_namensdatei;
    QStringList m_kategorien;
    Festkosten m_festkosten;
    QTreeWidget *m_baum;
    QLabel *m_hinweis;
};
