// Small bank files written by hand, one of each kind the program reads: CAMT
// statements, reports and notifications, the five banks' CSV exports, and
// files of other programs. Every person, firm, account and reference is
// invented; the IBANs and creditor ids have valid check digits. The readers'
// tests hold what each entry must be read as beside them.
#pragma once

#include "base/cp1252.h"

#include <QByteArray>
#include <QString>

namespace Bankdateien {

// A balance of a CAMT statement: its type (OPBD, CLBD, …), amount, CRDT or
// DBIT, and day (Dt) or day and time (DtTm).
inline QByteArray bal(const QByteArray &art, const QByteArray &betrag, const QByteArray &vorzeichen,
                      const QByteArray &tag)
{
    const QByteArray dt = tag.contains('T') ? "DtTm" : "Dt";
    return "<Bal><Tp><CdOrPrtry><Cd>" + art + "</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">" + betrag + "</Amt><CdtDbtInd>"
           + vorzeichen + "</CdtDbtInd><Dt><" + dt + ">" + tag + "</" + dt + "></Dt></Bal>\n";
}

// A statement of a German bank (camt.053.001.02), pretty-printed, its entries
// out of date order: a salary, the rent with its purpose over two lines and
// two elements, a card payment named only in the entry's info, with an amount
// without decimals, a batch of two direct debits that add up, and the return
// of one of them, whose debtor is the account holder. Opening and closing
// balance.
inline QByteArray camt053()
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<Document xmlns="urn:iso:std:iso:20022:tech:xsd:camt.053.001.02">
  <BkToCstmrStmt>
    <GrpHdr><MsgId>BEISPIEL-053-2026-11</MsgId><CreDtTm>2026-12-01T06:00:00+01:00</CreDtTm></GrpHdr>
    <Stmt>
      <Id>2026-11</Id>
      <Acct><Id><IBAN>DE02120300000000202051</IBAN></Id><Ownr><Nm>Jana Beispiel</Nm></Ownr></Acct>
      )") + bal("OPBD", "1000.00", "CRDT", "2026-10-31")
           + bal("CLBD", "2454.50", "CRDT", "2026-11-30") + R"(
      <Ntry>
        <Amt Ccy="EUR">2500.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts>
        <BookgDt><Dt>2026-11-27</Dt></BookgDt><ValDt><Dt>2026-11-27</Dt></ValDt>
        <AcctSvcrRef>2026112700001</AcctSvcrRef>
        <BkTxCd><Prtry><Cd>NTRF+153</Cd></Prtry></BkTxCd>
        <NtryDtls><TxDtls>
          <RltdPties>
            <Dbtr><Nm>Nordlicht Werkstätten GmbH</Nm></Dbtr>
            <DbtrAcct><Id><IBAN>DE70100500000000004711</IBAN></Id></DbtrAcct>
            <Cdtr><Nm>Jana Beispiel</Nm></Cdtr>
          </RltdPties>
          <RmtInf><Ustrd>Gehalt 11/2026</Ustrd></RmtInf>
        </TxDtls></NtryDtls>
      </Ntry>
      <Ntry>
        <Amt Ccy="EUR">950.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>BOOK</Sts>
        <BookgDt><Dt>2026-11-02</Dt></BookgDt><ValDt><Dt>2026-11-02</Dt></ValDt>
        <NtryDtls><TxDtls>
          <RltdPties>
            <Cdtr><Nm>Hausverwaltung Kiefer</Nm></Cdtr>
            <CdtrAcct><Id><IBAN>DE84200505500000123456</IBAN></Id></CdtrAcct>
          </RltdPties>
          <RmtInf><Ustrd>Miete 11/2026
            Whg. 3 links</Ustrd><Ustrd>Nebenkosten</Ustrd></RmtInf>
        </TxDtls></NtryDtls>
      </Ntry>
      <!-- a card payment: no details, only the entry's info -->
      <Ntry>
        <Amt Ccy="EUR">80</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>BOOK</Sts>
        <BookgDt><Dt>2026-11-14</Dt></BookgDt>
        <AddtlNtryInf>Kartenzahlung Tankstelle am Ring</AddtlNtryInf>
      </Ntry>
      <Ntry>
        <Amt Ccy="EUR">45.50</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>BOOK</Sts>
        <BookgDt><Dt>2026-11-05</Dt></BookgDt>
        <NtryDtls>
          <Btch><NbOfTxs>2</NbOfTxs></Btch>
          <TxDtls>
            <Refs><MndtId>SW-778</MndtId></Refs>
            <Amt Ccy="EUR">30.00</Amt>
            <RltdPties>
              <Cdtr><Nm>Stadtwerke Beispielstadt</Nm><Id><PrvtId><Othr><Id>DE81ZZZ00000555000</Id></Othr></PrvtId></Id></Cdtr>
              <CdtrAcct><Id><IBAN>DE75370400440005320130</IBAN></Id></CdtrAcct>
            </RltdPties>
            <RmtInf><Ustrd>Abschlag Strom 11/2026</Ustrd></RmtInf>
          </TxDtls>
          <TxDtls>
            <Refs><MndtId>SW-779</MndtId></Refs>
            <Amt Ccy="EUR">15.50</Amt>
            <RltdPties><Cdtr><Nm>Stadtwerke Beispielstadt</Nm></Cdtr></RltdPties>
            <RmtInf><Ustrd>Abschlag Wasser 11/2026</Ustrd></RmtInf>
          </TxDtls>
        </NtryDtls>
      </Ntry>
      <Ntry>
        <Amt Ccy="EUR">30.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts>
        <BookgDt><Dt>2026-11-09</Dt></BookgDt>
        <NtryDtls><TxDtls>
          <RltdPties>
            <Dbtr><Nm>Jana Beispiel</Nm></Dbtr>
            <DbtrAcct><Id><IBAN>DE02120300000000202051</IBAN></Id></DbtrAcct>
            <Cdtr><Nm>Stadtwerke Beispielstadt</Nm></Cdtr>
          </RltdPties>
          <RmtInf><Ustrd>Rücklastschrift Abschlag Strom 11/2026</Ustrd></RmtInf>
          <RtrInf><Rsn><Cd>MD06</Cd></Rsn></RtrInf>
        </TxDtls></NtryDtls>
      </Ntry>
    </Stmt>
  </BkToCstmrStmt>
