/*
 * Converts a year's plan between its text file and a table of optional amounts. Reading goes from
 * the bytes through line splitting, key lookup and amount parsing; a bad line ends up in the error
 * list, whereas an existing file that cannot be read raises. Writing walks the slots in order and
 * uses the reader's own syntax. Along both ways an absent amount stays distinct from a planned
 * zero.
 */
#include "plan.h"

#include "base/dateimeldung.h"
#include "base/fehler.h"
#include "base/lesedatei.h"
#include "base/versionen.h"
#include "base/zeilendatei.h"

#include <QHash>
#include <QRegularExpression>

std::optional<Betrag> Plan::jedenMonat(int slot) const
{
    const auto &monate = betrag.at(size_t(Blatt::kategorieVonSlot(slot)));
    if (!monate.front())
        return std::nullopt;
    // Compares the optionals themselves, so a month without a plan differs even from a planned
    // zero: 850,00 in eleven months and none in May gives none.
    for (const auto &b : monate)
        if (b != monate.front())
            return std::nullopt;
    return monate.front();
}

bool Plan::geplant(int slot) const
{
    for (const auto &b : betrag.at(size_t(Blatt::kategorieVonSlot(slot))))
        if (b)
            return true;
    return false;
}

QString Plandateiname(int jahr) { return QStringLiteral("%1.plan").arg(jahr); }

QString PlanSchluessel(int slot)
{
    return slot < Blatt::ErsteEinnahme ? QStringLiteral("A%1").arg(slot)
                                       : QStringLiteral("E%1").arg(slot - Blatt::ErsteEinnahme + 1);
}

std::optional<int> PlanSlot(const QString &schluessel)
{
    // Allows one spelling per slot: "A07", "a7" and "A0" do not match. "E21" does, and fails the
    // limit below, which holds for both letters.
    static const QRegularExpression muster(QRegularExpression::anchoredPattern(QStringLiteral("([AE])([1-9][0-9]?)")));
    const auto treffer = muster.match(schluessel);
    if (!treffer.hasMatch())
        return std::nullopt;
    const int k = treffer.captured(2).toInt();
    if (k > Blatt::AnzahlAusgaben)
        return std::nullopt;
    return treffer.captured(1) == QLatin1String("A") ? Blatt::ausgabeSlot(k) : Blatt::einnahmeSlot(k);
}

Betrag LesePlanbetrag(const QString &text)
{
    // One separator at most, either of the two; never a thousands separator,
    // nor an exponent (a plan is written by hand: "1e5" is a slip, not 100.000,00).
    const QString t = text.trimmed();
    if (t.count(u',') + t.count(u'.') > 1 || t.contains(u'e', Qt::CaseInsensitive))
        throw KonvertierFehler(Meldung::keinGleitkommawert(text));
    // Text without a point takes the German form, so "850" and "850,5" go the same way. Digits
    // past the cent are dropped, not rounded: "1.239" gives 1,23.
    const Zahlenformat format = t.contains(u'.') ? Zahlenformat::englisch() : Zahlenformat::deutsch();
    return KuerzeAufCent(LeseBetrag(t, format));
}

QString PlanbetragText(Betrag b)
{
    const std::int64_t e = b.einheiten();
    const bool negativ = e < 0;
    // The units are ten-thousandths, so -12345000 becomes 123450 cents and "-1234,50". The
    // negation is unsigned because the smallest 64-bit value has no positive counterpart in the
    // signed type.
    const std::uint64_t cent = (negativ ? std::uint64_t(0) - std::uint64_t(e) : std::uint64_t(e)) / 100;
    const QString s =
        QString::number(cent / 100) + u',' + QStringLiteral("%1").arg(cent % 100, 2, 10, QLatin1Char('0'));
    // An amount less than a cent below zero has 0 cents left and is written "0,00", without a
    // minus.
    return negativ && cent != 0 ? u'-' + s : s;
}

