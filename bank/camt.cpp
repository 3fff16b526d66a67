/*
 * Reads one or more CAMT documents, set one after another in the same bytes, into a Kontoauszug.
 * LeseCamtAuszug converts everything to UTF-8, cuts at XML declarations and gives each piece to
 * the same CamtLeser, which pulls tokens and keeps the path of open elements. On a start tag
 * beginne() either reads a value through to its end tag or adds the element to the path, from
 * which beende() removes it. An entry is gathered in m_eintrag and turned into lines of the result
 * at its end tag. Balances and entries use the account as read up to then, so the account has to
 * come before them.
 */
#include "camt.h"

#include "base/cp1252.h"
#include "base/dateimeldung.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {
// Marked noreturn, so functions with a result may end in a call to it.
[[noreturn]] void fehler(const QString &datei, const QString &grund)
{
    throw Umsatzfehler(UmsatzMeldung::inDatei(datei, grund));
}

// ISO-8859-15 differs from ISO-8859-1 in eight characters.
QString ausLatin9(const QByteArray &bytes)
{
    // Latin-1 maps each byte to the code point of the same number, which leaves just the eight
    // differing ones to replace; 0xA4, for instance, becomes the euro sign 0x20AC.
    QString s = QString::fromLatin1(bytes);
    for (QChar &c : s) {
        switch (c.unicode()) {
        case 0xA4:
            c = QChar(0x20AC);
            break;
        case 0xA6:
            c = QChar(0x0160);
            break;
        case 0xA8:
            c = QChar(0x0161);
            break;
        case 0xB4:
            c = QChar(0x017D);
            break;
        case 0xB8:
            c = QChar(0x017E);
            break;
        case 0xBC:
            c = QChar(0x0152);
            break;
        case 0xBD:
            c = QChar(0x0153);
            break;
        case 0xBE:
            c = QChar(0x0178);
            break;
        default:
            break;
        }
    }
    return s;
}

// Refuses malformed input instead of letting replacement characters slip into names and purposes.
QByteArray strengUtf8(QByteArrayView bytes, const QString &datei)
{
    if (!bytes.isValidUtf8())
        fehler(datei, QStringLiteral("Zeichen, die nicht der Kodierung entsprechen"));
    return bytes.toByteArray();
}

QString streng(QStringDecoder::Encoding kodierung, QByteArrayView bytes, const QString &datei)
{
    QStringDecoder dekodierer(kodierung);
    QString s = dekodierer(bytes);
    if (dekodierer.hasError())
        fehler(datei, QStringLiteral("Zeichen, die nicht der Kodierung entsprechen"));
    return s;
}

// Text of another encoding as UTF-8, its XML declarations saying so.
QByteArray alsUtf8(const QString &text)
{
    // The bytes change to UTF-8, so a declaration still naming the old encoding would mislead the
    // XML reader. Every declaration in the text is rewritten, as several documents may follow, and
    // the quote character is kept: encoding='ISO-8859-1' becomes encoding='UTF-8'.
    static const QRegularExpression erklaerung(
        QStringLiteral("(<\\?xml[^>]*?encoding\\s*=\\s*)([\"'])[A-Za-z0-9._-]*\\2"));
    QString t = text;
    t.replace(erklaerung, QStringLiteral("\\1\\2UTF-8\\2"));
    return t.toUtf8();
}

// The document as UTF-8: by its byte order mark, else by the encoding its XML
// declaration names (UTF-8 when it names none). Encodings that Qt's own XML
// reader lacks are converted here.
QByteArray dekodiere(const QByteArray &bytes, const QString &datei)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return strengUtf8(QByteArrayView(bytes).sliced(3), datei);
    if (bytes.startsWith("\xFF\xFE"))
        return alsUtf8(streng(QStringDecoder::Utf16LE, QByteArrayView(bytes).sliced(2), datei));
    if (bytes.startsWith("\xFE\xFF"))
        return alsUtf8(streng(QStringDecoder::Utf16BE, QByteArrayView(bytes).sliced(2), datei));
    QString name;
    if (bytes.startsWith("<?xml")) {
        const qsizetype ende = bytes.indexOf("?>");
        // A declaration that does not end within the first 1000 bytes is not searched, and the
        // text is then treated like one that names no encoding.
        if (ende > 0 && ende < 1000) {
            static const QRegularExpression kodierung(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
            const auto treffer = kodierung.match(QString::fromLatin1(bytes.left(ende)));
            if (treffer.hasMatch())
                name = treffer.captured(1).toLower();
        }
    }
    if (name.isEmpty() || name == u"utf-8" || name == u"utf8") {
        if (!QByteArrayView(bytes).isValidUtf8())
            fehler(datei, QStringLiteral("Zeichen, die nicht der Kodierung entsprechen"));
        return bytes;
    }
    // ASCII shares its characters with the lower half of Latin-1, so both take the same path;
    // bytes from 0x80 up are read as Latin-1 there, not refused.
    if (name == u"iso-8859-1" || name == u"iso8859-1" || name == u"iso_8859-1" || name == u"latin1"
        || name == u"latin-1" || name == u"l1" || name == u"us-ascii" || name == u"ascii")
        return alsUtf8(QString::fromLatin1(bytes));
    if (name == u"iso-8859-15" || name == u"iso8859-15" || name == u"iso_8859-15" || name == u"latin-9"
        || name == u"latin9")
        return alsUtf8(ausLatin9(bytes));
    if (name == u"windows-1252" || name == u"cp1252")
        return alsUtf8(Cp1252::dekodiere(bytes));
    fehler(datei, QStringLiteral("Zeichenkodierung '%1' wird nicht unterstützt").arg(Meldung::zitatAusDatei(name)));
}

