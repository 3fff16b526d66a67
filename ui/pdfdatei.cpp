/*
 * Turns a report into the bytes of a PDF in memory and leaves the writing to a separate step. Both
 * makers share the page setup of richteEin and print into a buffer over a byte array. For plain
 * lines the font size is searched first and the lines are then placed page by page, while a
 * formatted document does its own layout.
 */
#include "pdfdatei.h"

#include "base/fehler.h"
#include "base/titel.h"
#include "base/zeilendatei.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>

namespace {
constexpr int k_aufloesung = 300;         // dots per inch of the page's coordinates
constexpr qreal k_groessteSchrift = 10;   // points, as the printer prints
constexpr qreal k_kleinsteGanzeSeite = 8; // points: smaller only to fit across
constexpr qreal k_kleinsteSchrift = 4;

// A4 landscape pages with margins of 10 mm.
void richteEin(QPdfWriter &schreiber, const QString &titel)
{
    schreiber.setResolution(k_aufloesung);
    schreiber.setTitle(titel);
    schreiber.setCreator(QLatin1String(ProgrammTitel));
    schreiber.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                        QPageLayout::Millimeter));
}

QFont festeSchrift()
{
    QFont schrift(QStringLiteral("Courier New"));
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setFixedPitch(true);
    return schrift;
}
} // namespace

namespace PdfDatei {

QByteArray ausZeilen(const QStringList &zeilen, const QString &titel)
{
    QByteArray pdf;
    QBuffer puffer(&pdf);
    puffer.open(QIODevice::WriteOnly);
    {
        // The inner block ends the painter and the writer before `pdf` is returned, as the writer
        // completes the document when it is destroyed.
        QPdfWriter schreiber(&puffer);
        richteEin(schreiber, titel);
        QPainter maler;
        if (!maler.begin(&schreiber))
            throw DateiFehler(Meldung::streamWriteFehler());
        const QRectF flaeche = maler.viewport();

        // The largest size up to 10 points at which the longest line fits
        // across and, down to 8 points, all lines fit down; lines beyond
        // those go on to further pages.
        QFont schrift = festeSchrift();
        // At least one character, so that an empty list still has a width to measure.
        qsizetype zeichen = 1;
        for (const QString &z : zeilen)
            zeichen = std::max(zeichen, z.size());
        const auto passt = [&](qreal punkte) {
            schrift.setPointSizeF(punkte);
            const QFontMetricsF metrik(schrift, &schreiber);
            const bool quer = metrik.horizontalAdvance(QString(zeichen, u'M')) <= flaeche.width();
            const bool hoch = metrik.lineSpacing() * qreal(zeilen.size()) <= flaeche.height();
            // From 8 points down only the width counts: 100 lines too tall at 8 points stay at 8
            // and run on to further pages, unless the longest line is too wide.
            return quer && (hoch || punkte <= k_kleinsteGanzeSeite);
        };
        qreal punkte = k_groessteSchrift;
        while (punkte > k_kleinsteSchrift && !passt(punkte))
            punkte -= 0.25;
        // The loop stops at 4 points without calling passt, so the font still has the size tried
        // before, 4.25.
        schrift.setPointSizeF(punkte);
        maler.setFont(schrift);
        const QFontMetricsF metrik(maler.font(), &schreiber);
        qreal y = 0;
        for (const QString &zeile : zeilen) {
            // The test for y > 0 keeps a line taller than the page from starting one empty page
            // after another.
            if (y + metrik.height() > flaeche.height() && y > 0) {
                schreiber.newPage();
                y = 0;
            }
            // drawText takes the baseline, hence the ascent added to the line's top.
            maler.drawText(QPointF(0, y + metrik.ascent()), zeile);
            y += metrik.lineSpacing();
        }
        if (!maler.end())
            throw DateiFehler(Meldung::streamWriteFehler());
    }
    return pdf;
}

QByteArray ausDokument(const QTextDocument &dokument, const QString &titel)
{
    QByteArray pdf;
    QBuffer puffer(&pdf);
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter schreiber(&puffer);
        richteEin(schreiber, titel);
        dokument.print(&schreiber);
    }
    return pdf;
}

void schreibe(const QString &pfad, const QByteArray &pdf) { Zeilendatei::schreibeSicher(pfad, pdf, QString()); }

QString vorschlag(const QString &stamm) { return stamm + QStringLiteral(".pdf"); }

} // namespace PdfDatei