Planlesung LesePlantext(const QString &text, int ersteZeile)
{
    Planlesung l;
    QHash<int, int> gelesenIn; // slot -> line
    // CR LF must come first in the pattern; otherwise it would count as two breaks and the
    // reported line numbers would run ahead.
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    const QStringList zeilen = text.split(umbruch);
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const int nummer = ersteZeile + int(i);
        const QString &roh = zeilen.at(i);
        // Without a "#" indexOf gives -1, and left(-1) returns the whole line.
        const QString inhalt = roh.left(roh.indexOf(u'#')).trimmed();
        if (inhalt.isEmpty())
            continue;
        const auto fehler = [&](const QString &meldung) { l.fehler.append({nummer, roh, meldung}); };
        const QStringList felder = inhalt.split(u';');
        const QString schluessel = felder.front().trimmed();
        const auto slot = PlanSlot(schluessel);
        if (!slot) {
            fehler(QStringLiteral("unbekannter Posten '%1' (A1 bis A20, E1 bis E20)").arg(Meldung::zitat(schluessel)));
            continue;
        }
        if (felder.size() != 2 && felder.size() != 13) {
            fehler(QStringLiteral("%1 braucht einen Betrag oder zwölf, durch ';' getrennt").arg(schluessel));
            continue;
        }
        // The first good line of a slot wins. A line enters `gelesenIn` only after all its amounts
        // were read, so a faulty A7 line does not block a correct one further down.
        if (const auto vorher = gelesenIn.constFind(*slot); vorher != gelesenIn.cend()) {
            fehler(QStringLiteral("%1 steht schon in Zeile %2").arg(schluessel).arg(*vorher));
            continue;
        }
        // Collected apart from the plan, so that a line whose ninth amount is bad leaves nothing
        // of its first eight behind.
        std::array<std::optional<Betrag>, 12> monate{};
        bool gut = true;
        for (qsizetype f = 1; f < felder.size() && gut; ++f) {
            const QString feld = felder.at(f).trimmed();
            // Only the form with twelve amounts may leave a field empty; in "A7;" the empty text
            // goes on to LesePlanbetrag.
            if (feld.isEmpty() && felder.size() == 13)
                continue; // no plan for that month
            try {
                const Betrag b = LesePlanbetrag(feld);
                if (felder.size() == 2)
                    monate.fill(b);
                else
                    monate[size_t(f - 1)] = b;
            } catch (const Ausnahme &) {
                fehler(QStringLiteral("'%1' ist kein gültiger Betrag").arg(Meldung::zitat(feld)));
                gut = false;
            }
        }
        if (!gut)
            continue;
        gelesenIn.insert(*slot, nummer);
        l.plan.betrag[size_t(Blatt::kategorieVonSlot(*slot))] = monate;
    }
    return l;
}

Planlesung LesePlandatei(int jahr)
{
    const QString name = Plandateiname(jahr);
    Lesen::Lesung l = Lesen::lies(name, GroesstePlandatei);
    // A missing file gives an empty plan without errors, just as a file of comments does; the
    // caller cannot tell them apart.
    if (l.ausgang == Lesen::Ausgang::Fehlt)
        return {};
    if (l.ausgang == Lesen::Ausgang::ZuGross)
        throw DateiFehler(Meldung::groesserAls(name, GroesstePlandatei));
    if (l.ausgang != Lesen::Ausgang::Gelesen)
        throw DateiFehler(Meldung::nichtGeoeffnet(name));
    QByteArray &inhalt = l.bytes;
    if (inhalt.startsWith("\xEF\xBB\xBF"))
        inhalt.remove(0, 3);
    return LesePlantext(QString::fromUtf8(inhalt));
}

QByteArray PlanAlsText(const Plan &plan, int jahr)
{
    QStringList zeilen{
        QStringLiteral("# Plan %1: Posten;Betrag jeden Monats oder zwölf Beträge, Januar bis Dezember").arg(jahr)};
    for (int slot = 1; slot <= PlanPosten; ++slot) {
        // Needed because jedenMonat also gives none for a slot without any plan, which would then
        // be written as twelve empty fields.
        if (!plan.geplant(slot))
            continue;
        QStringList felder{PlanSchluessel(slot)};
        if (const auto jeden = plan.jedenMonat(slot)) {
            felder << PlanbetragText(*jeden);
        } else {
            // An unplanned month becomes an empty field, which keeps the later months in their
            // places: with none in March the line reads "E1;2400,00;2400,00;;2400,00" and so on,
            // 13 fields in all.
            for (int m = 1; m <= 12; ++m) {
                const auto b = plan.fuer(slot, m);
                felder << (b ? PlanbetragText(*b) : QString());
            }
        }
        zeilen << felder.join(u';');
    }
    return (zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

bool SpeicherePlan(const Plan &plan, int jahr, const Versionen::OhneFassung &ohneFassung)
{
    return Versionen::ersetzeMitVersion(Plandateiname(jahr), PlanAlsText(plan, jahr), QString(), ohneFassung);
}

QString PlanfehlerText(int jahr, const Planzeilenfehler &fehler)
{
    return QStringLiteral("%1, Zeile %2: %3").arg(Plandateiname(jahr)).arg(fehler.zeile).arg(fehler.meldung);
}
