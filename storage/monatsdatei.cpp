/*
 * Moves a month's amounts between slot-numbered values and the fixed lines of a month file.
 * Reading goes from the stem to the file name to the lines, where MonatsdateiZeile gives the line
 * of a slot. Writing builds the whole list of lines in memory and then hands its bytes to
 * Versionen, so an error while building is thrown before a file is written. The functions that
 * take a Blatt pass its fields on to those that work on plain values, so both share one layout.
 */
#include "monatsdatei.h"

#include "base/fehler.h"
#include "base/versionen.h"
#include "base/zeilendatei.h"

#include <exception>

QString Monatsdateiname(const QString &stamm) { return stamm + QStringLiteral(".kbl"); }

bool MonatsdateiVorhanden(const QString &stamm) { return Zeilendatei::istRegulaereDatei(Monatsdateiname(stamm)); }

namespace {
// Line `index` of a file's lines; a line that is not there is the list index error.
const QString &zeile(const QStringList &zeilen, int index)
{
    // QStringList::at() does not check its index in release builds, so a file with too few lines
    // has to be caught here, before the access.
    if (index < 0 || index >= zeilen.size())
        throw ListenIndexFehler(index);
    return zeilen.at(index);
}
} // namespace

QStringList LadeMonatsdatei(const QString &stamm)
{
    // Only the lines the readers use, however long the file.
    return Zeilendatei::lade(Monatsdateiname(stamm), MonatsdateiZeilen);
}

void LiesMonatswerte(const QStringList &zeilen, Blatt::Slotwerte &werte)
{
    // Slot by slot in file order; the first failure ends the reading.
    for (int slot = 1; slot <= Blatt::LetzterSlot; ++slot)
        werte[slot] = LeseDateibetrag(zeile(zeilen, MonatsdateiZeile(slot)));
}

void LiesKontowerte(const QStringList &zeilen, Blatt::Kontowerte &konten)
{
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k)
        konten[k] = LeseDateibetrag(zeile(zeilen, MonatsdateiZeile(Blatt::kontoSlot(k))));
}

Blatt::Slotwerte LeseMonatswerte(const QString &stamm)
{
    Blatt::Slotwerte werte;
    LiesMonatswerte(LadeMonatsdatei(stamm), werte);
    return werte;
}

QStringList BaueMonatszeilen(const Blatt::Slotwerte &werte, Kontobeschriftung stil, const QStringList &kontonamen)
{
    QStringList zeilen;
    zeilen.reserve(MonatsdateiZeilen);
    // All lines must exist first, because the assignments below write by index and not in file
    // order.
    for (int z = 0; z < MonatsdateiZeilen; ++z)
        zeilen.append(QString());
    zeilen[0] = QStringLiteral("Ausgaben");
    zeilen[MonatsdateiZeile(Blatt::ErsteEinnahme) - 1] = QStringLiteral("Einnahmen");
    for (int k = 1; k <= Blatt::AnzahlKonten; ++k) {
        zeilen[KontoBeschriftungsZeile(k)] = stil == Kontobeschriftung::EigenerMonat
                                                 ? QStringLiteral("Konto") + QString::number(k)
                                                 : QStringLiteral("Konto: ") + zeile(kontonamen, k - 1);
    }
    // The previous month's file written from the prompt holds only its
    // balances: its expenses and income are nobody's entries.
    const bool nurKonten = stil == Kontobeschriftung::Vormonat;
    for (int slot = 1; slot <= Blatt::LetzterSlot; ++slot)
        zeilen[MonatsdateiZeile(slot)] = Dateitext(nurKonten && slot < Blatt::ErstesKonto ? Betrag() : werte[slot]);
    return zeilen;
}

bool SpeichereMonatszeilen(const QStringList &zeilen, const QString &stamm, const Versionen::OhneFassung &ohneFassung,
                           const std::optional<Versionen::Ersetzung> &beilage)
{
    if (beilage)
        return Versionen::ersetzeBeideMitVersion({Monatsdateiname(stamm), Zeilendatei::alsBytes(zeilen)}, *beilage,
                                                 Meldung::streamWriteFehler(), ohneFassung);
    return Versionen::ersetzeMitVersion(Monatsdateiname(stamm), Zeilendatei::alsBytes(zeilen),
                                        Meldung::streamWriteFehler(), ohneFassung);
}

QStringList BaueMonatsdatei(const Blatt &blatt, Kontobeschriftung stil)
{
    // The sheet is asked for its names only in the style that writes them.
    return BaueMonatszeilen(blatt.Werte, stil,
                            stil == Kontobeschriftung::Vormonat ? blatt.zeilen(Blattliste::KontoNamen) : QStringList());
}

bool SchreibeMonatsdatei(const Blatt &blatt, const QString &stamm, Kontobeschriftung stil,
                         const Versionen::OhneFassung &ohneFassung)
{
    return SpeichereMonatszeilen(BaueMonatsdatei(blatt, stil), stamm, ohneFassung);
}

void LeseMonatsdatei(Blatt &blatt, const QString &Stamm) { LiesMonatswerte(LadeMonatsdatei(Stamm), blatt.Werte); }

void LeseVormonat(Blatt &blatt, const QString &StammVormonat)
{
    // The balances go to KontoVormonat, so the sheet's own slots in Werte stay as they are.
    LiesKontowerte(LadeMonatsdatei(StammVormonat), blatt.KontoVormonat);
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
        // With "." as the current separator, "12,50" has one mark, a comma, and is read again as
        // German. "1.234,50" has two marks and keeps its error, as does a line whose one mark is
        // already the current separator, since a second reading would gain nothing.
        if (kommas + punkte != 1 || dezimal == Zahlenformat::aktuell().dezimal)
            throw;
        // Kept because a bare throw inside the inner handler would raise the second reading's
        // error instead of the first.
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
    // Writing and reading both use the German format, so the answer does not depend on the user's
    // number format.
    try {
        (void)LeseBetrag(Dateitext(b, Zahlenformat::deutsch()), Zahlenformat::deutsch());
        return true;
    } catch (const Ausnahme &) {
        return false;
    }
}
