// The plan window: the plan of one year as a table of the 40 categories by
// "jeden Monat" and the twelve months, typed into, filled from last year or
// the average, saved as JJJJ.plan; and on a second page plan and actual of a
// month, printed in landscape or saved as CSV.
#pragma once

#include "bank/prognose.h"
#include "base/zeilendatei.h"
#include "report/planvergleich.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

class Planfenster : public QWidget
{
    Q_OBJECT
public:
    // The plan of `jahr`, its comparison for `monat`; the names come from
    // the names file at `namensdatei`. Raises DateiFehler when the plan file
    // exists but cannot be read.
    Planfenster(int jahr, int monat, QString namensdatei, QWidget *eltern = nullptr);

    [[nodiscard]] int jahr() const { return m_jahr; }
    [[nodiscard]] const Plan &plan() const { return m_plan; }
    [[nodiscard]] bool geaendert() const { return m_geaendert; }
    [[nodiscard]] const Planvergleich &vergleich() const { return m_vergleich; }
    // The forecast shown beside the plan: the open month's, when it is shown and has entries of the bank.
    [[nodiscard]] const std::optional<Monatsprognose> &prognose() const { return m_prognose; }

    // The question before unsaved changes are dropped.
    static constexpr auto VerwerfenFrage = "Der Plan wurde geändert! Änderungen verwerfen?";

signals:
    // The plan of `jahr` was saved.
    void gespeichert(int jahr);

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    // Runs a handler; an error it raises is shown in the error box.
    void sicher(const std::function<void()> &handler);

    void zeigePlan();
    void zeigeZeile(int slot);
    void zelleGeaendert(QTableWidgetItem *item);
    void leereAuswahl();
    void uebernimm(const Plan &gefuellt);
    void fuelleAusVorjahr();
    void fuelleAusDurchschnitt();
    void kopiereMonat();
    void uebernimmFehlerzeilen();
    void speichere();
    void zeigeVergleich();
    // For the open month, its forecast beside the plan and a sentence on it
    // (or on why there is none) among `hinweise`; other months leave the column empty.
    void zeigePrognose(int monat, QStringList &hinweise);
    // The comparison computed afresh and shown, for one request to print or save it.
    const Planvergleich &neuerVergleich();
    void druckeVergleich(const Planvergleich &v);
    void speichereCsv(const Planvergleich &v);
    // The comparison as PDF, A4 landscape, as it prints.
    void speicherePdf(const Planvergleich &v);
    void setzeGeaendert(bool geaendert);
    void pruefeSpeichern();

    int m_jahr;
    // The month open in the main window when this window was opened: the one with a forecast.
    int m_offenerMonat;
    QString m_namensdatei;
    Plan m_plan;
    Planvergleich m_vergleich;
    std::optional<Monatsprognose> m_prognose; // of the month shown, where it is the open one
    bool m_geaendert = false;
    // The plan file as this window last read or wrote it: a change after
    // that is another's.
    Zeilendatei::Stand m_stand;
    // Set while the program fills the table, which is no typing.
    bool m_fuellt = false;

    QTabWidget *m_seiten = nullptr;
    QTableWidget *m_tabelle;
    QTableWidget *m_vergleichstabelle;
    QComboBox *m_monat;
    QLabel *m_fehlerText;
    QPlainTextEdit *m_fehlerzeilen;
    QPushButton *m_uebernehmen;
    QPushButton *m_speichern;
    QLabel *m_vergleichHinweis = nullptr;
};
