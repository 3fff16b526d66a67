#include "monatsdatei.h"

#include "base/zeilendatei.h"

#include <QFileInfo>

QString Monatsdateiname(const QString &stamm) { return stamm + QStringLiteral(".kbl"); }

bool MonatsdateiVorhanden(const QString &stamm) { return QFileInfo(Monatsdateiname(stamm)).isFile(); }

void BaueMonatsdatei(Blatt &blatt, Kontobeschriftung stil)
{
    Fensterlisten &l = blatt.listen();
    l.datei().leere();
    QStringList zeilen;
    zeilen.reserve(MonatsdateiZeilen);
    for (int z = 0; z < MonatsdateiZeilen; ++z)
        zeilen.append(QString());
    zeilen[0] = QStringLiteral("Ausgaben");
    zeilen[MonatsdateiZeile(Blatt::ErsteEinnahme) - 1] = QStringLiteral("Einnahmen");
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k) {
        zeilen[KontoBeschriftungsZeile(k)] = stil == Kontobeschriftung::EigenerMonat
                                                 ? QStringLiteral("Konto") + QString::number(k)
                                                 : QStringLiteral("Konto: ") + l.KontoNamen().lies(k - 1);
    }
    for (int slot = 1; slot <= Blatt::LetzterSlot; ++slot)
        zeilen[MonatsdateiZeile(slot)] = Dateitext(blatt.Werte[slot]);
    for (const QString &zeile : zeilen)
        l.datei().haengeAn(zeile);
}

void SpeichereMonatsdatei(const Blatt &blatt, const QString &stamm)
{
    Zeilendatei::speichere(blatt.listen().datei().alle(), Monatsdateiname(stamm));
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
    ladeInPuffer(blatt.listen().datei(), Stamm);
    UebernimmMonatAusPuffer(blatt);
}

void LeseVormonat(Blatt &blatt, const QString &StammVormonat)
{
    ladeInPuffer(blatt.listen().datei(), StammVormonat);
    UebernimmVormonatAusPuffer(blatt);
}

void UebernimmMonatAusPuffer(Blatt &blatt)
{
    // Slot by slot in file order; the first failure ends the reading.
    const StringListe &datei = blatt.listen().datei();
    for (int slot = 1; slot <= Blatt::LetzterSlot; ++slot)
        blatt.Werte[slot] = LeseBetrag(datei.lies(MonatsdateiZeile(slot)));
}

void UebernimmVormonatAusPuffer(Blatt &blatt)
{
    const StringListe &datei = blatt.listen().datei();
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k)
        blatt.KontoVormonat[k] = LeseBetrag(datei.lies(MonatsdateiZeile(Blatt::KontoSlot(k))));
}
