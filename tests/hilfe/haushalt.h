// Households of our own making, month by month, each entry with the target
// the household would choose: what learning is measured on (the benchmark)
// and held to (test_lernehrlichkeit). Deterministic from a seed; every
// person, firm, account, creditor id and reference is invented (the IBANs
// have valid check digits). The habits are those of other banks than the
// households beside the project: card payments as "VISA Debit …" with the
// shop's name and branch, direct debits with creditor id and mandate (one
// insurer collecting two contracts under two mandates), standing orders, a
// payment service and a marketplace that name the merchant only in the
// purpose, friends' transfers, shops visited once, the bank's fee and the
// cash machine without a party, and the transfer to the own savings account.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace Haushalt {

// What kind of entry it is; the test asks for some kinds to stay open.
enum class Art {
    Fest,            // salary, rent, contracts: comes again with the same target
    Karte,           // a card payment at a shop the household visits again
    Bezahldienst,    // through the payment service, a merchant seen before
    BezahldienstNeu, // through the payment service, a merchant never seen
    Marktplatz,      // the marketplace, a seller seen before
    MarktplatzNeu,   // the marketplace, a seller never seen, any category
    Freund,          // a friend's transfer, now for this, now for that
    Einmalig,        // a shop visited once
    Eigen,           // the transfer to the own savings account
    OhnePartei,      // the bank's fee, the cash machine
};

struct Buchung
{
    QDate tag;
    std::int64_t cent = 0; // signed: money out is negative
    QString name;          // the counterpart; empty for none
    QString iban;
    QString zweck;
    QString glaeubigerId;
    QString mandat;
    QString info; // AddtlNtryInf
    QString ziel; // the true target: a category's name, "Umbuchung"
    Art art = Art::Fest;
};

struct Monat
{
    int jahr = 0;
    int monat = 0;
    QList<Buchung> buchungen;
    [[nodiscard]] QString stamm() const { return QStringLiteral("%1%2").arg(jahr).arg(monat, 2, 10, QLatin1Char('0')); }
};

// The 40 categories: no name like another, none like those of the households beside the project.
inline const QStringList Ausgaben = {
    QStringLiteral("Wohnung"),     QStringLiteral("Energie"),    QStringLiteral("Mobilfunk"),
    QStringLiteral("Supermarkt"),  QStringLiteral("Apotheke"),   QStringLiteral("Garderobe"),
    QStringLiteral("Tanken"),      QStringLiteral("Nahverkehr"), QStringLiteral("Policen"),
    QStringLiteral("Fitness"),     QStringLiteral("Hund"),       QStringLiteral("Streaming"),
    QStringLiteral("Bücher"),      QStringLiteral("Reisen"),     QStringLiteral("Spende"),
    QStringLiteral("Gastronomie"), QStringLiteral("Baumarkt"),   QStringLiteral("Bankgebühr"),
    QStringLiteral("Kultur"),      QStringLiteral("Diverses")};
inline const QStringList Einnahmen = {
    QStringLiteral("Lohn"),         QStringLiteral("Lohn Partner"), QStringLiteral("Familienkas"),
    QStringLiteral("Zinserträge"),  QStringLiteral("Rückzahlung"),  QStringLiteral("Flohmarkt"),
    QStringLiteral("Geldgeschenk"), QStringLiteral("Nebenerwerb"),  QStringLiteral("Prämien"),
    QStringLiteral("Steuer"),       QStringLiteral("Untermiete"),   QStringLiteral("Boni"),
    QStringLiteral("Pflegegeld"),   QStringLiteral("Stipendium"),   QStringLiteral("Dividende"),
    QStringLiteral("Verkauf"),      QStringLiteral("Zuschuss"),     QStringLiteral("Bargeld ein"),
    QStringLiteral("Unterhalt"),    QStringLiteral("Übriges")};