// The bytes of UTF-8 text that hold its first `zeichen` UTF-16 code units.
qsizetype bytesVon(QByteArrayView utf8, qint64 zeichen)
{
    // Needed because the XML reader reports its offset in UTF-16 units while the documents are cut
    // by bytes. For "aä€" three units give 1 + 2 + 3 = 6 bytes; a character of four bytes uses up
    // two units.
    qsizetype i = 0;
    while (zeichen > 0 && i < utf8.size()) {
        // Eight ASCII bytes at once: a code unit each.
        if (zeichen >= 8 && utf8.size() - i >= 8) {
            std::uint64_t acht = 0;
            std::memcpy(&acht, utf8.data() + i, 8);
            // The mask picks the top bit of each byte; if none is set, all eight are ASCII.
            if ((acht & 0x8080808080808080U) == 0) {
                zeichen -= 8;
                i += 8;
                continue;
            }
        }
        // The lead byte alone tells the length, which relies on dekodiere() having let only valid
        // UTF-8 through.
        const auto b = static_cast<unsigned char>(utf8[i]);
        const qsizetype laenge = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        zeichen -= laenge == 4 ? 2 : 1;
        i += laenge;
    }
    return std::min(i, utf8.size());
}

// Where the first "<?xml" at or after `ab` begins; -1 where there is none.
// By its "?", rare in a document, which the C library finds fast.
qsizetype naechsteErklaerung(QByteArrayView text, qsizetype ab)
{
    constexpr QByteArrayView erklaerung("<?xml");
    // Starting one past `ab` keeps k - 1 from falling before `ab`. In "<a/><?xml" searched from 0,
    // the "?" is at 5 and the result is 4. The "?" of a closing "?>" fails the comparison and the
    // search goes on behind it.
    for (qsizetype i = ab + 1; i < text.size();) {
        const auto *frage = static_cast<const char *>(std::memchr(text.data() + i, '?', size_t(text.size() - i)));
        if (!frage)
            break;
        const qsizetype k = frage - text.data();
        if (text[k - 1] == '<' && text.sliced(k - 1).startsWith(erklaerung))
            return k - 1;
        i = k + 1;
    }
    return -1;
}

struct Partei
{
    QString name;
    // May also hold an account number that is not an IBAN, from Othr/Id.
    QString iban;
};

struct Wert
{
    // Kept as text; it is turned into a Betrag only when it is used, so an unreadable amount that
    // is not needed raises no error.
    QString text;
    QString waehrung;
};

// One transaction of an entry (TxDtls).
struct Teil
{
    std::optional<Wert> amt, txAmt, instdAmt;
    Partei dbtr, cdtr;
    QString glaeubigerId, mandat, referenz, codeDomain, codeProprietaer;
    QStringList ustrd;
    bool rueckgabe = false; // return information (RtrInf): a return debit or a transfer sent back
};

// One entry (Ntry) as far as it has been read.
struct Eintrag
{
    std::optional<Wert> amt;
    // Kept as read and interpreted in schliesseEintrag(), since an element may depend on others
    // that come later in the entry.
    QString cdtDbtInd, rvslInd, status, buchung, valuta, referenz, eintragsreferenz, codeDomain, codeProprietaer,
        zusatz;
    QList<Teil> teile;
};

// The statement's account.
struct Konto
{
    QString iban;
    QString inhaber;
};

QString ohneLeerzeichen(QString s)
{
    s.remove(u' ');
    return s.toUpper();
}

// The text of an element as it was meant: the line breaks and indentation of
// a pretty-printed file become one blank.
QString glaette(const QString &text)
{
    // Without a line break the text is only trimmed; runs of blanks inside it stay. With one,
    // "Miete", a break, four blanks and "Mai" become "Miete Mai".
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; }))
        return text.trimmed();
    QString aus;
    aus.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        if (text[i].isSpace()) {
            qsizetype j = i;
            bool umbruch = false;
            while (j < text.size() && text[j].isSpace()) {
                umbruch = umbruch || text[j] == u'\n' || text[j] == u'\r';
                ++j;
            }
            if (umbruch)
                aus += u' ';
            else
                aus += QStringView(text).mid(i, j - i);
            i = j;
        } else {
            aus += text[i++];
        }
    }
    return aus.trimmed();
}

// The unstructured purpose parts joined: a part of the full 140 characters
// was cut there and goes on directly, shorter parts are separated by a blank.
QString verbinde(const QStringList &teile)
{
    QString zweck;
    for (const QString &roh : teile) {
        const QString t = glaette(roh);
        if (t.isEmpty())
            continue;
        // The joined length is tested: after one full part it is 140, after two 280, and the next
        // part follows directly. A first part whose last character was a blank is 139 long after
        // glaette() and so gets its blank back.
        if (!zweck.isEmpty() && !zweck.endsWith(u' ') && zweck.size() % 140 != 0)
            zweck += u' ';
        zweck += t;
    }
    return zweck.trimmed();
}

