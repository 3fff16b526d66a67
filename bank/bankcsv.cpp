/*
 * Turns a bank's CSV export into a Kontoauszug: the bytes are decoded, split into records, and
 * walked once by Exportleser::lies. The walk has two states. Until a record matches a layout's
 * header, rows may state the account or a balance; after it, each row becomes one entry until a
 * blank row or the end of the input closes the section. A section's balance is appended only at
 * its close, because its day may depend on the latest booking seen in the rows. Errors take their
 * line number from the record being read, which the reader keeps in m_satz.
 */
#include "bankcsv.h"

#include "base/cp1252.h"
#include "base/csvleser.h"
#include "base/utf16.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <optional>

namespace {
// The encodings are tried from the most certain sign to the least. Plain UTF-8 is tested on the
// whole text, and one error sends all of it to Windows-1252: a lone byte 0xFC for "ü" is enough,
// since it never occurs in UTF-8.
QString dekodiere(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    if (auto text = Utf16::text(bytes))
        return *std::move(text);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString s = utf8(bytes);
    return utf8.hasError() ? Cp1252::dekodiere(bytes) : s;
}

// A row whose fields are all blank: the end of a section.
bool leer(const CsvSatz &s)
{
    for (const QString &f : s.felder)
        if (!f.trimmed().isEmpty())
            return false;
    return true;
}

// Splits the text into records of fields; a quoted field may hold ";", ""
// for a quote, and line breaks (which count as lines of the file, and are
// "\n" in the field).
QList<CsvSatz> zerlege(const QString &text, const QString &datei)
{
    QList<CsvSatz> saetze;
    CsvLeser leser(text, Csvform::mit(u';', Csvform::Nachsichtig));
    try {
        while (auto s = leser.naechster()) {
            // The pair is replaced before the lone "\r"; the other way round "a\r\nb" would become
            // "a", two line breaks and "b" instead of one break.
            for (QString &feld : s->felder)
                if (feld.contains(u'\r'))
                    feld.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
            saetze.append(std::move(*s));
        }
    } catch (const CsvFehler &f) {
        throw Umsatzfehler(UmsatzMeldung::inZeile(datei, f.zeile(), f.meldung()));
    }
    return saetze;
}

// A value added here also needs its entry in layouts(), its name in artname() and its case in
// Exportleser::eintrag().
enum class Art { SparkasseCamt, SparkasseMt940, Ing, DkbNeu, DkbAlt, ComdirectGiro, ComdirectKarte };

struct Layout
{
    Art art;
    QStringList spalten; // the columns it must have
};

// The first layout whose columns are all present wins, in whatever order the file has them and
// with further columns allowed. The two Sparkasse layouts are told apart by "Kontonummer/IBAN"
// against "Kontonummer" and "BLZ", the two of comdirect by "Wertstellung (Valuta)" against
// "Umsatztag" and "Referenz".
const std::array<Layout, 7> &layouts()
{
    static const std::array<Layout, 7> l{
        Layout{Art::SparkasseCamt,
               {u"Auftragskonto"_qs, u"Buchungstag"_qs, u"Valutadatum"_qs, u"Buchungstext"_qs, u"Verwendungszweck"_qs,
                u"Beguenstigter/Zahlungspflichtiger"_qs, u"Kontonummer/IBAN"_qs, u"Betrag"_qs, u"Waehrung"_qs,
                u"Info"_qs}},
        Layout{Art::SparkasseMt940,
               {u"Auftragskonto"_qs, u"Buchungstag"_qs, u"Valutadatum"_qs, u"Buchungstext"_qs, u"Verwendungszweck"_qs,
                u"Beguenstigter/Zahlungspflichtiger"_qs, u"Kontonummer"_qs, u"BLZ"_qs, u"Betrag"_qs, u"Waehrung"_qs,
                u"Info"_qs}},
        Layout{Art::Ing,
               {u"Buchung"_qs, u"Auftraggeber/Empfänger"_qs, u"Buchungstext"_qs, u"Verwendungszweck"_qs, u"Betrag"_qs,
                u"Währung"_qs}},
        Layout{Art::DkbNeu,
               {u"Buchungsdatum"_qs, u"Wertstellung"_qs, u"Status"_qs, u"Zahlungspflichtige*r"_qs,
                u"Zahlungsempfänger*in"_qs, u"Verwendungszweck"_qs, u"Umsatztyp"_qs, u"IBAN"_qs, u"Betrag (€)"_qs}},
        Layout{Art::DkbAlt,
               {u"Buchungstag"_qs, u"Wertstellung"_qs, u"Buchungstext"_qs, u"Auftraggeber / Begünstigter"_qs,
                u"Verwendungszweck"_qs, u"Kontonummer"_qs, u"Betrag (EUR)"_qs}},
        Layout{
            Art::ComdirectGiro,
            {u"Buchungstag"_qs, u"Wertstellung (Valuta)"_qs, u"Vorgang"_qs, u"Buchungstext"_qs, u"Umsatz in EUR"_qs}},
        Layout{Art::ComdirectKarte,
               {u"Buchungstag"_qs, u"Umsatztag"_qs, u"Vorgang"_qs, u"Referenz"_qs, u"Buchungstext"_qs,
                u"Umsatz in EUR"_qs}},
    };
    return l;
}

// The kind of file an entry of the layout comes from (Umsatz::art).
QString artname(Art art)
{
    switch (art) {
    case Art::SparkasseCamt:
        return QStringLiteral("csv.sparkasse-camt");
    case Art::SparkasseMt940:
        return QStringLiteral("csv.sparkasse-mt940");
    case Art::Ing:
        return QStringLiteral("csv.ing");
    case Art::DkbNeu:
        return QStringLiteral("csv.dkb");
    case Art::DkbAlt:
        return QStringLiteral("csv.dkb-alt");
    case Art::ComdirectGiro:
        return QStringLiteral("csv.comdirect");
    // Leaves the switch for the return below it, so that the function ends in a value on every
    // path without a default that would hide a newly added Art from compiler warnings.
    case Art::ComdirectKarte:
        break;
    }
    return QStringLiteral("csv.comdirect-karte");
}

// The layout whose header this record is.
const Layout *erkenne(const CsvSatz &s, QStringList &kopf)
{
    kopf.clear();
    for (const QString &f : s.felder)
        kopf.append(f.trimmed());
    for (const Layout &l : layouts()) {
        bool alle = true;
        for (const QString &spalte : l.spalten)
            alle = alle && kopf.contains(spalte);
        // ING's value date column goes by one of two names, which a list of required columns
        // cannot express.
        if (alle && l.art == Art::Ing)
            alle = kopf.contains(u"Valuta"_qs) || kopf.contains(u"Wertstellungsdatum"_qs);
        if (alle)
            return &l;
    }
    return nullptr;
}

// An IBAN in a line about the account ("IBAN;DE04 5001 …", "Konto;Girokonto DE52…").
QString kontoAus(const CsvSatz &s)
{
    // Four fixed characters and 11 to 30 more, each with at most one blank before it, so 15 to 34
    // in all; a German IBAN has 4 + 18 = 22. The blanks are taken out of the match before it is
    // returned.
    static const QRegularExpression iban(QStringLiteral("\\b[A-Z]{2}[0-9]{2}(?: ?[A-Z0-9]){11,30}\\b"));
    if (s.felder.size() < 2)
        return {};
    const QString schluessel = s.felder[0].trimmed();
    if (schluessel != u"IBAN" && schluessel != u"Konto" && schluessel != u"Kontonummer:"
        && schluessel != u"Kontonummer")
        return {};
    const auto treffer = iban.match(s.felder[1]);
    return treffer.hasMatch() ? treffer.captured().remove(u' ') : QString();
}

// The SEPA fields the older Sparkasse layout runs together in its purpose:
// "EREF+…MREF+…CRED+…SVWZ+…".
void sepaFelder(Umsatz &u, const QString &text)
{
    static const QRegularExpression marke(
        QStringLiteral("(EREF|KREF|MREF|CRED|DEBT|COAM|OAMT|SVWZ|ABWA|ABWE|IBAN|BIC)\\+"));
    // Each value runs from the end of its own mark to the start of the next, or to the end of the
    // text. In "EREF+A1SVWZ+Miete" the marks start at 0 and 7 and their texts at 5 and 12, which
    // gives "A1" and "Miete".
    auto treffer = marke.globalMatch(text);
    QList<std::pair<QString, qsizetype>> marken; // name and start of its text
    QList<qsizetype> anfaenge;
    while (treffer.hasNext()) {
        const auto t = treffer.next();
        marken.append({t.captured(1), t.capturedEnd()});
        anfaenge.append(t.capturedStart());
    }
    // Text that does not open with a mark is taken as plain purpose as a whole, even if a mark
    // turns up later in it.
    if (marken.isEmpty() || anfaenge.first() != 0) {
        u.zweck = text;
        return;
    }
    for (qsizetype k = 0; k < marken.size(); ++k) {
        const qsizetype ende = k + 1 < marken.size() ? anfaenge[k + 1] : text.size();
        const QString wert = text.mid(marken[k].second, ende - marken[k].second).trimmed();
        const QString &name = marken[k].first;
        // The other marks still matter: they end the value before them, though their own text is
        // not kept. Where a mark occurs twice, the later value stays.
        if (name == u"SVWZ")
            u.zweck = wert;
        else if (name == u"EREF")
            u.referenz = wert;
        else if (name == u"MREF")
            u.mandat = wert;
        else if (name == u"CRED")
            u.glaeubigerId = wert;
    }
}

// comdirect's text of a Girokonto row: "Auftraggeber: NAME Buchungstext: …
// Ref. …", "Empfänger: NAMEKto/IBAN: … BLZ/BIC: … Buchungstext: … Ref. …".
void comdirectText(Umsatz &u, const QString &text)
{
    // Example: "Auftraggeber: Stadtwerke Buchungstext: Strom Ref. 77" is cut at "Buchungstext:";
    // the front gives the counterpart "Stadtwerke", the rest the purpose "Strom" and the reference
    // "77".
    const qsizetype bt = text.indexOf(u"Buchungstext:"_qs);
    QString vorn = bt >= 0 ? text.left(bt) : text;
    for (const QString &label : {u"Auftraggeber:"_qs, u"Empfänger:"_qs}) {
        if (vorn.trimmed().startsWith(label)) {
            QString name = vorn.trimmed().mid(label.size());
            const qsizetype kto = name.indexOf(u"Kto/IBAN:"_qs);
            if (kto >= 0) {
                // The 9 is the length of "Kto/IBAN:". What follows "BLZ/BIC:" is dropped.
                QString rest = name.mid(kto + 9);
                const qsizetype blz = rest.indexOf(u"BLZ/BIC:"_qs);
                u.gegenIban = (blz >= 0 ? rest.left(blz) : rest).trimmed().remove(u' ');
                name = name.left(kto);
            }
            u.gegenseite = name.trimmed();
        }
    }
    // Without the label, the text becomes the purpose only if no counterpart was found in it.
    if (bt < 0) {
        if (u.gegenseite.isEmpty())
            u.zweck = text.trimmed();
        return;
    }
    QString zweck = text.mid(bt + 13);
    // The last " Ref. " counts, because the purpose itself may contain one earlier; its six
    // characters are skipped.
    const qsizetype ref = zweck.lastIndexOf(u" Ref. "_qs);
    if (ref >= 0) {
        u.referenz = zweck.mid(ref + 6).trimmed();
        zweck = zweck.left(ref);
    }
    u.zweck = zweck.trimmed();
}

// What the lines before a section's header say about its balance.
struct Saldoangaben
{
    // Empty means that no balance was stated, which is not the same as a balance of zero.
    std::optional<Betrag> betrag; // "Saldo" (ING), "Kontostand vom …" (DKB), "Neuer Kontostand" (comdirect)
    QDate tag;                    // the day DKB's line names
    QDate zeitraumEnde;           // ING: the end of "Zeitraum;01.11.2026 - 30.11.2026"
    QDate erstellt;               // ING: "Datei erstellt am: 01.12.2026 08:14"
};

// Reads the records of one file into a Kontoauszug owned by the caller. It keeps references to the
// file name and the result, so both must outlive it.
class Exportleser
{
public:
    Exportleser(const QString &datei, Kontoauszug &aus)
        : m_datei(datei)
        , m_aus(aus)
    {}

