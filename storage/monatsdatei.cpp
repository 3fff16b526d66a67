#include "monatsdatei.h"

#include "base/fehler.h"
#include "base/versionen.h"
#include "base/zeilendatei.h"

#include <exception>

QString Monatsdateiname(const QString &stamm) { return stamm + QStringLiteral(".kbl"); }

bool MonatsdateiVorhanden(const QString &stamm) { return Zeilendatei::istRegulaereDatei(Monatsdateiname(stamm)); }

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
    // The previous month's file written from the prompt holds only its
    // balances: its expenses and income are nobody's entries.
    const bool nurKonten = stil == Kontobeschriftung::Vormonat;
    for (int slot = 1; slot <= Blatt::LetzterSlot; ++slot)
        zeilen[MonatsdateiZeile(slot)] =
            Dateitext(nurKonten && slot < Blatt::ErstesKonto ? Betrag() : blatt.Werte[slot]);
    for (const QString &zeile : zeilen)
        l.datei().haengeAn(zeile);
}

bool SpeichereMonatsdatei(const Blatt &blatt, const QString &stamm, const Versionen::OhneFassung &ohneFassung)
{
    return Versionen::ErsetzeMitVersion(Monatsdateiname(stamm), Zeilendatei::alsBytes(blatt.listen().datei().alle()),
                                        Meldung::streamWriteFehler(), ohneFassung);
}

bool SchreibeMonatsdatei(Blatt &blatt, const QString &stamm, Kontobeschriftung stil,
                         const Versionen::OhneFassung &ohneFassung)
{
    BaueMonatsdatei(blatt, stil);
    return SpeichereMonatsdatei(blatt, stamm, ohneFassung);
}

namespace {
void ladeInPuffer(StringListe &datei, const QString &stamm)
{
    // Only the lines the readers use are kept, however long the file.
    const QStringList zeilen = Zeilendatei::lade(Monatsdateiname(stamm), MonatsdateiZeilen);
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

Betrag LeseDateibetrag(const QString &text)
{
    try {
        return LeseBetrag(text);
    } catch (const KonvertierFehler &) {
        // Written under another number format: the one "," or "." of the line
        // is its decimal separator (files never hold a thousands separator).
        const qsizetype kommas = text.count(u',');
        const qsizetype punkte = text.count(u'.');
        const QChar dezimal = kommas > 0 ? u',' : u'.';
        if (kommas + punkte != 1 || dezimal == Zahlenformat::aktuell().dezimal)
            throw;
        const auto urspruenglich = std::current_exception();
        try {
            return LeseBetrag(text, dezimal == u',' ? Zahlenformat::deutsch() : Zahlenformat::englisch());
        } catch (const Ausnahme &) {
            std::rethrow_exception(urspruenglich);
        }
    }
}

bool ImMonatsdateiBereich(Betrag b)
{
    try {
        (void)LeseBetrag(Dateitext(b, Zahlenformat::deutsch()), Zahlenformat::deutsch());
        return true;
    } catch (const Ausnahme &) {
        return false;
    }
}

void UebernimmMonatAusPuffer(Blatt &blatt)
{
    // Slot by slot in file order; the first failure ends the reading.
    const StringListe &datei = blatt.listen().datei();
    for (int slot = 1; slot <= Blatt::LetzterSlot; ++slot)
        blatt.Werte[slot] = LeseDateibetrag(datei.lies(MonatsdateiZeile(slot)));
}

void UebernimmVormonatAusPuffer(Blatt &blatt)
{
    const StringListe &datei = blatt.listen().datei();
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k)
        blatt.KontoVormonat[k] = LeseDateibetrag(datei.lies(MonatsdateiZeile(Blatt::KontoSlot(k))));
}