</Document>
)";
}

// A report (camt.052.001.08) of the version 8 forms: names under Pty, the
// status as Sts/Cd, a pending entry booked at a day and time, an entry with a
// value date only, one in US dollars; an interim balance, no closing one.
inline QByteArray camt052()
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<Document xmlns="urn:iso:std:iso:20022:tech:xsd:camt.052.001.08">
<BkToCstmrAcctRpt>
<GrpHdr><MsgId>BEISPIEL-052</MsgId><CreDtTm>2026-12-01T10:00:00+01:00</CreDtTm></GrpHdr>
<Rpt>
<Id>R-1</Id>
<Acct><Id><IBAN>DE89500105170001234567</IBAN></Id><Ownr><Pty><Nm>Paul Beispiel</Nm></Pty></Ownr></Acct>
)") + bal("ITBD", "512.34", "CRDT", "2026-12-01T10:00:00+01:00")
           + R"(<Ntry>
<Amt Ccy="EUR">12.99</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts><Cd>PDNG</Cd></Sts>
<BookgDt><DtTm>2026-12-01T09:30:00+01:00</DtTm></BookgDt>
<NtryDtls><TxDtls><RltdPties><Cdtr><Pty><Nm>Buchhandlung Seitenwind</Nm></Pty></Cdtr></RltdPties>
<RmtInf><Ustrd>Kartenzahlung</Ustrd></RmtInf></TxDtls></NtryDtls>
</Ntry>
<Ntry>
<Amt Ccy="EUR">250.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>
<ValDt><Dt>2026-11-30</Dt></ValDt>
<NtryDtls><TxDtls><RltdPties><Dbtr><Pty><Nm>Hilde Beispiel</Nm></Pty></Dbtr>
<DbtrAcct><Id><IBAN>DE52760260000000000042</IBAN></Id></DbtrAcct><Cdtr><Pty><Nm>Paul Beispiel</Nm></Pty></Cdtr></RltdPties>
<RmtInf><Ustrd>Zum Geburtstag</Ustrd></RmtInf></TxDtls></NtryDtls>
</Ntry>
<Ntry>
<Amt Ccy="USD">20.00</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>
<BookgDt><Dt>2026-11-29</Dt></BookgDt>
<NtryDtls><TxDtls><RltdPties><Cdtr><Pty><Nm>Sample Books Inc.</Nm></Pty></Cdtr></RltdPties></TxDtls></NtryDtls>
</Ntry>
</Rpt>
</BkToCstmrAcctRpt>
</Document>
)";
}