// An element name's place in a table of 256 by its length and first two
// letters, which tell the names the reader knows apart.
constexpr unsigned platz(size_t laenge, char16_t erster, char16_t zweiter)
{
    // "Cd" gives 2 * 2 + 67 * 14 + 100 = 1042, and 1042 & 255 is place 18. The factors matter only
    // in that no two known names meet, which building k_plaetze checks.
    return (unsigned(laenge) * 2U + unsigned(erster) * 14U + unsigned(zweiter)) & 255U;
}

// One reader serves all documents of a file, so that the statements are numbered through. It holds
// references to the file name and the result, which must outlive it.
class CamtLeser
{
public:
    CamtLeser(const QString &datei, Kontoauszug &aus)
        : m_datei(datei)
        , m_aus(aus)
    {}

    // Reads one document from the start of `text`; returns how many characters
    // it took, or -1 when `text` ends before the document does and `zuKurz` allows it.
    qsizetype lies(const QByteArray &text, qint64 ersteZeile, bool zuKurz)
    {
        // Remembered so that an attempt on too short a piece can be undone; the same document is
        // then read again from its start.
        const qsizetype vorher = m_aus.umsaetze.size();
        const qsizetype saldenVorher = m_aus.salden.size();
        const int auszuegeVorher = m_auszuege;
        m_r.emplace(text);
        QXmlStreamReader &r = *m_r;
        m_pfad.clear();
        while (!r.atEnd()) {
            const auto token = r.readNext();
            // Without a DTD a document cannot declare entities of its own.
            if (token == QXmlStreamReader::DTD)
                fehler(m_datei, QStringLiteral("eine DTD ist nicht erlaubt"));
            if (token == QXmlStreamReader::StartElement) {
                beginne();
            } else if (token == QXmlStreamReader::EndElement) {
                beende();
                // An empty path after an end tag means that the Document element is closed.
                // Whatever follows is left to the caller, which needs the length in bytes.
                if (m_pfad.isEmpty())
                    return bytesVon(text, r.characterOffset());
            }
        }
        if (zuKurz && r.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
            m_aus.umsaetze.resize(vorher);
            m_aus.salden.resize(saldenVorher);
            m_auszuege = auszuegeVorher;
            return -1;
        }
        if (r.hasError())
            fehler(m_datei, QStringLiteral("kein gültiges XML (Zeile %1, Spalte %2)")
                                .arg(ersteZeile + r.lineNumber() - 1)
                                .arg(r.columnNumber()));
        fehler(m_datei, QStringLiteral("kein XML-Dokument"));
    }

    [[nodiscard]] int auszuege() const { return m_auszuege; }

private:
    // The paths are kept as the local names' codes; a path of up to ten
    // names is one number, six bits a name.
    enum Name : std::uint8_t {
        // Must stay 0, the number that relativ() returns for a path it cannot express and that no
        // case below has. The last name, ValDt, is 46, and six bits reach to 63.
        Anderer,
        Acct,
        AcctSvcrRef,
        AddtlNtryInf,
        Amt,
        AmtDtls,
        Bal,
        BkTxCd,
        BookgDt,
        Cd,
        CdtDbtInd,
        Cdtr,
        CdtrAcct,
        Dbtr,
        DbtrAcct,
        Document,
        Domn,
        Dt,
        DtTm,
        Fmly,
        IBAN,
        Id,
        InstdAmt,
        MndtId,
        Nm,
        Ntfctn,
        Ntry,
        NtryDtls,
        NtryRef,
        Othr,
        Ownr,
        Prtry,
        PrvtId,
        Pty,
        Refs,
        RltdPties,
        RmtInf,
        Rpt,
        RtrInf,
        RvslInd,
        Stmt,
        Sts,
        SubFmlyCd,
        TxAmt,
        TxDtls,
        Ustrd,
        ValDt
    };