// The names file (Windows-1252, CRLF) with those categories and six accounts.
inline QByteArray namensdatei()
{
    QString t = QStringLiteral("[Ausgaben]\r\n");
    for (int k = 0; k < 20; ++k)
        t += QStringLiteral("%1=%2\r\n").arg(k + 1).arg(Ausgaben[k]);
    t += QStringLiteral("\r\n[Einnahmen]\r\n");
    for (int k = 0; k < 20; ++k)
        t += QStringLiteral("%1=%2\r\n").arg(k + 1).arg(Einnahmen[k]);
    t += QStringLiteral("\r\n[Konto]\r\n1=Giro\r\n2=Sparbuch\r\n3=Depot\r\n4=Karte\r\n5=Bausparen\r\n6=Kasse\r\n");
    return t.toLatin1(); // the names hold Latin-1 letters only, the same bytes in Windows-1252
}

// A German IBAN with valid check digits for a bank code of 8 and an account of 10 digits.
inline QString iban(const QString &blz, std::uint64_t konto)
{
    const QString bban = blz + QStringLiteral("%1").arg(konto % 10000000000ULL, 10, 10, QLatin1Char('0'));
    int rest = 0;
    for (QChar c : bban + QStringLiteral("131400"))
        rest = (rest * 10 + c.digitValue()) % 97;
    return QStringLiteral("DE%1%2").arg(98 - rest, 2, 10, QLatin1Char('0')).arg(bban);
}

class Generator
{
public:
    explicit Generator(std::uint64_t saat)
        : m_saat(saat)
    {
        Zufall z(saat);
        giro = iban(QStringLiteral("37069520"), 4000000000ULL + z.bis(999999999));
        spar = iban(QStringLiteral("37069520"), 7000000000ULL + z.bis(999999999));
    }

    QString inhaber = QStringLiteral("Mara und Tilo Brenneisen");
    QString giro;
    QString spar;

    // The household's rules on day one: its own two accounts.
    [[nodiscard]] QByteArray kontenregeln() const
    {
        return ("IBAN;ist;" + giro + ";K1\nIBAN;ist;" + spar + ";K2\n").toLatin1();
    }

