// The entries taken into a month, as its journal keeps them: every entry with
// its target and the reason for it, shown all or those of one target, with
// their number and sum. A target shows as Zielanzeige gives it, so that a
// name two categories share, or one reading "Umbuchung", says its side.
#pragma once

#include "bank/einlesung.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QSortFilterProxyModel;
class QTableView;

class Umsatzfenster : public QDialog
{
    Q_OBJECT
public:
    // The entries `zeilen`, their targets shown as Zielanzeige gives them
    // with the 40 category names `kategorien`, which offers them all after
    // "Alle Umsätze", and "Umbuchung", "ignorieren", "nicht zugeordnet";
    // `filter`: the target shown first in that form, empty for all.
    Umsatzfenster(QList<Journalzeile> zeilen, const QStringList &kategorien, const QString &filter,
                  QWidget *eltern = nullptr);

    // The target shown, empty for all.
    [[nodiscard]] QString filter() const;
    void setzeFilter(const QString &filter);

private:
    void filtere();

    QList<Journalzeile> m_zeilen;
    QComboBox *m_filter;
    QSortFilterProxyModel *m_sicht;
    QTableView *m_tabelle;
    QLabel *m_anzahl;
};
