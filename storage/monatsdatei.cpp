#include "monatsdatei.h"

#include "platform/zeilendatei.h"

#include <QFileInfo>

QString Monatsdateiname(const QString &stamm) { return stamm + QStringLiteral(".kbl"); }

bool MonatsdateiVorhanden(const QString &stamm) { return QFileInfo(Monatsdateiname(stamm)).isFile(); }

void BaueMonatsdatei(Blatt &blatt, Kontobeschriftung stil)
{
    const Fensterlisten &l = blatt.listen();
    l.datei.leere();
    l.datei.haengeAn(QStringLiteral("Ausgaben"));
    for (int slot = 1; slot <= 20; ++slot)
        l.datei.haengeAn(Dateitext(blatt.Werte[slot]));
    l.datei.haengeAn(QStringLiteral("Einnahmen"));
    for (int slot = 21; slot <= 40; ++slot)
        l.datei.haengeAn(Dateitext(blatt.Werte[slot]));
    for (int k = 1; k <= 6; ++k) {
        l.datei.haengeAn(stil == Kontobeschriftung::EigenerMonat
                             ? QStringLiteral("Konto") + QString::number(k)
                             : QStringLiteral("Konto: ") + l.KontoNamen.lies(k - 1));
        l.datei.haengeAn(Dateitext(blatt.Werte[40 + k]));
    }
}

void SpeichereMonatsdatei(Blatt &blatt, const QString &stamm)
{
    Zeilendatei::speichere(blatt.listen().datei.alle(), Monatsdateiname(stamm));
}

void SchreibeMonatsdatei(Blatt &blatt, const QString &stamm, Kontobeschriftung stil)
{
    BaueMonatsdatei(blatt, stil);
    SpeichereMonatsdatei(blatt, stamm);
}

namespace {
void ladeInPuffer(StringListe &datei, const QString &stamm)
{
    const QStringList zeilen = Zeilendatei::lade(Monatsdateiname(stamm));
    datei.leere();
    for (const QString &zeile : zeilen)
        datei.haengeAn(zeile);
}
} // namespace

void LeseMonatsdatei(Blatt &blatt, const QString &Stamm)
{
    ladeInPuffer(blatt.listen().datei, Stamm);
    UebernimmMonatAusPuffer(blatt);
}

void LeseVormonat(Blatt &blatt, const QString &StammVormonat)
{
    ladeInPuffer(blatt.listen().datei, StammVormonat);
    UebernimmVormonatAusPuffer(blatt);
}

void UebernimmMonatAusPuffer(Blatt &blatt)
{
    const StringListe &datei = blatt.listen().datei;
    for (int index = 1; index <= 20; ++index)
        blatt.Werte[index] = LeseBetrag(datei.lies(index));
    for (int index = 22; index <= 41; ++index)
        blatt.Werte[index - 1] = LeseBetrag(datei.lies(index));
    for (int k = 1; k <= 6; ++k)
        blatt.Werte[40 + k] = LeseBetrag(datei.lies(41 + 2 * k));
}

void UebernimmVormonatAusPuffer(Blatt &blatt)
{
    const StringListe &datei = blatt.listen().datei;
    for (int k = 1; k <= 6; ++k)
        blatt.KontoVormonat[k] = LeseBetrag(datei.lies(41 + 2 * k));
}