    // Month `index` (0 = January 2021, …); with `anzahl` > 0 filled up with
    // further card payments at known shops to that many entries (never fewer
    // than the month's own).
    [[nodiscard]] Monat monat(int index, int anzahl = 0) const
    {
        Zufall z(m_saat * 1000003ULL + std::uint64_t(index) + 1);
        Monat m;
        m.jahr = 2021 + index / 12;
        m.monat = 1 + index % 12;
        const QString mmjj = QStringLiteral("%1/%2").arg(m.monat, 2, 10, QLatin1Char('0')).arg(m.jahr);
        const auto tag = [&](int d) { return QDate(m.jahr, m.monat, std::min(d, 28)); };
        const auto ref = [&](int n) { return QString::number(100000000000ULL + z.bis(899999999999ULL)).left(n); };
        auto &b = m.buchungen;
        const auto fest = [&](int d, std::int64_t cent, const QString &name, const QString &ib, const QString &zweck,
                              const QString &ziel, const QString &gl = {}, const QString &ma = {},
                              const QString &info = {}) {
            b.append({tag(d), cent, name, ib, zweck, gl, ma, info, ziel, Art::Fest});
        };
        // Income.
        fest(27, 318450 + z.bis(200) * 100, QStringLiteral("Kranwerk Nordhafen AG"),
             iban(QStringLiteral("20040000"), 5512340001ULL), QStringLiteral("LOHN/GEHALT ") + mmjj + " PERS.NR 00412",
             QStringLiteral("Lohn"), {}, {}, QStringLiteral("LOHN/GEHALT"));
        fest(15, 141000, QStringLiteral("Stadtbücherei Auenfeld"), iban(QStringLiteral("25050180"), 900112233ULL),
             QStringLiteral("Bezuege ") + mmjj + " Brenneisen, Tilo", QStringLiteral("Lohn Partner"), {}, {},
             QStringLiteral("GUTSCHRIFT"));
        fest(5, 50000, QStringLiteral("Bundesagentur fuer Arbeit - Familienkasse"),
             iban(QStringLiteral("76000000"), 7600151ULL), QStringLiteral("KG-Nr. 113FK004711 Kindergeld ") + mmjj,
             QStringLiteral("Familienkas"), {}, {}, QStringLiteral("GUTSCHRIFT"));
        // Standing orders and direct debits.
        fest(1, -112000, QStringLiteral("Wohnungsgenossenschaft Auenfeld eG"),
             iban(QStringLiteral("37050198"), 1907003311ULL), QStringLiteral("Nutzungsgebuehr Whg 14/3 ") + mmjj,
             QStringLiteral("Wohnung"), {}, {}, QStringLiteral("DAUERAUFTRAG"));
        fest(2, -(9600 + z.bis(3) * 100), QStringLiteral("Auenwerke GmbH"), iban(QStringLiteral("37050198"), 300555ULL),
             QStringLiteral("Abschlag Strom/Gas Vertragskonto 2004417 ") + mmjj, QStringLiteral("Energie"),
             QStringLiteral("DE71ZZZ00000388811"), QStringLiteral("AW-2004417"), QStringLiteral("FOLGELASTSCHRIFT"));
        fest(3, -3499, QStringLiteral("Funkhaus Mobil GmbH"), iban(QStringLiteral("10010010"), 812345ULL),
             QStringLiteral("Kd-Nr 55012 Rechnung ") + ref(9), QStringLiteral("Mobilfunk"),
             QStringLiteral("DE44ZZZ00000701122"), QStringLiteral("FM55012-1"), QStringLiteral("FOLGELASTSCHRIFT"));
        // One insurer, two contracts: the mandate tells which.
        const QString versicherer = QStringLiteral("Rheinische Vorsorge VVaG");
        const QString vIban = iban(QStringLiteral("37040044"), 555000111ULL);
        const QString vId = QStringLiteral("DE12ZZZ00000123987");
        fest(1, -1890, versicherer, vIban, QStringLiteral("Beitrag Zahnzusatz ZV-88123 ") + mmjj,
             QStringLiteral("Apotheke"), vId, QStringLiteral("ZV-88123"), QStringLiteral("FOLGELASTSCHRIFT"));
        if (m.monat % 3 == 1)
            fest(1, -8745, versicherer, vIban, QStringLiteral("Beitrag Hausrat/Haftpflicht HR-40771 Q"),
                 QStringLiteral("Policen"), vId, QStringLiteral("HR-40771"), QStringLiteral("FOLGELASTSCHRIFT"));
        fest(4, -2990, QStringLiteral("Kraftraum Auenfeld"), iban(QStringLiteral("37069520"), 88877766ULL),
             QStringLiteral("Mitgliedsbeitrag ") + mmjj, QStringLiteral("Fitness"),
             QStringLiteral("DE55ZZZ00000904455"), QStringLiteral("KR-0193"), QStringLiteral("FOLGELASTSCHRIFT"));
        fest(6, -4900, QStringLiteral("Verkehrsverbund Auenland"), iban(QStringLiteral("37050198"), 4400221ULL),
             QStringLiteral("Abo-Ticket Kunde 731155 ") + mmjj, QStringLiteral("Nahverkehr"),
             QStringLiteral("DE03ZZZ00000345678"), QStringLiteral("VVA-731155"), QStringLiteral("FOLGELASTSCHRIFT"));
        fest(15, -1500, QStringLiteral("Tierhilfe Auenfeld e.V."), iban(QStringLiteral("37050198"), 1212121ULL),
             QStringLiteral("Spende Dauerauftrag"), QStringLiteral("Spende"), {}, {}, QStringLiteral("DAUERAUFTRAG"));
        // The own savings account.
        b.append({tag(28),
                  -25000,
                  inhaber,
                  spar,
                  QStringLiteral("Sparrate"),
                  {},
                  {},
                  QStringLiteral("UEBERWEISUNG"),
                  QStringLiteral("Umbuchung"),
                  Art::Eigen});
        // The bank's fee and the cash machine: no party.
        b.append({tag(28),
                  -590,
                  {},
                  {},
                  QStringLiteral("Entgelt Kontofuehrung ") + mmjj,
                  {},
                  {},
                  QStringLiteral("ABSCHLUSS"),
                  QStringLiteral("Bankgebühr"),
                  Art::OhnePartei});
        for (int i = 0, n = 1 + int(z.bis(2)); i < n; ++i)
            b.append({tag(1 + int(z.bis(28))),
                      -(5000 + std::int64_t(z.bis(4)) * 5000),
                      {},
                      {},
                      QStringLiteral("GA NR%1 BLZ37069520 0 %2.%3/%4.%5UHR AUENFELD")
                          .arg(ref(8))
                          .arg(1 + z.bis(28), 2, 10, QLatin1Char('0'))
                          .arg(m.monat, 2, 10, QLatin1Char('0'))
                          .arg(8 + z.bis(12), 2, 10, QLatin1Char('0'))
                          .arg(z.bis(60), 2, 10, QLatin1Char('0')),
                      {},
                      {},
                      QStringLiteral("Bargeldauszahlung"),
                      QStringLiteral("Umbuchung"),
                      Art::OhnePartei});
        // The payment service: the merchant in the purpose only.
        const auto dienst = [&](std::int64_t cent, const QString &haendler, const QString &ziel, Art art) {
            b.append({tag(1 + int(z.bis(28))), cent, QStringLiteral("PayPal Europe S.a.r.l. et Cie S.C.A"),
                      QStringLiteral("LU893009000000004711000"),
                      QStringLiteral("%1 PP.%2.PP . %3, Ihr Einkauf bei %3").arg(ref(12), ref(4), haendler),
                      QStringLiteral("LU96ZZZ0000000000000000058"), QStringLiteral("5VQJ224XAW2PL"),
                      QStringLiteral("FOLGELASTSCHRIFT"), ziel, art});
        };
        dienst(-1099, QStringLiteral("Klangwelle Musikdienst AB"), QStringLiteral("Streaming"), Art::Bezahldienst);
        if (z.bis(3) == 0)
            dienst(-(2990 + z.bis(8000)), QStringLiteral("Stoffwechsel Modeversand"), QStringLiteral("Garderobe"),
                   Art::Bezahldienst);
        if (z.bis(4) == 0)
            dienst(-(1200 + z.bis(3000)), QStringLiteral("Leselampe Buchversand"), QStringLiteral("Bücher"),
                   Art::Bezahldienst);
        if (z.bis(3) == 0)
            dienst(-(900 + z.bis(9000)), erfunden(z) + QStringLiteral(" e.K."),
                   zufaellig(z, {QStringLiteral("Diverses"), QStringLiteral("Kultur"), QStringLiteral("Hund"),
                                 QStringLiteral("Baumarkt")}),
                   Art::BezahldienstNeu);
        // The marketplace: sellers seen before keep their category, new ones have any.
        const auto markt = [&](std::int64_t cent, const QString &verkaeufer, const QString &ziel, Art art) {
            b.append(
                {tag(1 + int(z.bis(28))), cent, QStringLiteral("Marktplatz Europa S.a r.l."),
                 QStringLiteral("LU110019500000036677"),
                 QStringLiteral("%1-%2-%3 Marktplatz Bestellung Verkaeufer %4").arg(ref(3), ref(7), ref(7), verkaeufer),
                 QStringLiteral("LU22ZZZ0000000000000000077"), QStringLiteral("M7Q2XK9PLA"),
                 QStringLiteral("FOLGELASTSCHRIFT"), ziel, art});
        };
        if (z.bis(2) == 0)
            markt(-(1500 + z.bis(2500)), QStringLiteral("Futterkiste"), QStringLiteral("Hund"), Art::Marktplatz);
        if (z.bis(3) == 0)
            markt(-(800 + z.bis(4000)), QStringLiteral("Schraubenkoenig"), QStringLiteral("Baumarkt"), Art::Marktplatz);
        for (int i = 0, n = int(z.bis(3)); i < n; ++i)
            markt(-(500 + z.bis(9000)), erfunden(z) + QStringLiteral("handel"),
                  zufaellig(z, {QStringLiteral("Bücher"), QStringLiteral("Garderobe"), QStringLiteral("Baumarkt"),
                                QStringLiteral("Diverses"), QStringLiteral("Kultur")}),
                  Art::MarktplatzNeu);
        // Friends: now a meal shared, now tickets, now money back.
        static const char *const freunde[] = {"Jonas Wetterich", "Pia Oberlaender", "Cem Aydin", "Lotte Harms"};
        for (int i = 0, n = int(z.bis(3)); i < n; ++i) {
            const int f = int(z.bis(4));
            const bool ein = z.bis(2) == 0;
            const QString name = QString::fromLatin1(freunde[f]);
            const QString ib = iban(QStringLiteral("43060967"), 1000000ULL + std::uint64_t(f) * 37);
            // The purpose tells what for, mostly; now and then the household books it otherwise.
            static const char *const wofuer[][2] = {
                {"fuer Pizza", "Gastronomie"}, {"Konzertkarten", "Kultur"}, {"Geschenk Anne", "Diverses"}};
            static const char *const woher[][2] = {{"zurueck, danke!", "Rückzahlung"},
                                                   {"Alles Gute zum Geburtstag", "Geldgeschenk"}};
            const auto &[zweck, ziel] = ein ? woher[z.bis(2)] : wofuer[z.bis(3)];
            QString wahr = QString::fromUtf8(ziel);
            if (z.bis(5) == 0)
                wahr = ein ? QStringLiteral("Übriges") : QStringLiteral("Diverses");
            const std::int64_t cent = 1000 + std::int64_t(z.bis(6000));
            b.append({tag(1 + int(z.bis(28))),
                      ein ? cent : -cent,
                      name,
                      ib,
                      QString::fromLatin1(zweck),
                      {},
                      {},
                      ein ? QStringLiteral("GUTSCHRIFT") : QStringLiteral("UEBERWEISUNG"),
                      wahr,
                      Art::Freund});
        }
        // Shops visited once.
        for (int i = 0, n = 1 + int(z.bis(3)); i < n; ++i) {
            const QString art =
                zufaellig(z, {QStringLiteral("Atelier"), QStringLiteral("Kiosk"), QStringLiteral("Hofladen"),
                              QStringLiteral("Werkstatt"), QStringLiteral("Galerie")});
            b.append(
                karte(z, tag(1 + int(z.bis(28))), -(300 + std::int64_t(z.bis(12000))), art + u' ' + erfunden(z),
                      zufaellig(z, {QStringLiteral("Diverses"), QStringLiteral("Kultur"), QStringLiteral("Garderobe"),
                                    QStringLiteral("Gastronomie"), QStringLiteral("Baumarkt")}),
                      Art::Einmalig));
        }
        // Card payments at shops visited again and again.
        const int karten = 18 + int(z.bis(10));
        for (int i = 0; i < karten || b.size() < anzahl; ++i) {
            const Laden &l = k_laeden[z.bis(std::size(k_laeden))];
            b.append(
                karte(z, tag(1 + int(z.bis(28))), -(l.von + std::int64_t(z.bis(std::uint64_t(l.spanne)))),
                      QString::fromUtf8(l.name) + (l.filiale ? QStringLiteral(" %1").arg(1000 + z.bis(20)) : QString()),
                      QString::fromUtf8(l.ziel), Art::Karte));
        }
        // In the order of the booking days, as a bank sends them.
        std::stable_sort(b.begin(), b.end(), [](const Buchung &x, const Buchung &y) { return x.tag < y.tag; });
        return m;
    }

