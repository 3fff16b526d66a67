// Recovery copies of unsaved entries: while a sheet holds entries that are not
// saved, a copy of its 46 amounts is kept in the user's state folder, so that a
// crash, a killed process or a power cut loses none of them.
#pragma once

#include "ledger/blatt.h"

#include <QDateTime>
#include <QString>
#include <optional>

class Wiederherstellung
{
public:
    // The 46 amounts of a month in a folder, and when they were kept.
    struct Kopie
    {
        QDateTime zeit;
        Nummerierte<1, Blatt::LetzterSlot> werte;
    };

    // $XDG_STATE_HOME/budgetlotsenbuch, by default ~/.local/state/budgetlotsenbuch.
    [[nodiscard]] static QString StandardOrdner();

    // Copies are kept in `ordner` (StandardOrdner() when empty).
    explicit Wiederherstellung(QString ordner = {});

    // Keeps the amounts of the month `stamm` of the month folder `monatsordner`,
    // replacing its earlier copy safely. A failure is not reported: the entries
    // are still in the window.
    void Schreibe(const QString &monatsordner, const QString &stamm, const Nummerierte<1, Blatt::LetzterSlot> &werte,
                  const QDateTime &zeit = QDateTime::currentDateTime()) const;
    // The copy of that month, if there is one that reads whole; a damaged or
    // foreign file counts as none.
    [[nodiscard]] std::optional<Kopie> Lies(const QString &monatsordner, const QString &stamm) const;
    // Removes the copy of that month.
    void Entferne(const QString &monatsordner, const QString &stamm) const;

    // The file of that month's copy.
    [[nodiscard]] QString Datei(const QString &monatsordner, const QString &stamm) const;

private:
    QString m_ordner;
};
