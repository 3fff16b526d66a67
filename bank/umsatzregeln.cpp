/*
 * Turns the text of the rules file into rules and finds the first one that fits a bank entry. Each
 * line passes through zerlege and regel, which throw Ungueltig for a faulty one; leseZeile catches
 * it, and ausText stores either the rule or its error. Rules other than patterns carry their text
 * already folded, with its character pairs. The method ordne folds the entry's fields through the
 * same falte, so the two sides compare equal, and uses the pairs to skip most of the hopeless text
 * searches cheaply.
 */
#include "umsatzregeln.h"

#include "base/cp1252.h"
#include "base/dateimeldung.h"
#include "base/lesedatei.h"
#include "base/utf16.h"

namespace {
// Fields are numbered 0 to 4 in the order of Regelfeld, which feldtext and the cast in ordne rely
// on; Alles comes after them and is no index.
constexpr int k_anzahlFelder = 5; // the fields "Alles" looks at

QString ohneLeerzeichen(QString s)
{
    s.remove(u' ');
    return s;
}

// The text case-folded as QString::toCaseFolded does, ASCII text (where
// folding is just A-Z to a-z) without the Unicode tables.
QString gefaltet(QString text)
{
    // Read through constData, which does not detach a shared string; text without capitals is then
    // returned without a copy of its characters.
    const QChar *zeichen = text.constData();
    const qsizetype n = text.size();
    qsizetype erster = n; // the first capital
    for (qsizetype i = 0; i < n; ++i) {
        // One character beyond ASCII hands the whole text to Qt, because its folding may need more
        // than the A-Z shift.
        if (zeichen[i].unicode() >= 0x80)
            return std::move(text).toCaseFolded();
        if (erster == n && zeichen[i] >= u'A' && zeichen[i] <= u'Z')
            erster = i;
    }
    if (erster == n)
        return text;
    // data() detaches the string if it is shared, so the pointer is fetched anew instead of
    // writing through zeichen.
    for (QChar *c = text.data() + erster, *ende = text.data() + n; c != ende; ++c)
        if (c->unicode() >= u'A' && c->unicode() <= u'Z')
            *c = QChar(c->unicode() + (u'a' - u'A'));
    return text;
}

QString falte(const QString &text, Regelfeld feld)
{
    return gefaltet(feld == Regelfeld::Iban ? ohneLeerzeichen(text) : text);
}

const QString &feldtext(const Umsatz &u, int k)
{
    switch (k) {
    case 0:
        return u.gegenseite;
    case 1:
        return u.zweck;
    case 2:
        return u.gegenIban;
    case 3:
        return u.glaeubigerId;
    default:
        return u.buchungstext;
    }
}

// Thrown within the reading of one line and caught in leseZeile, so a faulty line costs only
// itself and not the rest of the file.
struct Ungueltig
{
    QString grund;
};

// The fields of a rule's line; a comment ends it. Empty for a line without a rule.
QStringList zerlege(QStringView zeile)
{
    std::optional<CsvSatz> satz;
    try {
        CsvLeser leser(zeile, Umsatzregeln::zeilenform(Csvform::Streng));
        satz = leser.naechster();
    } catch (const CsvFehler &f) {
        // An unclosed quote keeps the CSV reader's own wording; other damage is reported as text
        // after the closing quote.
        throw Ungueltig{f.art() == CsvFehler::Art::NichtGeschlossen
                            ? f.meldung()
                            : QStringLiteral("Text nach dem Anführungszeichen")};
    }
    if (!satz || (satz->felder.size() == 1 && satz->felder.first().isEmpty()))
        return {};
    return satz->felder;
}

Umsatzziel ziel(const QString &text)
{
    if (text.compare(u"ignorieren", Qt::CaseInsensitive) == 0)
        return {Umsatzziel::Ignorieren, 0};
    // The pattern admits 1 to 99 without a leading zero, and the limits below narrow that: "a20"
    // is expense 20, while "A21", "K7" and "A05" all reach the throw at the end.
    static const QRegularExpression form(QStringLiteral("^([AEK])([1-9][0-9]?)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto t = form.match(text);
    if (t.hasMatch()) {
        const QChar art = t.captured(1).toUpper().front();
        const int k = t.captured(2).toInt();
        if (art == u'A' && k <= 20)
            return {Umsatzziel::Ausgabe, k};
        if (art == u'E' && k <= 20)
            return {Umsatzziel::Einnahme, k};
        if (art == u'K' && k <= 6)
            return {Umsatzziel::Konto, k};
    }
    throw Ungueltig{
        QStringLiteral("unbekanntes Ziel '%1' (A1…A20, E1…E20, K1…K6, ignorieren)").arg(Meldung::zitatAusDatei(text))};
}

Umsatzregel regel(const QStringList &f, int zeile)
{
    if (f.size() != 4)
        throw Ungueltig{QStringLiteral("4 Felder erwartet (Feld;Vergleich;Text;Ziel), %1 gefunden").arg(f.size())};
    Umsatzregel r;
    r.zeile = zeile;
    static const std::pair<const char16_t *, Regelfeld> felder[] = {{u"Gegenseite", Regelfeld::Gegenseite},
                                                                    {u"Zweck", Regelfeld::Zweck},
                                                                    {u"IBAN", Regelfeld::Iban},
                                                                    {u"Gläubiger-ID", Regelfeld::GlaeubigerId},
                                                                    {u"Buchungstext", Regelfeld::Buchungstext},
                                                                    {u"Alles", Regelfeld::Alles}};
    bool gefunden = false;
    for (const auto &[name, feld] : felder) {
        if (f[0].compare(QStringView(name), Qt::CaseInsensitive) == 0) {
            r.feld = feld;
            gefunden = true;
        }
    }
    if (!gefunden)
        throw Ungueltig{QStringLiteral("unbekanntes Feld '%1'").arg(Meldung::zitatAusDatei(f[0]))};
    // Inner blanks are collapsed, so "beginnt  mit" with two blanks is still understood; the error
    // message quotes the field as it was written.
    const QString vergleich = f[1].simplified();
    if (vergleich.compare(u"enthält", Qt::CaseInsensitive) == 0)
        r.vergleich = Regelvergleich::Enthaelt;
    else if (vergleich.compare(u"ist", Qt::CaseInsensitive) == 0)
        r.vergleich = Regelvergleich::Ist;
    else if (vergleich.compare(u"beginnt mit", Qt::CaseInsensitive) == 0)
        r.vergleich = Regelvergleich::BeginntMit;
    else if (vergleich.compare(u"Muster", Qt::CaseInsensitive) == 0)
        r.vergleich = Regelvergleich::Muster;
    else
        throw Ungueltig{QStringLiteral("unbekannter Vergleich '%1'").arg(Meldung::zitatAusDatei(f[1]))};
    r.text = f[2];
    r.ziel = ziel(f[3]);
    // A pattern is kept unfolded and ignores case by its own option, since folding would alter
    // escapes: \S would turn into \s. Its gefaltet and paare stay empty, so ordne must not apply
    // the pair test to it.
    if (r.vergleich == Regelvergleich::Muster) {
        r.muster = QRegularExpression(r.text, QRegularExpression::CaseInsensitiveOption
                                                  | QRegularExpression::UseUnicodePropertiesOption);
        // The offset counts from 0, the message from 1.
        if (!r.muster.isValid())
            throw Ungueltig{QStringLiteral("Muster fehlerhaft an Stelle %1").arg(r.muster.patternErrorOffset() + 1)};
        r.muster.optimize();
    } else {
        r.gefaltet = falte(r.text, r.feld);
        r.paare = Zeichenpaare::von(r.gefaltet);
    }
    return r;
}
} // namespace

// For "ab" the hash is (97 * 31 + 98) & 255 = 33, so bit 33 of the first word is set. Different
// pairs may share a bit, so a passed test proves nothing, but a missing bit proves that the pair
// is absent. Text shorter than two characters sets no bit and is therefore never ruled out.
Zeichenpaare Zeichenpaare::von(QStringView text)
{
    Zeichenpaare p;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const unsigned h = (unsigned(text[i].unicode()) * 31u + unsigned(text[i + 1].unicode())) & 255u;
        // The upper two bits of h choose the word, the lower six the bit in it; the 1 must be 64
        // bits wide for shifts up to 63.
        p.bits[h >> 6] |= std::uint64_t(1) << (h & 63u);
    }
    return p;
}

Csvform Umsatzregeln::zeilenform(Csvform::Strenge strenge)
{
    Csvform form = Csvform::mit(u';', strenge);
    form.vonHand = true;
    form.kommentar = u'#';
    return form;
}

Umsatzregeln::Zeilenlesung Umsatzregeln::leseZeile(QStringView zeile, int nummer)
{
    Zeilenlesung l;
    try {
        const QStringList felder = zerlege(zeile);
        // The rule is assigned only once regel has returned, so a line that throws leaves regel
        // empty and sets only grund.
        if (!felder.isEmpty())
            l.regel = regel(felder, nummer);
    } catch (const Ungueltig &u) {
        l.grund = u.grund;
    }
    return l;
}

QString Umsatzregeln::fehlertext(int nummer, const QString &grund)
{
    return QStringLiteral("Regel in Zeile %1 ungültig: %2").arg(nummer).arg(grund);
}

Umsatzregeln Umsatzregeln::ausText(const QString &text)
{
    Umsatzregeln r;
    // A byte order mark left in place would become part of the first line and spoil its field name
    // or comment sign.
    const QStringView alles = QStringView(text).startsWith(u'\xFEFF') ? QStringView(text).mid(1) : QStringView(text);
    int nummer = 0;
    for (QStringView zeile : alles.split(u'\n')) {
        // Blank and comment lines count too, so that the numbers in messages match those an editor
        // shows.
        ++nummer;
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        Zeilenlesung l = leseZeile(zeile, nummer);
        if (l.regel)
            r.m_regeln.append(std::move(*l.regel));
        else if (!l.grund.isEmpty())
            r.m_fehler.append(fehlertext(nummer, l.grund));
    }
    return r;
}

// Where the file is missing or an exception leaves the function, `utf8` is not written; a caller
// must give it a starting value.
std::optional<QString> Umsatzregeln::liesDatei(const QString &pfad, bool *utf8)
{
    Lesen::Lesung l = Lesen::lies(pfad, GroessteUmsatzdatei);
    switch (l.ausgang) {
    case Lesen::Ausgang::Fehlt:
        return std::nullopt;
    case Lesen::Ausgang::ZuGross:
        throw Umsatzfehler(UmsatzMeldung::inDatei(pfad, UmsatzMeldung::zuGross()));
    case Lesen::Ausgang::NichtGeoeffnet:
        throw Umsatzfehler(Meldung::nichtGeoeffnet(pfad));
    case Lesen::Ausgang::Gelesen:
        break;
    }
    QByteArray &bytes = l.bytes;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    } else if (auto text = Utf16::text(bytes)) {
        // Saved as "Unicode" by Windows' Notepad.
        if (utf8)
            *utf8 = false;
        return text;
    }
    // Judged over the whole file: a single invalid byte switches all of it to the code page.
    const bool gueltig = QByteArrayView(bytes).isValidUtf8();
    if (utf8)
        *utf8 = gueltig;
    // A file written by an editor of Windows' code page is read as such.
    return gueltig ? QString::fromUtf8(bytes) : Cp1252::dekodiere(bytes);
}

