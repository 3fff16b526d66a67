// A window's report saved as a file under a name the user chooses, the
// proposal given: as an A4 landscape PDF of its printed lines, or as CSV.
// The choice goes through Meldungen, the file through the safe writer;
// nothing is written when the user cancels.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// The lines as printed, on A4 landscape pages; `titel` is the document's title.
void SpeichereAlsPdf(QWidget *eigner, const QStringList &zeilen, const QString &titel, const QString &vorschlag);
// The bytes of a CSV file as they are.
void SpeichereAlsCsv(QWidget *eigner, const QByteArray &csv, const QString &vorschlag);
