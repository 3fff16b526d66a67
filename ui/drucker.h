// The system's default printer (through Qt's print support and CUPS).
#pragma once

#include "report/bericht.h"

#include <memory>

class QPrinter;

class Drucker : public Druckziel
{
public:
    Drucker();
    ~Drucker() override;

    [[nodiscard]] bool vorhanden() const override;
    void setzeQuerformat() override;
    // Raises "Operation auf ausgewähltem Drucker nicht verfügbar" when the
    // printer cannot be used.
    void drucke(const QStringList &zeilen, const QString &titel) override;
    void druckeAufEinerSeite(const QStringList &zeilen, const QString &titel) override;

private:
    // The printer object, made on first use; it keeps its orientation for the
    // rest of the program's run.
    QPrinter &drucker();
    std::unique_ptr<QPrinter> m_drucker;
};