    // The known names, and the code of a local name: the one known name in its
    // place, compared in full.
    static constexpr std::pair<std::u16string_view, Name> k_namen[] = {{u"Cd", Cd},
                                                                       {u"Dt", Dt},
                                                                       {u"Id", Id},
                                                                       {u"Nm", Nm},
                                                                       {u"Amt", Amt},
                                                                       {u"Bal", Bal},
                                                                       {u"Pty", Pty},
                                                                       {u"Rpt", Rpt},
                                                                       {u"Sts", Sts},
                                                                       {u"Acct", Acct},
                                                                       {u"Cdtr", Cdtr},
                                                                       {u"Dbtr", Dbtr},
                                                                       {u"Domn", Domn},
                                                                       {u"DtTm", DtTm},
                                                                       {u"Fmly", Fmly},
                                                                       {u"IBAN", IBAN},
                                                                       {u"Ntry", Ntry},
                                                                       {u"Othr", Othr},
                                                                       {u"Ownr", Ownr},
                                                                       {u"Refs", Refs},
                                                                       {u"Stmt", Stmt},
                                                                       {u"Prtry", Prtry},
                                                                       {u"TxAmt", TxAmt},
                                                                       {u"Ustrd", Ustrd},
                                                                       {u"ValDt", ValDt},
                                                                       {u"BkTxCd", BkTxCd},
                                                                       {u"MndtId", MndtId},
                                                                       {u"Ntfctn", Ntfctn},
                                                                       {u"PrvtId", PrvtId},
                                                                       {u"RmtInf", RmtInf},
                                                                       {u"RtrInf", RtrInf},
                                                                       {u"NtryRef", NtryRef},
                                                                       {u"TxDtls", TxDtls},
                                                                       {u"AmtDtls", AmtDtls},
                                                                       {u"BookgDt", BookgDt},
                                                                       {u"RvslInd", RvslInd},
                                                                       {u"CdtrAcct", CdtrAcct},
                                                                       {u"DbtrAcct", DbtrAcct},
                                                                       {u"Document", Document},
                                                                       {u"InstdAmt", InstdAmt},
                                                                       {u"NtryDtls", NtryDtls},
                                                                       {u"CdtDbtInd", CdtDbtInd},
                                                                       {u"RltdPties", RltdPties},
                                                                       {u"SubFmlyCd", SubFmlyCd},
                                                                       {u"AcctSvcrRef", AcctSvcrRef},
                                                                       {u"AddtlNtryInf", AddtlNtryInf}};
    static constexpr size_t k_anzahlNamen = std::size(k_namen);
    // Each known name's index in `k_namen` at its place; -1 for a free place.
    static constexpr std::array<std::int8_t, 256> k_plaetze = [] {
        // Computed while compiling. The 46 names lie scattered over 256 places, so a lookup costs
        // one comparison at most.
        std::array<std::int8_t, 256> p{};
        p.fill(-1);
        for (size_t i = 0; i != k_anzahlNamen; ++i) {
            std::int8_t &ziel = p[platz(k_namen[i].first.size(), k_namen[i].first[0], k_namen[i].first[1])];
            if (ziel >= 0)
                throw "two names in one place"; // not a constant expression: the build fails
            ziel = std::int8_t(i);
        }
        return p;
    }();

    static Name code(QStringView name)
    {
        // A name of one letter has no second one for platz() to use.
        if (name.size() < 2)
            return Anderer;
        const auto laenge = size_t(name.size());
        const int i = k_plaetze[platz(laenge, name[0].unicode(), name[1].unicode())];
        // The full comparison is needed because an unknown name can land on the place of a known
        // one.
        if (i < 0 || k_namen[size_t(i)].first.size() != laenge
            || std::memcmp(k_namen[size_t(i)].first.data(), name.utf16(), laenge * sizeof(char16_t)) != 0)
            return Anderer;
        return k_namen[size_t(i)].second;
    }

    // The number of a path of names.
    static constexpr std::uint64_t pfad(std::initializer_list<Name> folge)
    {
        // The first name ends up in the highest bits. BookgDt is 8 and Dt is 17, so the path of
        // the two is 8 * 64 + 17 = 529.
        std::uint64_t p = 0;
        for (const Name n : folge)
            p = p << 6 | n;
        return p;
    }

    // The number of the path below `ab`, the current element last; 0 when it
    // holds a name not known or is longer than ten names.
    [[nodiscard]] std::uint64_t relativ(qsizetype ab, Name name) const
    {
        // At most nine names from the path and the current one fit into 60 of the 64 bits. Beyond
        // that the shift would push the first names out, and a deep path could pass for a short
        // one.
        if (name == Anderer || m_pfad.size() - ab >= 10)
            return 0;
        std::uint64_t p = 0;
        for (qsizetype i = ab; i < m_pfad.size(); ++i) {
            if (m_pfad[i] == Anderer)
                return 0;
            p = p << 6 | m_pfad[i];
        }
        return p << 6 | name;
    }

    Wert wert()
    {
        Wert w;
        // Read before the text, because reading the text moves the reader on and the attributes of
        // the start tag are gone.
        w.waehrung = m_r->attributes().value(QLatin1String("Ccy")).toString();
        w.text = text();
        return w;
    }

    // The text of the current element and of any inside it, up to its end tag
    // (as readElementText with IncludeChildElements, allocating once for the
    // usual single piece of text). At an error the reader stops and the main
    // loop reports it.
    QString sammle()
    {
        QString s;
        // Counts the elements still open, the current one included. Its end tag is consumed here,
        // so beende() never sees it, and the caller must not add the element to the path.
        for (int tiefe = 1; tiefe > 0;) {
            switch (m_r->readNext()) {
            case QXmlStreamReader::Characters:
                if (s.isEmpty())
                    s = m_r->text().toString();
                else
                    s += m_r->text();
                break;
            case QXmlStreamReader::StartElement:
                ++tiefe;
                break;
            case QXmlStreamReader::EndElement:
                --tiefe;
                break;
            case QXmlStreamReader::Invalid:
            case QXmlStreamReader::EndDocument:
                return s;
            default:
                break; // comments, processing instructions
            }
        }
        return s;
    }

    QString text() { return sammle().trimmed(); }