    // The month as a camt.053.001.08 statement of the Girokonto.
    [[nodiscard]] QByteArray camt(const Monat &m) const
    {
        QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\"><BkToCstmrStmt>\n"
                       "<GrpHdr><MsgId>"
                       + m.stamm().toLatin1() + "</MsgId></GrpHdr><Stmt><Id>" + m.stamm().toLatin1()
                       + "</Id><Acct><Id><IBAN>" + giro.toLatin1() + "</IBAN></Id><Ownr><Nm>" + xml(inhaber)
                       + "</Nm></Ownr></Acct>\n";
        int n = 0;
        for (const Buchung &b : m.buchungen) {
            const bool ein = b.cent > 0;
            const std::int64_t betrag = ein ? b.cent : -b.cent;
            const QByteArray tag = b.tag.toString(Qt::ISODate).toLatin1();
            QByteArray parteien;
            if (!b.name.isEmpty()) {
                QByteArray ihre = "<Pty><Nm>" + xml(b.name) + "</Nm>";
                if (!b.glaeubigerId.isEmpty())
                    ihre += "<Id><PrvtId><Othr><Id>" + xml(b.glaeubigerId)
                            + "</Id><SchmeNm><Prtry>SEPA</Prtry></SchmeNm></Othr></PrvtId></Id>";
                ihre += "</Pty>";
                const QByteArray ihrKonto =
                    b.iban.isEmpty() ? QByteArray() : "<Id><IBAN>" + b.iban.toLatin1() + "</IBAN></Id>";
                const QByteArray unsere = "<Pty><Nm>" + xml(inhaber) + "</Nm></Pty>";
                const QByteArray unserKonto = "<Id><IBAN>" + giro.toLatin1() + "</IBAN></Id>";
                if (ein)
                    parteien = "<RltdPties><Dbtr>" + ihre + "</Dbtr>"
                               + (ihrKonto.isEmpty() ? QByteArray() : "<DbtrAcct>" + ihrKonto + "</DbtrAcct>")
                               + "<Cdtr>" + unsere + "</Cdtr><CdtrAcct>" + unserKonto + "</CdtrAcct></RltdPties>";
                else
                    parteien = "<RltdPties><Dbtr>" + unsere + "</Dbtr><DbtrAcct>" + unserKonto + "</DbtrAcct><Cdtr>"
                               + ihre + "</Cdtr>"
                               + (ihrKonto.isEmpty() ? QByteArray() : "<CdtrAcct>" + ihrKonto + "</CdtrAcct>")
                               + "</RltdPties>";
            }
            x += "<Ntry><Amt Ccy=\"EUR\">" + QByteArray::number(betrag / 100) + '.'
                 + QByteArray::number(betrag % 100).rightJustified(2, '0') + "</Amt><CdtDbtInd>"
                 + (ein ? "CRDT" : "DBIT") + "</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts><BookgDt><Dt>" + tag
                 + "</Dt></BookgDt><ValDt><Dt>" + tag + "</Dt></ValDt><AcctSvcrRef>" + m.stamm().toLatin1()
                 + QByteArray::number(n++).rightJustified(5, '0')
                 + "</AcctSvcrRef><NtryDtls><TxDtls><Refs><EndToEndId>NOTPROVIDED</EndToEndId>"
                 + (b.mandat.isEmpty() ? QByteArray() : "<MndtId>" + xml(b.mandat) + "</MndtId>") + "</Refs>" + parteien
                 + "<RmtInf><Ustrd>" + xml(b.zweck) + "</Ustrd></RmtInf></TxDtls></NtryDtls>"
                 + (b.info.isEmpty() ? QByteArray() : "<AddtlNtryInf>" + xml(b.info) + "</AddtlNtryInf>") + "</Ntry>\n";
        }
        return x + "</Stmt></BkToCstmrStmt></Document>\n";
    }

private:
    // splitmix64: the same numbers on every machine and compiler.
    struct Zufall
    {
        explicit Zufall(std::uint64_t s)
            : zustand(s)
        {}
        std::uint64_t naechste()
        {
            std::uint64_t v = (zustand += 0x9E3779B97F4A7C15ULL);
            v = (v ^ (v >> 30)) * 0xBF58476D1CE4E5B9ULL;
            v = (v ^ (v >> 27)) * 0x94D049BB133111EBULL;
            return v ^ (v >> 31);
        }
        // 0 .. n-1
        std::uint64_t bis(std::uint64_t n) { return naechste() % n; }
        std::uint64_t zustand;
    };
    struct Laden
    {
        const char *name;
        const char *ziel;
        std::int64_t von;
        std::int64_t spanne;
        bool filiale;
    };
    static constexpr Laden k_laeden[] = {
        {"KORNKAMMER Frischemarkt", "Supermarkt", 800, 9000, true},
        {"Nahkauf Wendt", "Supermarkt", 300, 3000, false},
        {"BIOHOF SONNENACKER", "Supermarkt", 1200, 5000, false},
        {"Discount Spar Paradies", "Supermarkt", 500, 6000, true},
        {"Baeckerei Zuckerhut", "Gastronomie", 250, 900, true},
        {"Linden-Apotheke", "Apotheke", 500, 4000, false},
        {"Drogerie Seifenblase", "Apotheke", 300, 3000, true},
        {"TANKHOF AUENFELD", "Tanken", 3000, 5000, false},
        {"Pizzeria Da Stefano", "Gastronomie", 1800, 4000, false},
        {"Kino Lichtspiele Auenfeld", "Kultur", 900, 2000, false},
        {"Heimwerkerland", "Baumarkt", 500, 8000, true},
        {"Tierbedarf Schnauze", "Hund", 900, 4000, false},
    };