    void lies(const QList<CsvSatz> &saetze)
    {
        const Layout *layout = nullptr;
        QString konto;
        Saldoangaben angaben;
        for (const CsvSatz &s : saetze) {
            // Set before anything that can raise: fehler() takes its line from here and feld() its
            // values.
            m_satz = &s;
            if (!layout) {
                QStringList kopf;
                layout = erkenne(s, kopf);
                if (layout) {
                    // The preceding lines' balance is handed to the new section before it is
                    // cleared, so that a later section cannot inherit it. The account is not
                    // cleared: a section without an account line of its own keeps the last one
                    // read.
                    beginneAbschnitt(konto, angaben);
                    angaben = Saldoangaben();
                    m_kopf = kopf;
                    // The least number of fields a row needs, one more than the highest index of a
                    // required column. If that index is 8, nine fields are enough under a header
                    // of twelve, since optional columns at the end may be missing.
                    m_mindestens = 0;
                    for (const QString &spalte : layout->spalten)
                        m_mindestens = std::max(m_mindestens, kopf.indexOf(spalte) + 1);
                } else if (const QString k = kontoAus(s); !k.isEmpty()) {
                    konto = k;
                } else {
                    saldoangabe(s, angaben);
                }
                continue;
            }
            // A blank line ends a section; another header may follow.
            if (leer(s)) {
                beendeAbschnitt();
                layout = nullptr;
                continue;
            }
            if (s.felder.size() < m_mindestens)
                fehler(QStringLiteral("%1 Felder statt %2").arg(s.felder.size()).arg(m_kopf.size()));
            Umsatz u;
            // Account and currency are defaults that eintrag() replaces where the layout has
            // columns for them. The section number starts at 0, as beginneAbschnitt() has already
            // counted this section.
            u.konto = konto;
            u.waehrung = QStringLiteral("EUR");
            u.auszug = m_abschnitte - 1;
            u.art = artname(layout->art);
            eintrag(layout->art, u);
            // Takes the maximum, so rows may be sorted either way; pending rows do not move the
            // day of the balance.
            if (!u.vorgemerkt && u.buchungstag.isValid()
                && (!m_letzteBuchung.isValid() || u.buchungstag > m_letzteBuchung))
                m_letzteBuchung = u.buchungstag;
            m_aus.umsaetze.append(u);
        }
        // The last section often has no blank row after it and is closed here.
        if (layout)
            beendeAbschnitt();
        if (m_abschnitte == 0)
            throw Umsatzfehler(
                UmsatzMeldung::inDatei(m_datei, QStringLiteral("keine bekannte Kopfzeile (unbekanntes Format)")));
    }

