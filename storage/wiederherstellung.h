// Recovery copies of unsaved entries: while a sheet holds entries that are not
// saved, a copy of everything it shows is kept in the user's state folder, so
// that a crash, a killed process or a power cut loses none of them.
//
// Each window keeps copies of its own. A window holds a lock for as long as it
// lives (a file `<id>.fenster` locked with flock, which the system releases
// when the process ends, however it ends); its copies are named
// `<month key>.<id>.wiederherstellung`. No window replaces or removes the copy
// of a window that still runs; the copies of windows that ended are offered
// to the next window that begins or opens their month.
#pragma once

#include "ledger/blatt.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

class Wiederherstellung
{
public:
    // Everything that decides what a sheet shows, and when it was kept.
    struct Kopie
    {
        QDateTime zeit;
        Blatt::Slotwerte werte;
        // Missing in copies of the program's first format, which kept only the amounts.
        std::optional<Blatt::Kontowerte> kontoVormonat;
        std::optional<bool> autokorrektur;
        std::optional<int> zeiger;
        // The bank entries the sheet has taken, as the month's journal holds
        // them; empty in copies of the first two formats and without any.
        QByteArray eingelesen;
        // The copy's file.
        QString datei;
    };

    // $XDG_STATE_HOME/budgetlotsenbuch, by default ~/.local/state/budgetlotsenbuch.
    [[nodiscard]] static QString standardOrdner();
    // The folder of the month files, the working directory as the system
    // gives it: links resolved, and any bytes its name holds kept as they are.
    [[nodiscard]] static QByteArray arbeitsordner();

    // Copies are kept in `ordner` (standardOrdner() when empty). The folder
    // and the window's lock are made when the first copy is written.
    explicit Wiederherstellung(QString ordner = {});
    // Gives up the window's lock; its copies stay, as after a crash.
    ~Wiederherstellung();
    Wiederherstellung(const Wiederherstellung &) = delete;
    Wiederherstellung &operator=(const Wiederherstellung &) = delete;

    // Keeps this window's copy of the month `stamm` of the month folder
    // `monatsordner` (its path as the file system spells it), replacing its
    // earlier one safely. Folders are made 0700, copies 0600. Raises
    // DateiFehler when the copy cannot be written; the earlier copy stays.
    void schreibe(const QByteArray &monatsordner, const QString &stamm, const Kopie &kopie,
                  const QDateTime &zeit = QDateTime::currentDateTime());
    // Removes this window's copy of that month.
    void entferne(const QByteArray &monatsordner, const QString &stamm) const;

    // The copies of that month left by windows that no longer run, newest
    // first. Damaged, foreign or out-of-range copies are passed over.
    [[nodiscard]] std::vector<Kopie> verwaiste(const QByteArray &monatsordner, const QString &stamm) const;
    // Removes a copy that verwaiste() gave (once this window has taken its
    // entries, or the user has given them up).
    void verwirf(const Kopie &kopie) const;

    // The file of this window's copy of that month.
    [[nodiscard]] QString kopiedatei(const QByteArray &monatsordner, const QString &stamm) const;
    // Reads a copy file; none when it is damaged or not of that month.
    [[nodiscard]] static std::optional<Kopie> lies(const QString &datei, const QByteArray &monatsordner,
                                                   const QString &stamm);

private:
    // Makes the folder and takes the window's lock, once.
    void bereite();

    QString m_ordner;
    // This window's name among the copies.
    QString m_kennung;
    // The open, locked lock file; -1 before the first copy.
    int m_sperre = -1;
};
