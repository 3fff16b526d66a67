/*
 * Prints lists of text lines in a fixed-pitch font on the system's default printer, either over as
 * many pages as they need or shrunk onto one. Each job and the change to landscape fetch the
 * printer through drucker(), which raises DruckerFehler when there is none or it is not valid. An
 * orientation set before a job also holds for the jobs after it.
 */
#include "drucker.h"

#include "base/fehler.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

Drucker::Drucker() = default;
Drucker::~Drucker() = default;

bool Drucker::vorhanden() const { return !QPrinterInfo::defaultPrinter().isNull(); }

QPrinter &Drucker::drucker()
{
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (standard.isNull())
        throw DruckerFehler(Meldung::keinStandardDrucker());
    // The default printer can change while the program runs. A new object is then made for it and
    // takes over the old one's orientation, so an earlier setzeQuerformat is not lost.
    if (!m_drucker || m_drucker->printerName() != standard.printerName()) {
        const auto ausrichtung = m_drucker ? m_drucker->pageLayout().orientation() : QPageLayout::Portrait;
        m_drucker = std::make_unique<QPrinter>(standard, QPrinter::HighResolution);
        m_drucker->setPageOrientation(ausrichtung);
    }
    if (!m_drucker->isValid())
        throw DruckerFehler(Meldung::druckerNichtVerfuegbar());
    return *m_drucker;
}

void Drucker::setzeQuerformat()
{
    if (!drucker().setPageOrientation(QPageLayout::Landscape))
        throw DruckerFehler(Meldung::druckerNichtVerfuegbar());
}

void Drucker::druckeAufEinerSeite(const QStringList &zeilen, const QString &titel)
{
    QPrinter &p = drucker();
    p.setDocName(titel);
    p.setFullPage(false);
    QPainter maler;
    if (!maler.begin(&p))
        throw DruckerFehler(Meldung::druckerNichtVerfuegbar());
    const QRect flaeche = maler.viewport();
    int zeichen = 1;
    for (const QString &z : zeilen)
        zeichen = std::max(zeichen, int(z.size()));
    // A fixed-pitch character is about six tenths as wide as its pixel size.
    QFont schrift(QStringLiteral("Courier New"));
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setFixedPitch(true);
    // The smaller of two sizes wins: 80 characters on a width of 4810 pixels allow 48100 / 481 =
    // 100, 49 lines on a height of 7000 allow 7000 / 50 = 140, so 100 is taken. The result is at
    // least 4.
    schrift.setPixelSize(
        std::max(4, std::min(flaeche.width() * 10 / (zeichen * 6 + 1), flaeche.height() / int(zeilen.size() + 1))));
    maler.setFont(QFont(schrift, &p));
    const int hoehe = maler.fontMetrics().lineSpacing();
    for (int i = 0; i < zeilen.size(); ++i)
        maler.drawText(0, (i + 1) * hoehe, zeilen.at(i));
    if (!maler.end())
        throw DruckerFehler(Meldung::druckerNichtVerfuegbar());
}

void Drucker::drucke(const QStringList &zeilen, const QString &titel)
{
    QPrinter &p = drucker();
    p.setDocName(titel);
    p.setFullPage(false); // the painter's origin is the printable area's top-left corner

    QPainter maler;
    if (!maler.begin(&p))
        throw DruckerFehler(Meldung::druckerNichtVerfuegbar());
    QFont schrift(QStringLiteral("Courier New"));
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setFixedPitch(true);
    schrift.setPointSize(10);
    maler.setFont(QFont(schrift, &p));
    const QFontMetricsF metrik(maler.font(), &p);
    const qreal hoehe = maler.viewport().height();
    qreal y = 0;
    for (const QString &zeile : zeilen) {
        // Without the test for y > 0, a page lower than one line would start new pages before
        // anything is drawn.
        if (y + metrik.height() > hoehe && y > 0) {
            p.newPage();
            y = 0;
        }
        maler.drawText(QPointF(0, y + metrik.ascent()), zeile);
        y += metrik.lineSpacing();
    }
    if (!maler.end())
        throw DruckerFehler(Meldung::druckerNichtVerfuegbar());
}
