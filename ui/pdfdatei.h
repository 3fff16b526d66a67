// Saving a report as a PDF file: A4 landscape, through Qt's PDF writer, the
// same content as printed. The file is written through the safe writer, so a
// failed save leaves an earlier file of that name as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace PdfDatei {

// The lines in a fixed-pitch font (Courier New), as large as fits across and
// down an A4 landscape page but no larger than the printer's 10 points; more
// lines than fit go on to further pages. `titel` is the document's title.
[[nodiscard]] QByteArray ausZeilen(const QStringList &zeilen, const QString &titel);

// A formatted document on A4 landscape pages.
[[nodiscard]] QByteArray ausDokument(const QTextDocument &dokument, const QString &titel);

// Writes the bytes of a PDF to `pfad` through the safe writer; raises the
// writer's German errors.
void schreibe(const QString &pfad, const QByteArray &pdf);

// The file name proposed for the report of `stamm` (202611.pdf, 2026.pdf).
[[nodiscard]] QString vorschlag(const QString &stamm);

} // namespace PdfDatei