    void beginne()
    {
        // The depth decides what a name can mean: 0 is the root, 2 a statement, 3 its accounts,
        // balances and entries, 5 a transaction within an entry. A branch that reads its element
        // to the end returns at once; otherwise the name goes on the path below.
        const Name name = code(m_r->name());
        const qsizetype tiefe = m_pfad.size();
        if (tiefe == 0) {
            static const QRegularExpression camt(
                QStringLiteral("^urn:iso:std:iso:20022:tech:xsd:camt\\.05[234]\\.001\\.0[1-8]$"));
            if (name != Document || !camt.match(m_r->namespaceUri()).hasMatch())
                fehler(m_datei, QStringLiteral("keine CAMT-Nachricht (camt.052, camt.053, camt.054)"));
        } else if (tiefe == 2 && (name == Stmt || name == Rpt || name == Ntfctn)) {
            // Cleared for each statement, so that one without an account does not take over the
            // previous one's.
            m_konto = Konto();
            m_art = name == Stmt  ? QStringLiteral("camt.053")
                    : name == Rpt ? QStringLiteral("camt.052")
                                  : QStringLiteral("camt.054");
            ++m_auszuege;
        } else if (tiefe == 3 && name == Ntry && istAuszug()) {
            m_eintrag = Eintrag();
        } else if (tiefe == 3 && name == Bal && istAuszug()) {
            // Consumes the whole balance with its end tag, hence the return without touching the
            // path.
            liesSaldo();
            return;
        } else if (tiefe >= 4 && istAuszug() && m_pfad[3] == Acct) {
            // Account paths are numbered from index 3 and so begin with Acct itself. Entry paths
            // start at 4, below Ntry, and transaction paths at 6, below TxDtls; the case labels
            // are written to match.
            if (liesKonto(relativ(3, name)))
                return;
        } else if (tiefe >= 4 && m_eintrag && istAuszug() && m_pfad[3] == Ntry) {
            if (tiefe == 5 && name == TxDtls && m_pfad[4] == NtryDtls) {
                m_eintrag->teile.append(Teil());
            } else if (tiefe >= 6 && m_pfad[4] == NtryDtls && m_pfad[5] == TxDtls) {
                if (liesTeil(relativ(6, name)))
                    return;
            } else if (liesEintrag(relativ(4, name))) {
                return;
            }
        }
        // Unknown elements are added as well: beende() removes one name for each end tag, and a
        // gap would shift all depths.
        m_pfad.append(name);
    }

    [[nodiscard]] bool istAuszug() const
    {
        return m_pfad.size() >= 3 && (m_pfad[2] == Stmt || m_pfad[2] == Rpt || m_pfad[2] == Ntfctn);
    }