    // A card payment as Volksbank and DKB show it: the shop as party, no IBAN,
    // "VISA Debit" with the shop, the place, time and card in the purpose.
    static Buchung karte(Zufall &z, QDate tag, std::int64_t cent, const QString &laden, const QString &ziel, Art art)
    {
        return {tag,
                cent,
                laden,
                {},
                QStringLiteral("VISA Debit %1//AUENFELD/DE %2T%3:%4 Karte 1 2027-09 Folgenr. %5")
                    .arg(laden.toUpper(), tag.toString(Qt::ISODate))
                    .arg(8 + z.bis(12), 2, 10, QLatin1Char('0'))
                    .arg(z.bis(60), 2, 10, QLatin1Char('0'))
                    .arg(z.bis(100), 3, 10, QLatin1Char('0')),
                {},
                {},
                QStringLiteral("KARTENZAHLUNG"),
                ziel,
                art};
    }
    // An invented word, never the same twice in practice: "Belomari".
    static QString erfunden(Zufall &z)
    {
        static const char *const silben[] = {"be",  "lo",  "ma", "ri", "ka",  "tu", "sen",  "dor", "vi",  "nu",
                                             "pra", "gel", "mo", "zi", "fen", "wa", "stro", "ki",  "ban", "lu"};
        QString w;
        for (int i = 0, n = 3 + int(z.bis(2)); i < n; ++i)
            w += QString::fromLatin1(silben[z.bis(std::size(silben))]);
        w[0] = w[0].toUpper();
        return w;
    }
    static QString zufaellig(Zufall &z, const QStringList &aus) { return aus.at(qsizetype(z.bis(aus.size()))); }
    static QByteArray xml(const QString &t) { return t.toHtmlEscaped().toUtf8(); }

    std::uint64_t m_saat;
};

} // namespace Haushalt