// A notification (camt.054.001.04): one entry without a booking date, a batch
// of three credits that add up, one of them by its transaction amount.
inline QByteArray camt054()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<Document xmlns="urn:iso:std:iso:20022:tech:xsd:camt.054.001.04">
<BkToCstmrDbtCdtNtfctn>
<GrpHdr><MsgId>BEISPIEL-054</MsgId><CreDtTm>2026-11-20T08:00:00+01:00</CreDtTm></GrpHdr>
<Ntfctn>
<Id>N-1</Id>
<Acct><Id><IBAN>DE17100500000000000815</IBAN></Id></Acct>
<Ntry>
<Amt Ccy="EUR">60.00</Amt><CdtDbtInd>CRDT</CdtDbtInd><Sts>BOOK</Sts>
<ValDt><DtTm>2026-11-20T08:00:00+01:00</DtTm></ValDt>
<NtryDtls>
<TxDtls><Amt Ccy="EUR">10.00</Amt><RltdPties><Dbtr><Nm>Familie Abel</Nm></Dbtr></RltdPties>
<RmtInf><Ustrd>Klassenkasse 4b</Ustrd></RmtInf></TxDtls>
<TxDtls><AmtDtls><TxAmt><Amt Ccy="EUR">20.00</Amt></TxAmt></AmtDtls><RltdPties><Dbtr><Nm>Familie Brandt</Nm></Dbtr></RltdPties>
<RmtInf><Ustrd>Klassenkasse 4b</Ustrd></RmtInf></TxDtls>
<TxDtls><Amt Ccy="EUR">30.00</Amt><RltdPties><Dbtr><Nm>Familie Conrad</Nm></Dbtr></RltdPties>
<RmtInf><Ustrd>Klassenkasse 4b</Ustrd></RmtInf></TxDtls>
</NtryDtls>
</Ntry>
</Ntfctn>
</BkToCstmrDbtCdtNtfctn>
</Document>
)";
}

// A statement (camt.053.001.04) in ISO-8859-1 on one line: umlauts as single bytes.
inline QByteArray camtLatin1()
{
    return QString::fromUtf8(
               R"(<?xml version="1.0" encoding="ISO-8859-1"?><Document xmlns="urn:iso:std:iso:20022:tech:xsd:camt.053.001.04">)"
               R"(<BkToCstmrStmt><Stmt><Acct><Id><IBAN>DE02120300000000202051</IBAN></Id></Acct><Ntry><Amt Ccy="EUR">4.35</Amt>)"
               R"(<CdtDbtInd>DBIT</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>2026-11-21</Dt></BookgDt><NtryDtls><TxDtls>)"
               R"(<RltdPties><Cdtr><Nm>Bäckerei Müller</Nm></Cdtr></RltdPties><RmtInf><Ustrd>Brötchen &amp; Croissant, Grüße</Ustrd>)"
               R"(</RmtInf></TxDtls></NtryDtls></Ntry></Stmt></BkToCstmrStmt></Document>)")
        .toLatin1();
}

