#include "camt.h"

#include "base/cp1252.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {
[[noreturn]] void fehler(const QString &datei, const QString &grund)
{
    throw Umsatzfehler(UmsatzMeldung::inDatei(datei, grund));
}

// ISO-8859-15 differs from ISO-8859-1 in eight characters.
QString ausLatin9(const QByteArray &bytes)
{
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

QString streng(QStringDecoder::Encoding kodierung, QByteArrayView bytes, const QString &datei)
{
    QStringDecoder dekodierer(kodierung);
    QString s = dekodierer(bytes);
    if (dekodierer.hasError())
        fehler(datei, QStringLiteral("Zeichen, die nicht der Kodierung entsprechen"));
    return s;
}

// The document's text: by its byte order mark, else by the encoding its XML
// declaration names (UTF-8 when it names none). The reader gets text, so
// encodings that Qt's own decoder lacks are converted here.
QString dekodiere(const QByteArray &bytes, const QString &datei)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return streng(QStringDecoder::Utf8, QByteArrayView(bytes).sliced(3), datei);
    if (bytes.startsWith("\xFF\xFE"))
        return streng(QStringDecoder::Utf16LE, QByteArrayView(bytes).sliced(2), datei);
    if (bytes.startsWith("\xFE\xFF"))
        return streng(QStringDecoder::Utf16BE, QByteArrayView(bytes).sliced(2), datei);
    QString name;
    if (bytes.startsWith("<?xml")) {
        const qsizetype ende = bytes.indexOf("?>");
        if (ende > 0 && ende < 1000) {
            static const QRegularExpression kodierung(QStringLiteral("encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
            const auto treffer = kodierung.match(QString::fromLatin1(bytes.left(ende)));
            if (treffer.hasMatch())
                name = treffer.captured(1).toLower();
        }
    }
    if (name.isEmpty() || name == u"utf-8" || name == u"utf8")
        return streng(QStringDecoder::Utf8, bytes, datei);
    if (name == u"iso-8859-1" || name == u"iso8859-1" || name == u"iso_8859-1" || name == u"latin1"
        || name == u"latin-1" || name == u"l1" || name == u"us-ascii" || name == u"ascii")
        return QString::fromLatin1(bytes);
    if (name == u"iso-8859-15" || name == u"iso8859-15" || name == u"iso_8859-15" || name == u"latin-9"
        || name == u"latin9")
        return ausLatin9(bytes);
    if (name == u"windows-1252" || name == u"cp1252")
        return Cp1252::dekodiere(bytes);
    fehler(datei, QStringLiteral("Zeichenkodierung '%1' wird nicht unterstützt").arg(Meldung::zitat(name)));
}

struct Partei
{
    QString name;
    QString iban;
};

struct Wert
{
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
};

// One entry (Ntry) as far as it has been read.
struct Eintrag
{
    std::optional<Wert> amt;
    QString cdtDbtInd, rvslInd, status, buchung, valuta, referenz, codeDomain, codeProprietaer, zusatz;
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
        if (!zweck.isEmpty() && !zweck.endsWith(u' ') && zweck.size() % 140 != 0)
            zweck += u' ';
        zweck += t;
    }
    return zweck.trimmed();
}

class CamtLeser
{
public:
    CamtLeser(const QString &datei, QList<Umsatz> &aus)
        : m_datei(datei)
        , m_aus(aus)
    {}

    // Reads one document from the start of `text`; returns how many characters
    // it took, or -1 when `text` ends before the document does and `zuKurz` allows it.
    qsizetype lies(QStringView text, qint64 ersteZeile, bool zuKurz)
    {
        const qsizetype vorher = m_aus.size();
        const int auszuegeVorher = m_auszuege;
        QXmlStreamReader r(text.toString());
        m_r = &r;
        m_pfad.clear();
        while (!r.atEnd()) {
            const auto token = r.readNext();
            if (token == QXmlStreamReader::DTD)
                fehler(m_datei, QStringLiteral("eine DTD ist nicht erlaubt"));
            if (token == QXmlStreamReader::StartElement) {
                beginne();
            } else if (token == QXmlStreamReader::EndElement) {
                beende();
                if (m_pfad.isEmpty())
                    return qsizetype(r.characterOffset());
            }
        }
        if (zuKurz && r.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
            m_aus.resize(vorher);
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
    // The path below `ab` joined with "/", the current element last.
    QString relativ(qsizetype ab, QStringView name) const
    {
        QString p;
        for (qsizetype i = ab; i < m_pfad.size(); ++i)
            p += m_pfad[i] + u'/';
        return p + name.toString();
    }

    Wert wert()
    {
        Wert w;
        w.waehrung = m_r->attributes().value(QLatin1String("Ccy")).toString();
        w.text = m_r->readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        return w;
    }

    QString text() { return m_r->readElementText(QXmlStreamReader::IncludeChildElements).trimmed(); }

    void beginne()
    {
        const QStringView name = m_r->name();
        const qsizetype tiefe = m_pfad.size();
        if (tiefe == 0) {
            static const QRegularExpression camt(
                QStringLiteral("^urn:iso:std:iso:20022:tech:xsd:camt\\.05[234]\\.001\\.0[1-8]$"));
            if (name != u"Document" || !camt.match(m_r->namespaceUri()).hasMatch())
                fehler(m_datei, QStringLiteral("keine CAMT-Nachricht (camt.052, camt.053, camt.054)"));
        } else if (tiefe == 2 && (name == u"Stmt" || name == u"Rpt" || name == u"Ntfctn")) {
            m_konto = Konto();
            ++m_auszuege;
        } else if (tiefe == 3 && name == u"Ntry" && istAuszug()) {
            m_eintrag = Eintrag();
        } else if (tiefe >= 3 && istAuszug() && m_pfad[3] == u"Acct") {
            const QString p = relativ(3, name);
            if (p == u"Acct/Id/IBAN" || (p == u"Acct/Id/Othr/Id" && m_konto.iban.isEmpty()))
                m_konto.iban = text();
            else if (p == u"Acct/Ownr/Nm" || p == u"Acct/Ownr/Pty/Nm")
                m_konto.inhaber = text();
            else
                m_pfad.append(name.toString());
            return;
        } else if (tiefe >= 4 && m_eintrag && istAuszug() && m_pfad[3] == u"Ntry") {
            if (tiefe == 5 && name == u"TxDtls" && m_pfad[4] == u"NtryDtls") {
                m_eintrag->teile.append(Teil());
            } else if (tiefe >= 6 && m_pfad[4] == u"NtryDtls" && m_pfad[5] == u"TxDtls") {
                if (liesTeil(relativ(6, name)))
                    return;
            } else if (liesEintrag(relativ(4, name))) {
                return;
            }
        }
        m_pfad.append(name.toString());
    }

    [[nodiscard]] bool istAuszug() const
    {
        return m_pfad.size() >= 3 && (m_pfad[2] == u"Stmt" || m_pfad[2] == u"Rpt" || m_pfad[2] == u"Ntfctn");
    }

    bool liesEintrag(const QString &p)
    {
        Eintrag &e = *m_eintrag;
        if (p == u"Amt")
            e.amt = wert();
        else if (p == u"CdtDbtInd")
            e.cdtDbtInd = text();
        else if (p == u"RvslInd")
            e.rvslInd = text();
        else if (p == u"Sts")
            e.status = text(); // "BOOK", or <Cd>BOOK</Cd> since version 8
        else if (p == u"BookgDt/Dt" || p == u"BookgDt/DtTm")
            e.buchung = text();
        else if (p == u"ValDt/Dt" || p == u"ValDt/DtTm")
            e.valuta = text();
        else if (p == u"AcctSvcrRef")
            e.referenz = text();
        else if (p == u"AddtlNtryInf")
            e.zusatz = glaette(text());
        else if (liesCode(p, e.codeDomain, e.codeProprietaer))
            ;
        else
            return false;
        return true;
    }

    static bool istCode(const QString &p)
    {
        return p == u"BkTxCd/Domn/Cd" || p == u"BkTxCd/Domn/Fmly/Cd" || p == u"BkTxCd/Domn/Fmly/SubFmlyCd"
               || p == u"BkTxCd/Prtry/Cd";
    }

    bool liesCode(const QString &p, QString &domain, QString &proprietaer)
    {
        if (!istCode(p))
            return false;
        const QString t = text();
        if (p == u"BkTxCd/Prtry/Cd")
            proprietaer = t;
        else
            domain += (domain.isEmpty() ? QString() : QStringLiteral("-")) + t;
        return true;
    }

    bool liesTeil(const QString &p)
    {
        Teil &t = m_eintrag->teile.last();
        if (p == u"Amt")
            t.amt = wert();
        else if (p == u"AmtDtls/TxAmt/Amt")
            t.txAmt = wert();
        else if (p == u"AmtDtls/InstdAmt/Amt")
            t.instdAmt = wert();
        else if (p == u"Refs/MndtId")
            t.mandat = text();
        else if (p == u"Refs/AcctSvcrRef")
            t.referenz = text();
        else if (p == u"RltdPties/Dbtr/Nm" || p == u"RltdPties/Dbtr/Pty/Nm")
            t.dbtr.name = glaette(text());
        else if (p == u"RltdPties/Cdtr/Nm" || p == u"RltdPties/Cdtr/Pty/Nm")
            t.cdtr.name = glaette(text());
        else if (p == u"RltdPties/DbtrAcct/Id/IBAN" || p == u"RltdPties/DbtrAcct/Id/Othr/Id")
            t.dbtr.iban = text();
        else if (p == u"RltdPties/CdtrAcct/Id/IBAN" || p == u"RltdPties/CdtrAcct/Id/Othr/Id")
            t.cdtr.iban = text();
        else if (p == u"RltdPties/Cdtr/Id/PrvtId/Othr/Id" || p == u"RltdPties/Cdtr/Pty/Id/PrvtId/Othr/Id") {
            const QString id = text();
            if (t.glaeubigerId.isEmpty())
                t.glaeubigerId = id;
        } else if (p == u"RmtInf/Ustrd")
            t.ustrd.append(m_r->readElementText(QXmlStreamReader::IncludeChildElements));
        else if (liesCode(p, t.codeDomain, t.codeProprietaer))
            ;
        else
            return false;
        return true;
    }

    void beende()
    {
        if (m_pfad.isEmpty())
            return;
        const bool eintragEnde = m_pfad.size() == 4 && m_pfad[3] == u"Ntry" && m_eintrag && istAuszug();
        m_pfad.removeLast();
        if (eintragEnde) {
            schliesseEintrag(*m_eintrag);
            m_eintrag.reset();
        }
    }

    Betrag betrag(const Wert &w) const
    {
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
                   QStringLiteral("Soll/Haben-Kennzeichen '%1' nicht lesbar").arg(Meldung::zitat(e.cdtDbtInd)));

        Umsatz u;
        u.konto = m_konto.iban;
        u.valuta = datum(e.valuta);
        u.buchungstag = datum(e.buchung);
        if (!u.buchungstag.isValid())
            u.buchungstag = u.valuta;
        u.waehrung = e.amt->waehrung;
        u.vorgemerkt = e.status == u"PDNG" || e.status == u"FUTR" || e.status == u"INFO";
        u.storno = e.rvslInd == u"true" || e.rvslInd == u"1";
        u.referenz = e.referenz;

        // A batch: one line per transaction where their amounts add up.
        if (e.teile.size() >= 2) {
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
                    passt = summe.ergebnis() == gesamt;
                } catch (const BereichsFehler &) {
                }
            }
            if (passt) {
                for (qsizetype i = 0; i < e.teile.size(); ++i) {
                    Umsatz z = u;
                    z.betrag = negativ ? Betrag() - teile[i] : teile[i];
                    fuelle(z, e, e.teile[i], negativ);
                    if (!z.referenz.isEmpty() && e.teile[i].referenz.isEmpty())
                        z.referenz += QStringLiteral("/%1").arg(i + 1);
                    m_aus.append(z);
                }
                return;
            }
        }
        u.betrag = negativ ? Betrag() - gesamt : gesamt;
        fuelle(u, e, e.teile.isEmpty() ? Teil() : e.teile.first(), negativ);
        m_aus.append(u);
    }

    [[nodiscard]] bool istInhaber(const Partei &p) const
    {
        return (!p.iban.isEmpty() && !m_konto.iban.isEmpty()
                && ohneLeerzeichen(p.iban) == ohneLeerzeichen(m_konto.iban))
               || (!p.name.isEmpty() && !m_konto.inhaber.isEmpty()
                   && p.name.compare(m_konto.inhaber, Qt::CaseInsensitive) == 0);
    }

    // The counterpart, purpose and codes of one line.
    void fuelle(Umsatz &u, const Eintrag &e, const Teil &t, bool negativ) const
    {
        // Money out goes to the creditor, money in comes from the debtor.
        const Partei &erste = negativ ? t.cdtr : t.dbtr;
        const Partei &zweite = negativ ? t.dbtr : t.cdtr;
        const auto taugt = [&](const Partei &p) { return !p.name.isEmpty() && !istInhaber(p); };
        if (taugt(erste)) {
            u.gegenseite = erste.name;
            u.gegenIban = erste.iban;
        } else if (taugt(zweite)) {
            u.gegenseite = zweite.name;
            u.gegenIban = zweite.iban;
        } else {
            u.gegenseite = e.zusatz;
            if (!istInhaber(erste))
                u.gegenIban = erste.iban;
        }
        u.zweck = verbinde(t.ustrd);
        if (u.zweck.isEmpty())
            u.zweck = e.zusatz;
        u.glaeubigerId = t.glaeubigerId;
        u.mandat = t.mandat;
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
    QList<Umsatz> &m_aus;
    QXmlStreamReader *m_r = nullptr;
    QStringList m_pfad;
    Konto m_konto;
    std::optional<Eintrag> m_eintrag;
    int m_auszuege = 0;
};
} // namespace