    [[nodiscard]] int abschnitte() const { return m_abschnitte; }

private:
    [[noreturn]] void fehler(const QString &grund) const
    {
        throw Umsatzfehler(UmsatzMeldung::inZeile(m_datei, m_satz->zeile, grund));
    }

    // The field of the given column in the current row; empty where there is none.
    [[nodiscard]] QString feld(QStringView spalte, qsizetype ab = 0) const
    {
        // `ab` lets a caller pass over an earlier column of the same name. A column missing from
        // the header reads as empty, which is why eintrag() may ask for optional ones such as
        // "Mandatsreferenz".
        const qsizetype k = m_kopf.indexOf(spalte, ab);
        return k >= 0 && k < m_satz->felder.size() ? m_satz->felder[k].trimmed() : QString();
    }

    // A line before the header that states the balance, the range or the
    // file's day.
    void saldoangabe(const CsvSatz &s, Saldoangaben &angaben) const
    {
        if (s.felder.size() < 2)
            return;
        static const QRegularExpression kontostandVom(QStringLiteral("^Kontostand vom ([0-9.]+):?$"));
        const QString name = s.felder[0].trimmed();
        const QString wert = s.felder[1].trimmed();
        if ((name == u"Saldo" || name == u"Neuer Kontostand") && !wert.isEmpty()) {
            angaben.betrag = saldo(wert);
        } else if (const auto vom = kontostandVom.match(name); vom.hasMatch()) {
            angaben.betrag = saldo(wert);
            angaben.tag = datum(vom.captured(1));
        } else if (name == u"Zeitraum") {
            // In "01.11.2026 - 30.11.2026" the separator is at 10, so the end of the range starts
            // at 13.
            const qsizetype bis = wert.indexOf(u" - "_qs);
            if (bis > 0)
                angaben.zeitraumEnde = LeseBankdatum(QStringView(wert).mid(bis + 3));
        } else if (wert.startsWith(u"Datei erstellt am:"_qs)) {
            // The 18 is the length of "Datei erstellt am:"; of "01.12.2026 08:14" the first ten
            // characters are the date.
            angaben.erstellt = LeseBankdatum(QStringView(wert).mid(18).trimmed().left(10));
        }
    }