// Two statements of one account in one file, each closed by its balance
// among balances of other types; the second overdrawn, at a day and time.
inline QByteArray camtZweiAuszuege()
{
    const auto ntry = [](const QByteArray &betrag, const QByteArray &tag, const QByteArray &name) {
        return "<Ntry><Amt Ccy=\"EUR\">" + betrag + "</Amt><CdtDbtInd>DBIT</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>"
               + tag + "</Dt></BookgDt><NtryDtls><TxDtls><RltdPties><Cdtr><Nm>" + name
               + "</Nm></Cdtr></RltdPties></TxDtls></NtryDtls></Ntry>\n";
    };
    const QByteArray konto = "<Acct><Id><IBAN>DE17100500000000000815</IBAN></Id></Acct>\n";
    return "<?xml version='1.0' encoding='UTF-8'?>\n"
           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt>\n"
           "<Stmt><Id>10</Id>"
           + konto + bal("OPBD", "100.00", "CRDT", "2026-09-30") + bal("CLBD", "90.00", "CRDT", "2026-10-31")
           + bal("CLAV", "90.00", "CRDT", "2026-10-31") + ntry("10.00", "2026-10-15", "Kiosk am Eck")
           + "</Stmt>\n<Stmt><Id>11</Id>" + konto + bal("OPBD", "90.00", "CRDT", "2026-10-31")
           + bal("PRCD", "90.00", "CRDT", "2026-10-31") + bal("ITBD", "5.00", "DBIT", "2026-11-15")
           + bal("CLBD", "110.00", "DBIT", "2026-11-30T23:59:59+01:00") + bal("FWAV", "110.00", "DBIT", "2026-12-01")
           + ntry("200.00", "2026-11-15", "Fahrradladen Speiche") + "</Stmt>\n</BkToCstmrStmt></Document>\n";
}

// A CAMT document with no statement, report or notification in it.
inline QByteArray camtOhneAuszug()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<Document xmlns="urn:iso:std:iso:20022:tech:xsd:camt.053.001.02"><BkToCstmrStmt>
<GrpHdr><MsgId>LEER</MsgId><CreDtTm>2026-12-01T06:00:00+01:00</CreDtTm></GrpHdr>
</BkToCstmrStmt></Document>
)";
}

// Sparkasse CSV-CAMT V8 (17 columns, all quoted, ISO-8859-1, LF, "dd.mm.yy",
// amounts without thousands separator): a pending card payment, a return
// debit with its original amount filled in (a column before "Betrag"), a fee
// without counterpart, the rent.
inline QByteArray sparkasseCamt()
{
    return QString::fromUtf8(
               R"~("Auftragskonto";"Buchungstag";"Valutadatum";"Buchungstext";"Verwendungszweck";"Glaeubiger ID";"Mandatsreferenz";"Kundenreferenz (End-to-End)";"Sammlerreferenz";"Lastschrift Ursprungsbetrag";"Auslagenersatz Ruecklastschrift";"Beguenstigter/Zahlungspflichtiger";"Kontonummer/IBAN";"BIC (SWIFT-Code)";"Betrag";"Waehrung";"Info"
"DE17100500000000000815";"30.11.26";"30.11.26";"KARTENZAHLUNG";"2026-11-29T10:12 Debitk.1 2029-12";"";"";"";"";"";"";"Bäckerei Kornblume//Berlin/DE";"DE52430609670099887766";"GENODEM1GLS";"-6,40";"EUR";"Umsatz vorgemerkt"
"DE17100500000000000815";"13.11.26";"13.11.26";"RUECKLASTSCHRIFT";"Rückgabe Lastschrift Beitrag 11/2026";"DE32ZZZ00000123456";"TV-0042";"TV20261103";"";"12,00";"";"Turnverein Beispielstadt";"DE75370400440005320130";"COBADEFFXXX";"12,00";"EUR";"Umsatz gebucht"
"DE17100500000000000815";"30.11.26";"30.11.26";"ENTGELTABSCHLUSS";"Entgeltabrechnung siehe Anlage";"";"";"";"";"";"";"";"0000000000";"BELADEBEXXX";"-4,95";"EUR";"Umsatz gebucht"
"DE17100500000000000815";"02.11.26";"02.11.26";"DAUERAUFTRAG";"Miete 11/2026 Whg. 3";"";"";"NOTPROVIDED";"";"";"";"Wohnbau Lindenhof eG";"DE84200505500000123456";"BELADEBEXXX";"-1250,00";"EUR";"Umsatz gebucht"
)~")
        .toLatin1();
}

