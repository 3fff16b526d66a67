// A small bank statement of October 2004 as CAMT, and rules for it, for the
// window's tests of taking a bank's file into the month.
#pragma once

#include <QByteArray>
#include <QString>

namespace Kontoauszug2004 {
// The account the statement is about.
inline const QByteArray Iban = "DE02120300000000202051";

// One entry: amount, CRDT or DBIT, booking date, the counterpart's name.
inline QByteArray eintrag(const QByteArray &betrag, const QByteArray &vorzeichen, const QByteArray &tag,
                          const QByteArray &name)
{
    const QByteArray rolle = vorzeichen == "DBIT" ? "Cdtr" : "Dbtr";
    return "<Ntry><Amt Ccy=\"EUR\">" + betrag + "</Amt><CdtDbtInd>" + vorzeichen
           + "</CdtDbtInd><Sts>BOOK</Sts><BookgDt><Dt>" + tag + "</Dt></BookgDt><ValDt><Dt>" + tag
           + "</Dt></ValDt><NtryDtls><TxDtls><RltdPties><" + rolle + "><Nm>" + name + "</Nm></" + rolle
           + "></RltdPties><RmtInf><Ustrd>Zweck " + name + "</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>\n";
}

// Markt -42,50 (A3 by rule), Buchladen -19,99 (no rule), Arbeitgeber +2.500,00
// (E1 by rule), two equal coffees -3,50 (A5 by rule), one entry of September;
// closing balance 1.234,56 on 31 October.
inline QByteArray camt()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\"><BkToCstmrStmt><Stmt>"
           "<Id>1</Id><Acct><Id><IBAN>"
           + Iban
           + "</IBAN></Id></Acct>\n"
             "<Bal><Tp><CdOrPrtry><Cd>CLBD</Cd></CdOrPrtry></Tp><Amt Ccy=\"EUR\">1234.56</Amt>"
             "<CdtDbtInd>CRDT</CdtDbtInd><Dt><Dt>2004-10-31</Dt></Dt></Bal>\n"
           + eintrag("42.50", "DBIT", "2004-10-05", "Markt am Eck")
           + eintrag("19.99", "DBIT", "2004-10-06", "Buchladen")
           + eintrag("2500.00", "CRDT", "2004-10-28", "Arbeitgeber GmbH")
           + eintrag("3.50", "DBIT", "2004-10-07", "Cafe Bohne") + eintrag("3.50", "DBIT", "2004-10-07", "Cafe Bohne")
           + eintrag("10.00", "DBIT", "2004-09-30", "Markt am Eck") + "</Stmt></BkToCstmrStmt></Document>\n";
}

// The household's rules: a comment first, then groceries, salary, coffee and the account.
inline QByteArray regeln()
{
    return "# Regeln des Haushalts\n"
           "Gegenseite;enthält;Markt;A3\n"
           "Gegenseite;ist;Arbeitgeber GmbH;E1\n"
           "Gegenseite;beginnt mit;Cafe;A5\n"
           "IBAN;ist;"
           + Iban + ";K2\n";
}
} // namespace Kontoauszug2004