    // A balance (Bal), read up to its end tag; the closing balance (type
    // CLBD) is kept, any other passed over.
    void liesSaldo()
    {
        // Bal is not on m_pfad while this runs, so the position inside it is kept here. Paths
        // longer than three names are not joined and match nothing; their content is passed over
        // tag by tag.
        QStringList pfad; // the names below Bal
        QString art, vorzeichen, tag;
        std::optional<Wert> amt;
        while (true) {
            const auto token = m_r->readNext();
            if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
                return; // the main loop reports it
            if (token == QXmlStreamReader::EndElement) {
                if (pfad.isEmpty())
                    break; // the end of Bal
                pfad.removeLast();
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            pfad.append(m_r->name().toString());
            const QString weg = pfad.size() <= 3 ? pfad.join(u'/') : QString();
            if (weg == u"Tp/CdOrPrtry/Cd")
                art = text();
            else if (weg == u"Amt")
                amt = wert();
            else if (weg == u"CdtDbtInd")
                vorzeichen = text();
            else if (weg == u"Dt/Dt" || weg == u"Dt/DtTm")
                tag = text();
            else
                continue;
            pfad.removeLast(); // read up to its end tag
        }
        // Leaves before the checks, so a balance of another type raises no error even when its
        // amount is missing.
        if (art != u"CLBD")
            return;
        if (!amt)
            fehler(m_datei, QStringLiteral("Kontostand ohne Betrag"));
        const Betrag b = betrag(*amt);
        if (vorzeichen != u"CRDT" && vorzeichen != u"DBIT")
            fehler(m_datei,
                   QStringLiteral("Soll/Haben-Kennzeichen '%1' nicht lesbar").arg(Meldung::zitatAusDatei(vorzeichen)));
        // The amount carries no sign of its own: 250.00 with DBIT is stored as -250.00. A balance
        // without a date gets an invalid day.
        m_aus.salden.append(Kontostand{m_konto.iban, datum(tag), vorzeichen == u"DBIT" ? Betrag() - b : b,
                                       m_auszuege - 1, amt->waehrung});
    }

    bool liesKonto(std::uint64_t p)
    {
        switch (p) {
        case pfad({Acct, Id, IBAN}):
            m_konto.iban = text();
            return true;
        case pfad({Acct, Id, Othr, Id}): {
            const QString id = text();
            // The IBAN wins in either order: it overwrites what is there, while another number
            // only fills an empty place.
            if (m_konto.iban.isEmpty())
                m_konto.iban = id;
            return true;
        }
        case pfad({Acct, Ownr, Nm}):
        case pfad({Acct, Ownr, Pty, Nm}):
            m_konto.inhaber = text();
            return true;
        default:
            return false;
        }
    }

    bool liesEintrag(std::uint64_t p)
    {
        // beginne() has checked that an entry is open. The result tells it what to do: true means
        // the element was read with its end tag, false that it is to go on the path, as containers
        // and unknown names do.
        Eintrag &e = *m_eintrag;
        switch (p) {
        case pfad({Amt}):
            e.amt = wert();
            return true;
        case pfad({CdtDbtInd}):
            e.cdtDbtInd = text();
            return true;
        case pfad({RvslInd}):
            e.rvslInd = text();
            return true;
        case pfad({Sts}):
            e.status = text();
            return true; // "BOOK", or <Cd>BOOK</Cd> since version 8
        case pfad({BookgDt, Dt}):
        case pfad({BookgDt, DtTm}):
            e.buchung = text();
            return true;
        case pfad({ValDt, Dt}):
        case pfad({ValDt, DtTm}):
            e.valuta = text();
            return true;
        case pfad({AcctSvcrRef}):
            e.referenz = text();
            return true;
        case pfad({NtryRef}):
            e.eintragsreferenz = text();
            return true;
        case pfad({AddtlNtryInf}):
            e.zusatz = glaette(text());
            return true;
        default:
            return liesCode(p, e.codeDomain, e.codeProprietaer);
        }
    }

    bool liesCode(std::uint64_t p, QString &domain, QString &proprietaer)
    {
        switch (p) {
        case pfad({BkTxCd, Prtry, Cd}):
            proprietaer = text();
            return true;
        case pfad({BkTxCd, Domn, Cd}):
        case pfad({BkTxCd, Domn, Fmly, Cd}):
        case pfad({BkTxCd, Domn, Fmly, SubFmlyCd}):
            // The parts are joined in the order they are read: PMNT, RCDT and ESCT become
            // "PMNT-RCDT-ESCT".
            if (!domain.isEmpty())
                domain += u'-';
            domain += text();
            return true;
        default:
            return false;
        }
    }

    bool liesTeil(std::uint64_t p)
    {
        // The list is not empty here: beginne() appends a part at TxDtls before anything below it
        // is read.
        Teil &t = m_eintrag->teile.last();
        switch (p) {
        case pfad({Amt}):
            t.amt = wert();
            return true;
        case pfad({AmtDtls, TxAmt, Amt}):
            t.txAmt = wert();
            return true;
        case pfad({AmtDtls, InstdAmt, Amt}):
            t.instdAmt = wert();
            return true;
        case pfad({Refs, MndtId}):
            t.mandat = text();
            return true;
        case pfad({Refs, AcctSvcrRef}):
            t.referenz = text();
            return true;
        case pfad({RltdPties, Dbtr, Nm}):
        case pfad({RltdPties, Dbtr, Pty, Nm}):
            t.dbtr.name = glaette(text());
            return true;
        case pfad({RltdPties, Cdtr, Nm}):
        case pfad({RltdPties, Cdtr, Pty, Nm}):
            t.cdtr.name = glaette(text());
            return true;
        case pfad({RltdPties, DbtrAcct, Id, IBAN}):
        case pfad({RltdPties, DbtrAcct, Id, Othr, Id}):
            t.dbtr.iban = text();
            return true;
        case pfad({RltdPties, CdtrAcct, Id, IBAN}):
        case pfad({RltdPties, CdtrAcct, Id, Othr, Id}):
            t.cdtr.iban = text();
            return true;
        case pfad({RltdPties, Cdtr, Id, PrvtId, Othr, Id}):
        case pfad({RltdPties, Cdtr, Pty, Id, PrvtId, Othr, Id}): {
            const QString id = text();
            // The first identification found is kept; later ones are read past.
            if (t.glaeubigerId.isEmpty())
                t.glaeubigerId = id;
            return true;
        }
        case pfad({RmtInf, Ustrd}):
            // Each element stays a separate part, because verbinde() decides from the lengths how
            // they are put together.
            t.ustrd.append(sammle());
            return true;
        case pfad({RtrInf}):
            // The presence of the element is what counts; its content is read only to get past it.
            t.rueckgabe = true;
            (void)sammle();
            return true;
        default:
            return liesCode(p, t.codeDomain, t.codeProprietaer);
        }
    }

    void beende()
    {
        if (m_pfad.isEmpty())
            return;
        // Worked out before the name is removed: four names with Ntry last mean that this end tag
        // is the entry's own, not one of an element inside it.
        const bool eintragEnde = m_pfad.size() == 4 && m_pfad[3] == Ntry && m_eintrag && istAuszug();
        m_pfad.removeLast();
        if (eintragEnde) {
            schliesseEintrag(*m_eintrag);
            m_eintrag.reset();
        }
    }

    Betrag betrag(const Wert &w) const
    {
        // A leading digit is required, so a signed amount such as "-5.00" is refused; the
        // direction comes from the credit or debit mark. The empty text is tested first, as
        // front() must not be called on it.
        const auto b = w.text.isEmpty() || !w.text.front().isDigit() ? std::nullopt : LeseBankbetrag(w.text, u'.');
        if (!b)
            fehler(m_datei, UmsatzMeldung::betragUnlesbar(w.text));
        return *b;
    }

    QDate datum(const QString &text) const
    {
        if (text.isEmpty())
            return {};
        const QDate d = LeseBankdatum(text);
        if (!d.isValid())
            fehler(m_datei, UmsatzMeldung::datumUnlesbar(text));
        return d;
    }

    // The amount of a transaction: of Amt, AmtDtls/TxAmt, AmtDtls/InstdAmt
    // the first in the entry's currency.
    std::optional<Betrag> teilbetrag(const Teil &t, const QString &waehrung) const
    {
        // For an entry in EUR with Amt in USD and TxAmt in EUR, TxAmt is used. If none matches,
        // there is no amount, which keeps the batch from being split.
        for (const auto &w : {t.amt, t.txAmt, t.instdAmt})
            if (w && w->waehrung == waehrung)
                return betrag(*w);
        return std::nullopt;
    }

    void schliesseEintrag(const Eintrag &e)
    {
        if (!e.amt)
            fehler(m_datei, QStringLiteral("Buchung ohne Betrag"));
        const Betrag gesamt = betrag(*e.amt);
        bool negativ = false;
        if (e.cdtDbtInd == u"DBIT")
            negativ = true;
        else if (e.cdtDbtInd != u"CRDT")
            fehler(m_datei,
                   QStringLiteral("Soll/Haben-Kennzeichen '%1' nicht lesbar").arg(Meldung::zitatAusDatei(e.cdtDbtInd)));

        Umsatz u;
        u.konto = m_konto.iban;
        u.auszug = m_auszuege - 1;
        u.valuta = datum(e.valuta);
        u.buchungstag = datum(e.buchung);
        // An entry without a booking day is given its value day.
        if (!u.buchungstag.isValid())
            u.buchungstag = u.valuta;
        u.waehrung = e.amt->waehrung;
        // Any other status, an empty one included, counts as booked.
        u.vorgemerkt = e.status == u"PDNG" || e.status == u"FUTR" || e.status == u"INFO";
        u.storno = e.rvslInd == u"true" || e.rvslInd == u"1";
        u.referenz = e.referenz.isEmpty() ? e.eintragsreferenz : e.referenz;
        u.art = m_art;

        // A batch: one line per transaction where their amounts add up.
        if (e.teile.size() >= 2) {
            // The parts must add up exactly. An entry of 100.00 with 60.00 and 40.00 becomes two
            // lines; with 60.00 and 30.00 it stays one line of 100.00. A part without a usable
            // amount stops the collection, and the differing list sizes then rule out the split.
            QList<Betrag> teile;
            ExakteSumme summe;
            for (const Teil &t : e.teile) {
                const auto b = teilbetrag(t, u.waehrung);
                if (!b)
                    break;
                teile.append(*b);
                summe.plus(*b);
            }
            bool passt = false;
            if (teile.size() == e.teile.size()) {
                try {
                    // A sum outside the range of Betrag raises BereichsFehler, which is taken as
                    // not matching.
                    passt = summe.ergebnis() == gesamt;
                } catch (const BereichsFehler &) {
                }
            }
            if (passt) {
                for (qsizetype i = 0; i < e.teile.size(); ++i) {
                    // Starts from the data common to the entry; amount, counterpart, purpose and
                    // codes are the part's own.
                    Umsatz z = u;
                    z.betrag = negativ ? Betrag() - teile[i] : teile[i];
                    fuelle(z, e, e.teile[i], negativ);
                    // Parts without a reference of their own would all carry the entry's, so their
                    // position is added: "R7" becomes "R7/1" and "R7/2".
                    if (!z.referenz.isEmpty() && e.teile[i].referenz.isEmpty())
                        z.referenz += QStringLiteral("/%1").arg(i + 1);
                    m_aus.umsaetze.append(std::move(z));
                }
                return;
            }
        }
        u.betrag = negativ ? Betrag() - gesamt : gesamt;
        // An empty part lets fuelle() treat an entry without transactions like any other. A batch
        // that was not split gets its full amount with the details of its first transaction.
        static const Teil keiner;
        fuelle(u, e, e.teile.isEmpty() ? keiner : e.teile.first(), negativ);
        m_aus.umsaetze.append(std::move(u));
    }

    [[nodiscard]] bool istInhaber(const Partei &p) const
    {
        // Account or name is enough for a match, but an empty value matches nothing; otherwise two
        // missing IBANs would count as equal.
        return (!p.iban.isEmpty() && !m_konto.iban.isEmpty()
                && ohneLeerzeichen(p.iban) == ohneLeerzeichen(m_konto.iban))
               || (!p.name.isEmpty() && !m_konto.inhaber.isEmpty()
                   && p.name.compare(m_konto.inhaber, Qt::CaseInsensitive) == 0);
    }

    // The counterpart, purpose and codes of one line.
    void fuelle(Umsatz &u, const Eintrag &e, const Teil &t, bool negativ) const
    {
        // Money out goes to the creditor, money in comes from the debtor; a
        // return turns that round (a direct debit given back is money in from
        // its creditor). A party with the statement's own account is never
        // the counterpart.
        const bool glaeubiger = negativ != t.rueckgabe;
        // The inequality flips the side for a return: money in gives the debtor, returned money in
        // the creditor, returned money out the debtor.
        const Partei &erste = glaeubiger ? t.cdtr : t.dbtr;
        const Partei &zweite = glaeubiger ? t.dbtr : t.cdtr;
        const auto taugt = [&](const Partei &p) { return !p.name.isEmpty() && !istInhaber(p); };
        if (taugt(erste)) {
            u.gegenseite = erste.name;
            u.gegenIban = erste.iban;
        } else if (taugt(zweite)) {
            u.gegenseite = zweite.name;
            u.gegenIban = zweite.iban;
        } else {
            // Neither party has a usable name, so the entry's additional text stands in and is
            // marked as a substitute. An IBAN is still taken from a party that is not the account
            // holder.
            u.gegenseite = e.zusatz;
            u.gegenseiteErsatz = !e.zusatz.isEmpty();
            if (!istInhaber(erste))
                u.gegenIban = erste.iban;
            else if (!istInhaber(zweite))
                u.gegenIban = zweite.iban;
        }
        u.zweck = verbinde(t.ustrd);
        if (u.zweck.isEmpty())
            u.zweck = e.zusatz;
        u.glaeubigerId = t.glaeubigerId;
        u.mandat = t.mandat;
        // The bank's own code goes before the domain code, and within each kind the transaction's
        // before the entry's.
        if (!t.codeProprietaer.isEmpty())
            u.buchungstext = t.codeProprietaer;
        else if (!e.codeProprietaer.isEmpty())
            u.buchungstext = e.codeProprietaer;
        else
            u.buchungstext = !t.codeDomain.isEmpty() ? t.codeDomain : e.codeDomain;
        if (!t.referenz.isEmpty())
            u.referenz = t.referenz;
    }

    const QString &m_datei;
    Kontoauszug &m_aus;
    // Optional so that each document, and each second attempt at one, gets a fresh reader.
    std::optional<QXmlStreamReader> m_r;
    // The open elements from the root down, without those that were read in one go.
    QVarLengthArray<Name, 32> m_pfad;
    Konto m_konto;
    QString m_art; // the kind of the statement being read: "camt.053", …
    // Set from the start tag of an Ntry to its end tag.
    std::optional<Eintrag> m_eintrag;
    int m_auszuege = 0;
};
} // namespace