Umsatzregeln Umsatzregeln::ausDatei(const QString &pfad)
{
    const auto text = liesDatei(pfad);
    return text ? ausText(*text) : Umsatzregeln();
}

// The errors are not carried over; fehler() of the selection is empty.
Umsatzregeln Umsatzregeln::auswahl(const std::function<bool(const Umsatzregel &)> &waehle) const
{
    Umsatzregeln r;
    for (const Umsatzregel &regel : m_regeln)
        if (waehle(regel))
            r.m_regeln.append(regel);
    return r;
}

// The pointer leads into m_regeln, so it must not be used after this object is gone or its rules
// have changed.
const Umsatzregel *Umsatzregeln::ordne(const Umsatz &u) const
{
    if (m_regeln.isEmpty())
        return nullptr;
    // Each field folded once, with its pairs; "Alles" may use any of them.
    std::array<QString, k_anzahlFelder> gefaltet;
    std::array<Zeichenpaare, k_anzahlFelder> paare;
    Zeichenpaare allePaare;
    for (int k = 0; k < k_anzahlFelder; ++k) {
        // Index 2 is the IBAN in feldtext and loses its blanks, as the rule's text did in regel.
        // Zweck stands for the other fields, which falte treats alike.
        gefaltet[size_t(k)] = falte(feldtext(u, k), k == 2 ? Regelfeld::Iban : Regelfeld::Zweck);
        paare[size_t(k)] = Zeichenpaare::von(gefaltet[size_t(k)]);
        allePaare |= paare[size_t(k)];
    }
    const auto passt = [&](const Umsatzregel &r, int k) {
        // Must come before the pair test and uses the field as delivered, not its folded form.
        if (r.vergleich == Regelvergleich::Muster)
            return r.muster.match(feldtext(u, k)).hasMatch();
        // Equality, prefix and containment all require the field to hold every pair of the rule's
        // text, so one missing pair settles all three.
        if (!paare[size_t(k)].enthaelt(r.paare))
            return false;
        const QString &f = gefaltet[size_t(k)];
        switch (r.vergleich) {
        case Regelvergleich::Ist:
            return f == r.gefaltet;
        case Regelvergleich::BeginntMit:
            return f.startsWith(r.gefaltet);
        default:
            return f.contains(r.gefaltet);
        }
    };
    for (const Umsatzregel &r : m_regeln) {
        if (r.feld == Regelfeld::Alles) {
            // The union of all fields' pairs can rule out five searches at once. It may also pass
            // when the pairs are spread over several fields, so passt still tests each field by
            // itself.
            if (r.vergleich != Regelvergleich::Muster && !allePaare.enthaelt(r.paare))
                continue;
            for (int k = 0; k < k_anzahlFelder; ++k)
                if (passt(r, k))
                    return &r;
        } else if (passt(r, int(r.feld))) {
            return &r;
        }
    }
    return nullptr;
}