bool SiehtAusWieXml(const QByteArray &bytes)
{
    QByteArrayView b(bytes);
    if (b.startsWith("\xEF\xBB\xBF"))
        b = b.sliced(3);
    else if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF"))
        return true;
    for (const char c : b) {
        if (c == '<')
            return true;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return false;
}

QList<Umsatz> LeseCamt(const QByteArray &bytes, const QString &datei)
{
    const QString text = dekodiere(bytes, datei);
    QList<Umsatz> aus;
    CamtLeser leser(datei, aus);
    qsizetype pos = 0;
    qint64 zeile = 1;
    // Several documents may follow one another in one file.
    while (true) {
        while (pos < text.size() && text[pos].isSpace())
            zeile += text[pos++] == u'\n';
        if (pos >= text.size())
            break;
        // Each document is given to the XML reader alone, up to the next XML
        // declaration; only when it goes on beyond that, the whole rest.
        const qsizetype naechste = text.indexOf(QLatin1String("<?xml"), pos + 1);
        qsizetype laenge = -1;
        if (naechste > 0)
            laenge = leser.lies(QStringView(text).mid(pos, naechste - pos), zeile, true);
        if (laenge < 0)
            laenge = leser.lies(QStringView(text).mid(pos), zeile, false);
        zeile += QStringView(text).mid(pos, laenge).count(u'\n');
        pos += laenge;
    }
    if (leser.auszuege() == 0)
        fehler(datei, QStringLiteral("kein Kontoauszug, Bericht oder Avis"));
    return aus;
}