bool SiehtAusWieXml(const QByteArray &bytes)
{
    QByteArrayView b(bytes);
    if (b.startsWith("\xEF\xBB\xBF"))
        b = b.sliced(3);
    // With a byte order mark of UTF-16, the characters are the pairs' other
    // bytes: one of each pair is looked at, and the other must be zero.
    qsizetype anfang = 0;
    qsizetype schritt = 1;
    if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF")) {
        // Points at the low byte of the first pair: in FF FE 3C 00 the "<" is at 2 with its zero
        // after it, in FE FF 00 3C it is at 3 with the zero before it.
        anfang = b.startsWith("\xFF\xFE") ? 2 : 3;
        schritt = 2;
    }
    for (qsizetype i = anfang; i < b.size(); i += schritt) {
        const char c = b[i];
        const bool hoch = schritt == 2 && (anfang == 2 ? i + 1 >= b.size() || b[i + 1] != '\0' : b[i - 1] != '\0');
        if (hoch)
            return false;
        if (c == '<')
            return true;
        // Only white space may come before the "<"; input that is empty or blank throughout is not
        // XML.
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return false;
}

QList<Umsatz> LeseCamt(const QByteArray &bytes, const QString &datei) { return LeseCamtAuszug(bytes, datei).umsaetze; }

