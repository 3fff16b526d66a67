/*
 * Both functions first get a file name from Meldungen::speichernUnter, then pass it with the
 * content to a writer; an empty name ends them there. The PDF is formed only once a name is
 * chosen, while the CSV arrives ready made.
 */
#include "speichernunter.h"

#include "base/zeilendatei.h"
#include "ui/meldungen.h"
#include "ui/pdfdatei.h"

void SpeichereAlsPdf(QWidget *eigner, const QStringList &zeilen, const QString &titel, const QString &vorschlag)
{
    const QString name = Meldungen::speichernUnter(eigner, QStringLiteral("Als PDF speichern"), vorschlag,
                                                   QStringLiteral("PDF (*.pdf)"));
    if (!name.isEmpty())
        PdfDatei::schreibe(name, PdfDatei::ausZeilen(zeilen, titel));
}

void SpeichereAlsCsv(QWidget *eigner, const QByteArray &csv, const QString &vorschlag)
{
    const QString name = Meldungen::speichernUnter(eigner, QStringLiteral("Als CSV speichern"), vorschlag,
                                                   QStringLiteral("CSV (*.csv)"));
    if (!name.isEmpty())
        Zeilendatei::schreibeSicher(name, csv, QString());
}