// Sparkasse CSV-MT940 (11 columns): the account's IBAN under "Kontonummer",
// SEPA fields run together in the purpose, a pending entry whose value date
// lies after its booking date, a purpose without fields, one whose field
// marks do not start it, a return debit.
inline QByteArray sparkasseMt940()
{
    return QString::fromUtf8(
               R"~("Auftragskonto";"Buchungstag";"Valutadatum";"Buchungstext";"Verwendungszweck";"Beguenstigter/Zahlungspflichtiger";"Kontonummer";"BLZ";"Betrag";"Waehrung";"Info"
"DE17100500000000000815";"28.11.26";"02.12.26";"FOLGELASTSCHRIFT";"EREF+ABS202612MREF+SW-778CRED+DE81ZZZ00000555000SVWZ+Abschlag Gas 12/2026";"Stadtwerke Beispielstadt";"DE75370400440005320130";"COBADEFFXXX";"-65,00";"EUR";"Umsatz vorgemerkt"
"DE17100500000000000815";"20.11.26";"20.11.26";"DAUERAUFTRAG";"Taschengeld";"Lotta Beispiel";"DE52760260000000000042";"BELADEBEXXX";"-20,00";"EUR";"Umsatz gebucht"
"DE17100500000000000815";"12.11.26";"12.11.26";"GUTSCHR. UEBERWEISUNG";"Rechnung 17 EREF+R17";"Gärtnerei Grünspan";"DE70100500000000004711";"BELADEBEXXX";"1.200,00";"EUR";"Umsatz gebucht"
"DE17100500000000000815";"09.11.26";"09.11.26";"RUECKLASTSCHRIFT";"EREF+ABS202611MREF+SW-778CRED+DE81ZZZ00000555000SVWZ+Rueckgabe Abschlag Gas 11/2026";"Stadtwerke Beispielstadt";"DE75370400440005320130";"COBADEFFXXX";"65,00";"EUR";"Umsatz gebucht"
)~")
        .toLatin1();
}

// ING's "Umsatzanzeige" (unquoted, ISO-8859-1): lines about the account
// before the header, its IBAN with blanks, the balance and the range it
// covers, a running balance column and "Währung" twice, value dates apart
// from booking dates, a purchase in pounds.
inline QByteArray ing()
{
    return QString::fromUtf8(R"~(Umsatzanzeige;Datei erstellt am: 02.12.2026 07:45

IBAN;DE89 5001 0517 0001 2345 67
Kontoname;Girokonto
Bank;ING
Kunde;Paul Beispiel
Zeitraum;01.11.2026 - 30.11.2026
Saldo;1.531,30;EUR

Sortierung;Datum absteigend

In der CSV-Datei finden Sie alle bereits gebuchten Umsätze.

Buchung;Valuta;Auftraggeber/Empfänger;Buchungstext;Verwendungszweck;Saldo;Währung;Betrag;Währung
28.11.2026;30.11.2026;Paul Beispiel;Überweisung;Sparen;1.531,30;EUR;-200,00;EUR
27.11.2026;27.11.2026;Druckerei Falz & Bogen GmbH;Gehalt/Rente;Lohn 11/2026;1.731,30;EUR;2.345,67;EUR
03.11.2026;03.11.2026;VISA LONDON BOOKS;Lastschrift;Kauf 25,00 GBP Kurs 0,8612;-614,37;EUR;-29,03;EUR
02.11.2026;01.11.2026;Wohnbau Lindenhof eG;Dauerauftrag;Miete 11/2026;-585,34;EUR;-1.234,56;EUR
)~")
        .toLatin1();
}

// DKB's newer export (all quoted, UTF-8 with byte order mark): the account in
// its first line, the balance of a named day, a line "", "Gebucht" and
// "Vorgemerkt", "Eingang" or "Ausgang" choosing the counterpart's column,
// amounts without trailing zeros, a line break inside a quoted purpose, a
// dotless ı in a name, an IBAN with blanks.
inline QByteArray dkb()
{
    return "\xEF\xBB\xBF"
           R"~("Konto";"Girokonto DE02120300000000202051"
""
"Kontostand vom 30.11.2026:";"1.804,20 €"
""
"Buchungsdatum";"Wertstellung";"Status";"Zahlungspflichtige*r";"Zahlungsempfänger*in";"Verwendungszweck";"Umsatztyp";"IBAN";"Betrag (€)";"Gläubiger-ID";"Mandatsreferenz";"Kundenreferenz"
"30.11.26";"30.11.26";"Vorgemerkt";"Jana Beispiel";"Eisdiele Venezia";"2026-11-29 Debitk.3 VISA Debit";"Ausgang";"";"-7,5";"";"";""
"27.11.26";"27.11.26";"Gebucht";"Ayşe Yıldız";"Jana Beispiel";"Gehalt 11/2026";"Eingang";"DE70100500000000004711";"3.105,2";"";"";"GH-2026-11"
"10.11.26";"10.11.26";"Gebucht";"Jana Beispiel";"Funkhaus Mobil GmbH";"Rechnung 11/2026";"Ausgang";"DE84 2005 0550 0000 1234 56";"-19,99";"DE32ZZZ00000123456";"FM-123";"FM202611"
"02.11.26";"02.11.26";"Gebucht";"Jana Beispiel";"Wohnbau Lindenhof eG";"Miete 11/2026
Whg. 3 links";"Ausgang";"DE52430609670099887766";"-1.290";"";"";""
"01.11.26";"01.11.26";"Gebucht";"Bundeskasse Beispiel";"Jana Beispiel";"Kindergeld";"Eingang";"";"518";"";"";""
)~";
}