    // A balance with its currency after it: "3.015,75 EUR", "2.125,41 €".
    [[nodiscard]] Betrag saldo(QString text) const
    {
        for (const QString &waehrung : {u"EUR"_qs, u"€"_qs})
            if (text.endsWith(waehrung))
                text.chop(waehrung.size());
        return betrag(text);
    }

    void beginneAbschnitt(const QString &konto, const Saldoangaben &angaben)
    {
        ++m_abschnitte;
        m_konto = konto;
        m_angaben = angaben;
        m_letzteBuchung = QDate();
    }

    // The closing balance of the section, where the lines before its header
    // state one: on the day they name (DKB), else on the end of the range
    // where that lies before the day the file was made (ING), else on the
    // latest booking day of its booked entries.
    void beendeAbschnitt()
    {
        if (!m_angaben.betrag)
            return;
        // With a range ending on 30.11. and a file made on 01.12., the balance is dated 30.11.
        // Made on 15.11., the range is still running, so the latest booking day is used. Without a
        // booked row that day stays invalid.
        QDate tag = m_angaben.tag;
        if (!tag.isValid() && m_angaben.zeitraumEnde.isValid()
            && (!m_angaben.erstellt.isValid() || m_angaben.zeitraumEnde < m_angaben.erstellt))
            tag = m_angaben.zeitraumEnde;
        if (!tag.isValid())
            tag = m_letzteBuchung;
        m_aus.salden.append(Kontostand{m_konto, tag, *m_angaben.betrag, m_abschnitte - 1, QStringLiteral("EUR")});
    }