Kontoauszug LeseCamtAuszug(const QByteArray &bytes, const QString &datei, int *auszuege)
{
    const QByteArray text = dekodiere(bytes, datei);
    Kontoauszug aus;
    CamtLeser leser(datei, aus);
    qsizetype pos = 0;
    // The line that `pos` is on, counted up to `gezaehlt` (only where another
    // document follows).
    qint64 zeile = 1;
    qsizetype gezaehlt = 0;
    // Several documents may follow one another in one file.
    while (true) {
        // An XML declaration must be the very first thing in its document, so blank space between
        // documents is skipped here. Space at the end of the input lets the loop finish.
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n'))
            ++pos;
        if (pos >= text.size())
            break;
        zeile += QByteArrayView(text).sliced(gezaehlt, pos - gezaehlt).count('\n');
        gezaehlt = pos;
        // Each document is given to the XML reader alone, up to the next XML
        // declaration; only when it goes on beyond that, the whole rest.
        const qsizetype naechste = naechsteErklaerung(text, pos + 1);
        // Stays negative until a document has been read. A cut can be wrong, for example at
        // "<?xml-stylesheet", which begins like a declaration; the first attempt then returns -1
        // and the rest is read uncut. That second attempt gives a length or raises an error, so
        // `pos` moves forward.
        qsizetype laenge = -1;
        if (naechste > 0)
            laenge = leser.lies(text.mid(pos, naechste - pos), zeile, true);
        if (laenge < 0)
            laenge = leser.lies(pos == 0 ? text : text.mid(pos), zeile, false);
        pos += laenge;
    }
    // Well-formed messages without a single statement are refused rather than returned as an empty
    // result.
    if (leser.auszuege() == 0)
        fehler(datei, QStringLiteral("kein Kontoauszug, Bericht oder Avis"));
    if (auszuege)
        *auszuege = leser.auszuege();
    return aus;
}