// comdirect's export (all quoted, a ";" after each line, Windows-1252, CRLF):
// the first line ";", a pending row "offen", the counterpart inside the text
// ("Auftraggeber:", "Empfänger:" running straight into "Kto/IBAN:"), the
// purpose after "Buchungstext:" without "Ref.", a text without label that
// starts with a blank; a second section (the card) with its own header and a
// negative balance; "Alter Kontostand" after each section; the euro sign.
inline QByteArray comdirect()
{
    QString text = QString::fromUtf8(R"~(;
"Umsätze Girokonto";"Zeitraum: 30 Tage";

"Neuer Kontostand";"1.234,56 EUR";

"Buchungstag";"Wertstellung (Valuta)";"Vorgang";"Buchungstext";"Umsatz in EUR";
"offen";"offen";"Lastschrift / Belastung";"Auftraggeber: Biomarkt Sonnenkorn Buchungstext: Einkauf 29.11.2026";"-23,45";
"30.11.2026";"30.11.2026";"Übertrag / Überweisung";"Empfänger: Jana BeispielKto/IBAN: DE02 1203 0000 0000 2020 51 BLZ/BIC: BYLADEM1001 Buchungstext: Sparen Ref. 4X7Y26334K1/1";"-100,00";
"27.11.2026";"27.11.2026";"Übertrag / Überweisung";"Auftraggeber: Nordlicht Werkstätten GmbH Buchungstext: Gehalt 11/2026 Ref. 8Q2W26331Z/2";"2.400,00";
"02.11.2026";"31.10.2026";"Kartenverfügung";" Buchungstext: Tankstelle am Ring 31.10.2026 Ref. 1A2B26305/3";"-41,17";

"Alter Kontostand";"-600,82 EUR";

"Umsätze Visa-Karte (Kreditkarte)";"Zeitraum: 30 Tage";

"Neuer Kontostand";"-87,65 EUR";

"Buchungstag";"Umsatztag";"Vorgang";"Referenz";"Buchungstext";"Umsatz in EUR";
"26.11.2026";"25.11.2026";"Visa-Umsatz";"74420116330000000000071";"BUCHHANDLUNG SEITENWIND";"-34,99";
"19.11.2026";"18.11.2026";"Entgelt";"74420116322000000000059";"Auslandseinsatzentgelt 1,75 % von 30,00 €";"-0,53";

"Alter Kontostand";"-52,13 EUR";
)~");
    return Cp1252::kodiere(text.replace(u'\n', QStringLiteral("\r\n")));
}

// Exports of other programs, in no layout the program knows: comma-separated
// English columns after a byte order mark, and German columns in Windows-1252.
inline QByteArray fremdesCsvEnglisch()
{
    return "\xEF\xBB\xBF"
           "Date,Payee,Notes,Amount\n2026-11-03,Corner Shop,Milk,-1.50\n2026-11-04,Employer Ltd,Salary,2000.00\n";
}

inline QByteArray fremdesCsvDeutsch()
{
    return Cp1252::kodiere(QString::fromUtf8("\"Datum\";\"Empfänger\";\"Betrag in €\"\r\n"
                                             "\"03.11.2026\";\"Eckladen\";\"-1,50\"\r\n"));
}

} // namespace Bankdateien