    [[nodiscard]] Betrag betrag(const QString &text) const
    {
        const auto b = LeseBankbetrag(text, u',', u'.');
        if (!b)
            fehler(UmsatzMeldung::betragUnlesbar(text));
        return *b;
    }

    [[nodiscard]] QDate datum(const QString &text) const
    {
        // An empty field is a missing date and yields an invalid QDate; only text that cannot be
        // read raises an error.
        if (text.isEmpty())
            return {};
        const QDate d = LeseBankdatum(text);
        if (!d.isValid())
            fehler(UmsatzMeldung::datumUnlesbar(text));
        return d;
    }

    void eintrag(Art art, Umsatz &u) const
    {
        switch (art) {
        case Art::SparkasseCamt:
        case Art::SparkasseMt940:
            u.konto = feld(u"Auftragskonto").remove(u' ');
            u.buchungstag = datum(feld(u"Buchungstag"));
            u.valuta = datum(feld(u"Valutadatum"));
            u.buchungstext = feld(u"Buchungstext");
            u.gegenseite = feld(u"Beguenstigter/Zahlungspflichtiger");
            u.betrag = betrag(feld(u"Betrag"));
            u.waehrung = feld(u"Waehrung");
            u.vorgemerkt = feld(u"Info").contains(u"vorgemerkt"_qs, Qt::CaseInsensitive);
            if (art == Art::SparkasseCamt) {
                u.zweck = feld(u"Verwendungszweck");
                u.gegenIban = feld(u"Kontonummer/IBAN");
                u.glaeubigerId = feld(u"Glaeubiger ID");
                u.mandat = feld(u"Mandatsreferenz");
                u.referenz = feld(u"Kundenreferenz (End-to-End)");
            } else {
                sepaFelder(u, feld(u"Verwendungszweck"));
                u.gegenIban = feld(u"Kontonummer");
            }
            break;
        case Art::Ing: {
            u.buchungstag = datum(feld(u"Buchung"));
            u.valuta = datum(m_kopf.contains(u"Valuta"_qs) ? feld(u"Valuta") : feld(u"Wertstellungsdatum"));
            u.gegenseite = feld(u"Auftraggeber/Empfänger");
            u.buchungstext = feld(u"Buchungstext");
            u.zweck = feld(u"Verwendungszweck");
            u.betrag = betrag(feld(u"Betrag"));
            // The currency after the amount (a balance column has its own before).
            u.waehrung = feld(u"Währung", m_kopf.indexOf(u"Betrag"_qs));
            // With the columns "Saldo", "Währung", "Betrag", "Währung" the search starts at 2 and
            // finds the currency at 3, not the balance's at 1. Where no currency follows the
            // amount, the first such column is used.
            if (u.waehrung.isEmpty())
                u.waehrung = feld(u"Währung");
            break;
        }
        case Art::DkbNeu: {
            u.buchungstag = datum(feld(u"Buchungsdatum"));
            u.valuta = datum(feld(u"Wertstellung"));
            u.vorgemerkt = feld(u"Status").compare(u"Vorgemerkt"_qs, Qt::CaseInsensitive) == 0;
            const bool eingang = feld(u"Umsatztyp").compare(u"Eingang"_qs, Qt::CaseInsensitive) == 0;
            u.gegenseite = eingang ? feld(u"Zahlungspflichtige*r") : feld(u"Zahlungsempfänger*in");
            u.zweck = feld(u"Verwendungszweck");
            u.buchungstext = feld(u"Umsatztyp");
            u.gegenIban = feld(u"IBAN").remove(u' ');
            u.betrag = betrag(feld(u"Betrag (€)"));
            u.glaeubigerId = feld(u"Gläubiger-ID");
            u.mandat = feld(u"Mandatsreferenz");
            u.referenz = feld(u"Kundenreferenz");
            break;
        }
        case Art::DkbAlt:
            u.buchungstag = datum(feld(u"Buchungstag"));
            u.valuta = datum(feld(u"Wertstellung"));
            u.buchungstext = feld(u"Buchungstext");
            u.gegenseite = feld(u"Auftraggeber / Begünstigter");
            u.zweck = feld(u"Verwendungszweck");
            u.gegenIban = feld(u"Kontonummer").remove(u' ');
            u.betrag = betrag(feld(u"Betrag (EUR)"));
            u.glaeubigerId = feld(u"Gläubiger-ID");
            u.mandat = feld(u"Mandatsreferenz");
            u.referenz = feld(u"Kundenreferenz");
            break;
        case Art::ComdirectGiro:
        case Art::ComdirectKarte: {
            // A pending row has "offen" for its dates.
            const QString tag = feld(u"Buchungstag");
            // "offen" must be caught before datum(), which would raise an error on it; the date
            // stays invalid.
            u.vorgemerkt = tag.compare(u"offen"_qs, Qt::CaseInsensitive) == 0;
            if (!u.vorgemerkt)
                u.buchungstag = datum(tag);
            u.buchungstext = feld(u"Vorgang");
            u.betrag = betrag(feld(u"Umsatz in EUR"));
            if (art == Art::ComdirectGiro) {
                const QString valuta = feld(u"Wertstellung (Valuta)");
                if (valuta.compare(u"offen"_qs, Qt::CaseInsensitive) != 0)
                    u.valuta = datum(valuta);
                // The direct index is in range: "Buchungstext" is a required column here, so
                // lies() has checked that the row reaches it.
                comdirectText(u, m_satz->felder[m_kopf.indexOf(u"Buchungstext"_qs)]);
            } else {
                const QString umsatztag = feld(u"Umsatztag");
                if (umsatztag.compare(u"offen"_qs, Qt::CaseInsensitive) != 0)
                    u.valuta = datum(umsatztag);
                u.gegenseite = feld(u"Buchungstext");
                u.referenz = feld(u"Referenz");
            }
            break;
        }
        }
    }

    const QString &m_datei;
    Kontoauszug &m_aus;
    int m_abschnitte = 0;
    // The current section: its account, what its preceding lines state, the
    // latest day of its booked entries.
    QString m_konto;
    Saldoangaben m_angaben;
    QDate m_letzteBuchung;
    QStringList m_kopf;
    qsizetype m_mindestens = 0;
    // Points into the list passed to lies() and is meaningful only during that call.
    const CsvSatz *m_satz = nullptr;
};
} // namespace

QList<Umsatz> LeseBankCsv(const QByteArray &bytes, const QString &datei)
{
    return LeseBankCsvAuszug(bytes, datei).umsaetze;
}

Kontoauszug LeseBankCsvAuszug(const QByteArray &bytes, const QString &datei, int *auszuege)
{
    Kontoauszug aus;
    Exportleser leser(datei, aus);
    leser.lies(zerlege(dekodiere(bytes), datei));
    if (auszuege)
        *auszuege = leser.abschnitte();
    return aus;
}
