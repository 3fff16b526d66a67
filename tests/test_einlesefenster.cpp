// The preview of a bank statement and the window of the entries taken, on a
// statement made here: rows, reasons, targets chosen through the list and the
// keyboard, rules to remember, the sums that follow, the balances offered,
// Übernehmen and Abbrechen, the filter of the entries taken, and what a
// screen reader hears.
#include "bank/einlesung.h"
#include "fenstertest.h"
#include "testhilfe.h"
#include "ui/einlesefenster.h"
#include "ui/meldungen.h"
#include "ui/umsatzfenster.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <memory>

namespace {
// The first rule of k_regeln writes this IBAN with blanks, here it has none. Both must count as
// the same account, otherwise the statement would not belong to account 2 and no balance would be
// offered for it.
const QString k_eigen = QStringLiteral("DE02120300000000202051");

// The rules: the statement's account is account 2, a transfer goes to account 3.
const QString k_regeln = QStringLiteral("IBAN;ist;DE02 1203 0000 0000 2020 51;K2\n"
                                        "Gegenseite;enthält;supermarkt;A1\n"
                                        "Zweck;beginnt mit;Gehalt;E1\n"
                                        "IBAN;ist;DE89370400440532013000;K3\n"
                                        "Gegenseite;ist;Streamingdienst;A3\n");

// Builds one entry of the account k_eigen, with booking day and value date the same. The amount is
// read in the German format passed explicitly, so "-45,20" does not depend on the format set at
// the time. The counterpart's IBAN and the pending mark are not set here; a test that needs them
// sets them on the finished entry.
Umsatz umsatz(QDate tag, const char *betrag, const QString &gegenseite, const QString &zweck)
{
    Umsatz u;
    u.konto = k_eigen;
    u.buchungstag = tag;
    u.valuta = tag;
    u.betrag = LeseBetrag(QString::fromLatin1(betrag), Zahlenformat::deutsch());
    u.waehrung = QStringLiteral("EUR");
    u.gegenseite = gegenseite;
    u.zweck = zweck;
    return u;
}

// November 2026: two entries by rules into categories, one unassigned, a
// transfer, one of October, one pending; the closing balance of account 2.
Einlesung einlesung()
{
    // The tests address these entries by row number, 0 to 5 in this order, and count on their
    // sums. A new entry belongs at the end, and the overviews, sums and row counts expected below
    // change with it.
    Kontoauszug a;
    a.umsaetze << umsatz(QDate(2026, 11, 3), "-45,20", QStringLiteral("Supermarkt Frisch"),
                         QStringLiteral("Einkauf Filiale 12\nKarte 1234 Danke"))
               << umsatz(QDate(2026, 11, 1), "2500", QStringLiteral("Arbeitgeber GmbH"),
                         QStringLiteral("Gehalt November"))
               << umsatz(QDate(2026, 11, 7), "-120", QStringLiteral("Unbekannt AG"), QStringLiteral("Rechnung 4711"))
               << umsatz(QDate(2026, 11, 10), "-500", QStringLiteral("Jana Muster"), QStringLiteral("Sparen"))
               << umsatz(QDate(2026, 10, 30), "-9,99", QStringLiteral("Streamingdienst"), QStringLiteral("Abo"))
               << umsatz(QDate(2026, 11, 28), "-3", QStringLiteral("Bäckerei Korn"), QStringLiteral("Brötchen"));
    // No rule names Jana Muster, so this IBAN alone makes row 3 a transfer to account 3, by the
    // fourth rule.
    a.umsaetze[3].gegenIban = QStringLiteral("DE89370400440532013000");
    // A pending entry stays in the preview with its reason but is in neither the sums nor the
    // journal lines: of the six entries, four reach the journal, without this one and the one of
    // October.
    a.umsaetze[5].vorgemerkt = true;
    // The balance leads to account 2 through its IBAN and the first rule; this is where the box
    // "konto2" comes from.
    a.salden << Kontostand{k_eigen, QDate(2026, 11, 28), LeseBetrag(QStringLiteral("1234,56")), 0};
    return Einlesung(a, Umsatzregeln::ausText(k_regeln), {2026, 11}, {});
}

// Indexes 0 to 19 are the expenses 1 to 20, and 20 to 39 the incomes 1 to 20. So index 0 is the
// target A1 of the rules, index 4 is expense 5, and index 20 is E1.
QStringList kategorien()
{
    QStringList k = Testhilfe::kategorienamen();
    k[0] = QStringLiteral("Lebensmittel  "); // names files pad with blanks
    k[4] = QStringLiteral("Versicherung");
    k[20] = QStringLiteral("Gehalt");
    return k;
}

// The last three are named just like the account itself, so the target list shows "Umbuchung auf
// Konto 4" without a name in brackets, while account 1 gets "(Bargeld)".
const QStringList k_kontonamen{QStringLiteral("Bargeld"), QStringLiteral("Girokonto"), QStringLiteral("Sparbuch"),
                               QStringLiteral("Konto 4"), QStringLiteral("Konto 5"),   QStringLiteral("Konto 6")};

// What the sheet holds now: 100 in Lebensmittel.
Kategoriesummen bisher()
{
    // The braces set every category to zero; without them the sums of the other categories would
    // start from undefined values.
    Kategoriesummen s{};
    s[0] = LeseBetrag(QStringLiteral("100"));
    return s;
}

// Finds a control by its object name at any depth of the window. A missing one ends the whole test
// program through qFatal, so callers use the result without checking it. Where a control may
// rightly be absent, findChild has to be called directly.
template <typename T> T *in(QWidget *fenster, const char *name)
{
    T *w = fenster->findChild<T *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// The texts of row `zeile` from column `von` on.
QStringList zeile(const QAbstractItemModel *m, int zeile, int von = 0)
{
    // Starting at SpalteZuordnung this gives three texts: the target, the reason and the rule to
    // remember. That is how the tests check an assignment without repeating date, amount and
    // names.
    QStringList t;
    for (int s = von; s < m->columnCount(); ++s)
        t << m->index(zeile, s).data().toString();
    return t;
}

// Turns each row into one string, such as "Lebensmittel|100,00|45,20|145,20", so that a single
// comparison covers the number of rows, their order and their contents. Every cell must have an
// item, since its text is read without a check for null.
QStringList summen(const QTableWidget *t)
{
    QStringList z;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList zellen;
        for (int s = 0; s < t->columnCount(); ++s)
            zellen << t->item(r, s)->text();
        z << zellen.join(u'|');
    }
    return z;
}

// The choices of a target list, without its headings.
QStringList wahlen(const QComboBox *liste)
{
    // Headings carry no item data, choices do; that alone tells them apart here. The positions in
    // the result are therefore those of the choices, not the indexes of the combo box.
    QStringList wahl;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->itemData(i).isValid())
            wahl << liste->itemText(i);
    return wahl;
}

// After the 40 categories: the transfer, one to each own account, "ignorieren".
const QStringList k_nachKategorien{"Umbuchung",
                                   "Umbuchung auf Konto 1 (Bargeld)",
                                   "Umbuchung auf Konto 2 (Girokonto)",
                                   "Umbuchung auf Konto 3 (Sparbuch)",
                                   "Umbuchung auf Konto 4",
                                   "Umbuchung auf Konto 5",
                                   "Umbuchung auf Konto 6",
                                   "ignorieren"};

bool zeige(QWidget *w) { return ZeigeFenster(w); }
} // namespace

// Qt Test runs init before and cleanup after each test function, and for functions with a _data
// partner around each of its rows, so no row sees the changes of another. The window under test
// lives in m_f, which lets cleanup destroy it even when a check has left the test early.
class TestEinlesefenster : public QObject
{
    Q_OBJECT

    std::unique_ptr<Einlesefenster> m_f;

    // Gives back null when the window did not come up, because QVERIFY returns without a value and
    // cannot be used in a function that returns a pointer. Callers check the result themselves.
    // The pointer is only borrowed: m_f stays the owner, and the next window put there deletes
    // this one.
    Einlesefenster *oeffne()
    {
        m_f = std::make_unique<Einlesefenster>(einlesung(), kategorien(), bisher(), k_kontonamen);
        return zeige(m_f.get()) ? m_f.get() : nullptr;
    }

private slots:
    void init()
    {
        // The expected texts are written the German way, such as 2.500,00, and several amounts are
        // read without naming a format, so the current format is fixed before each test.
        Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
        Meldungen::setzeAntwortmodus(true);
    }
    void cleanup()
    {
        // The window goes first, so that a message shown while it is being destroyed is counted
        // too. No test of this class expects a message.
        m_f.reset();
        QCOMPARE(Meldungen::nimmGezeigte().size(), 0);
        Meldungen::setzeAntwortmodus(false);
    }

    // Long texts are shown on one line, cut once to what a column can show,
    // in the preview and in the entries taken: each repaint asks for the same
    // text, formed when the window opened, never the whole text again.
    void langeTexteEinmalGekuerzt_data()
    {
        // The second column is what Anzeigezeile must make of the first, and what both tables must
        // show. Lengths are given relative to Anzeigelaenge, so the rows stay right if that
        // constant changes.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gezeigt");
        QTest::newRow("short") << u"Bäckerei\nKorn"_qs << u"Bäckerei Korn"_qs;
        QTest::newRow("exactly the length") << QString(Anzeigelaenge, u'a') << QString(Anzeigelaenge, u'a');
        // The ellipsis counts towards the length: Anzeigelaenge - 1 characters and the "…" fill it
        // exactly.
        QTest::newRow("2,600 characters") << QString(2600, u'n') << QString(Anzeigelaenge - 1, u'n') + u'…';
        // The 1000 blanks become one, which leaves Anzeigelaenge + 2 characters. That is still too
        // long, so the cut falls among the x and neither blank nor y is seen.
        QTest::newRow("blanks collapse first")
            << QString(Anzeigelaenge, u'x') + QString(1000, u' ') + u'y' << QString(Anzeigelaenge - 1, u'x') + u'…';
        // 5002 characters shrink to three and need no ellipsis. Measuring the length before
        // joining the blanks would cut this text for nothing.
        QTest::newRow("mostly blanks") << u"a"_qs + QString(5000, u'\n') + u'b' << u"a b"_qs;
        // The emoji takes two UTF-16 units, and a cut after Anzeigelaenge - 1 units would fall
        // between them. Half a pair is no character, so it is dropped whole and the result is one
        // unit shorter than the limit.
        QTest::newRow("pair of surrogates at the cut")
            << QString(Anzeigelaenge - 2, u'a') + QStringLiteral("\U0001F600") + u"bcd"_qs
            << QString(Anzeigelaenge - 2, u'a') + u'…';
    }

    void langeTexteEinmalGekuerzt()
    {
        QFETCH(QString, text);
        QFETCH(QString, gezeigt);
        QCOMPARE(Anzeigezeile(text), gezeigt);
        Kontoauszug a;
        a.umsaetze << umsatz(QDate(2026, 11, 3), "-1", text, text);
        // The model is tested here without its window. With no rules the entry stays unassigned,
        // but its date lies in the month taken, so it also reaches the journal lines, and row 0
        // exists in both tables.
        Einlesemodell m(Einlesung(a, {}, {2026, 11}, {}), kategorien());
        Umsatzfenster u(Einlesung(a, {}, {2026, 11}, {}).journalzeilen(kategorien()), {}, {});
        const QAbstractItemModel *journal = u.findChild<QTableView *>(QStringLiteral("umsaetze"))->model();
        // One pair of column numbers serves both models, since the counterpart and the purpose
        // stand at the same place in each.
        for (int spalte : {Einlesemodell::SpalteGegenseite, Einlesemodell::SpalteZweck}) {
            const QString einmal = m.index(0, spalte).data().toString();
            QCOMPARE(einmal, gezeigt);
            // Compares the addresses of the characters, not the texts. QString shares its data
            // when copied, so two answers from one stored string point to the same place, whereas
            // a text formed anew would have its own. The variable einmal keeps the first one
            // alive, so its address cannot be reused in between.
            QCOMPARE(m.index(0, spalte).data().toString().constData(), einmal.constData());
            const QString imJournal = journal->index(0, spalte).data().toString();
            QCOMPARE(imJournal, gezeigt);
            QCOMPARE(journal->index(0, spalte).data().toString().constData(), imJournal.constData());
        }
    }

    // Every entry with its date, amount, counterpart, purpose, target and
    // reason; what books nothing dimmed; the sums and the balance offered.
    void zeigtDenAuszug()
    {
        Einlesefenster *f = oeffne();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Kontoauszug einlesen"));
        auto *tabelle = in<QTableView>(f, "umsaetze");
        const QAbstractItemModel *m = tabelle->model();
        // No sorting or filtering model stands between, so a row number of the table is also the
        // row number of the Einlesung. The other tests rely on this.
        QCOMPARE(m, f->modell());
        QStringList kopf;
        for (int s = 0; s < m->columnCount(); ++s)
            kopf << m->headerData(s, Qt::Horizontal).toString();
        QCOMPARE(kopf, (QStringList{"Datum", "Betrag", "Gegenseite", "Verwendungszweck", "Zuordnung", "Grund",
                                    "Regel merken"}));
        QCOMPARE(m->rowCount(), 6);
        // The rows keep the order of the statement: the 3rd of November stands before the 1st.
        // Rules are counted from 1 including the one naming the account, so the supermarket's is
        // "Regel 2". The entry of October still shows the target its rule found, but its reason
        // gives the month, which is why it does not book.
        const QList<QStringList> erwartet{
            {"03.11.2026", "-45,20", "Supermarkt Frisch", "Einkauf Filiale 12 Karte 1234 Danke", "Lebensmittel",
             "Regel 2", ""},
            {"01.11.2026", "2.500,00", "Arbeitgeber GmbH", "Gehalt November", "Gehalt", "Regel 3", ""},
            {"07.11.2026", "-120,00", "Unbekannt AG", "Rechnung 4711", "nicht zugeordnet", "nicht zugeordnet", ""},
            {"10.11.2026", "-500,00", "Jana Muster", "Sparen", "Umbuchung Konto 3", "Regel 4", ""},
            {"30.10.2026", "-9,99", "Streamingdienst", "Abo", "Ausgabe 3", "anderer Monat", ""},
            {"28.11.2026", "-3,00", "Bäckerei Korn", "Brötchen", "nicht zugeordnet", "vorgemerkt", ""}};
        for (int r = 0; r < 6; ++r)
            QCOMPARE(zeile(m, r), erwartet.at(r));
        QCOMPARE(m->index(0, Einlesemodell::SpalteBetrag).data(Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        // The full purpose on every cell of the row.
        QCOMPARE(m->index(0, Einlesemodell::SpalteDatum).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("Einkauf Filiale 12\nKarte 1234 Danke"));
        // Booked rows and the unassigned one in the text's colour, the rest
        // halfway towards the background, readable still.
        const auto gedaempft = [&] {
            // A row that is not dimmed gives no colour at all and leaves the choice to the view,
            // so a valid value is enough to recognise dimming. Row 3 is dimmed although it has a
            // target, because a transfer books into no category.
            QList<bool> aus;
            for (int r = 0; r < 6; ++r)
                aus << m->index(r, Einlesemodell::SpalteGegenseite).data(Qt::ForegroundRole).isValid();
            return aus;
        };
        QCOMPARE(gedaempft(), (QList<bool>{false, false, false, true, true, true}));
        // Asks the model anew on each call, so the colour can be compared after every change of
        // palette below.
        const auto farbe = [&] {
            return m->index(3, Einlesemodell::SpalteDatum).data(Qt::ForegroundRole).value<QColor>();
        };
        // The contrast ratio as WCAG defines it: each channel is made linear, the three are
        // weighted into a luminance, and the lighter is divided by the darker after adding 0.05 to
        // both. Black on white gives 1.05 / 0.05 = 21; 4.5 is the least for normal text.
        const auto kontrast = [](const QColor &a, const QColor &b) {
            const auto linear = [](double k) { return k <= 0.03928 ? k / 12.92 : std::pow((k + 0.055) / 1.055, 2.4); };
            const auto l = [&](const QColor &c) {
                return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
            };
            return (std::max(l(a), l(b)) + 0.05) / (std::min(l(a), l(b)) + 0.05);
        };
        // The colour follows the palette.
        for (const auto &[text, grund] : {std::pair{QColor(Qt::black), QColor(Qt::white)},
                                          std::pair{QColor(Qt::white), QColor(0x20, 0x20, 0x20)}}) {
            // One light and one dark palette: a fixed grey, or one taken only when the window
            // opened, could pass the first and be hard to read on the second. The palette is set
            // on the window and must reach the model from there.
            QPalette anders = f->palette();
            anders.setColor(QPalette::Text, text);
            anders.setColor(QPalette::Base, grund);
            f->setPalette(anders);
            QVERIFY(farbe() != text);
            QVERIFY2(kontrast(farbe(), grund) >= 4.5, qPrintable(farbe().name()));
        }
        // Asked after the palette has changed twice: a booked row still brings no colour of its
        // own.
        QVERIFY(m->index(1, Einlesemodell::SpalteDatum).data(Qt::ForegroundRole).isNull());
        // Rule-made targets make no rule; every row has the box, none is enabled.
        for (int r = 0; r < 6; ++r) {
            // Checkable and enabled are separate flags. Rows with a target by rule have nothing to
            // remember, and rows 2 and 5 have no target yet, so the box is drawn everywhere but
            // can be ticked nowhere.
            const QModelIndex merken = m->index(r, Einlesemodell::SpalteMerken);
            QVERIFY(merken.flags() & Qt::ItemIsUserCheckable);
            QVERIFY(!(merken.flags() & Qt::ItemIsEnabled));
            QCOMPARE(merken.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        }
        QVERIFY(m->index(2, Einlesemodell::SpalteZuordnung).flags() & Qt::ItemIsEditable);
        QVERIFY(!(m->index(2, Einlesemodell::SpalteGrund).flags() & Qt::ItemIsEditable));

        // The columns are the name, what the sheet holds, what the statement adds and the total:
        // 100,00 + 45,20 = 145,20. Money out counts as positive in an expense. Only categories
        // that something is booked into get a row, so the transfer, the entry of October and the
        // pending one leave no trace here.
        QCOMPARE(summen(in<QTableWidget>(f, "summen")),
                 (QStringList{"Lebensmittel|100,00|45,20|145,20", "Gehalt|0,00|2.500,00|2.500,00"}));
        // The two booked entries and the transfer make the 3 assigned, the unknown counterpart the
        // 1 open. The entry of October and the pending one are in neither number, only in the
        // count by reason, which adds up to 6.
        QCOMPARE(in<QLabel>(f, "ueberblick")->text(),
                 QStringLiteral("3 zugeordnet, 1 offen – 6 Umsätze: 2 gebucht, 1 Umbuchung, 1 offen, 1 anderer Monat, "
                                "1 vorgemerkt"));
        auto *konto = in<QCheckBox>(f, "konto2");
        QCOMPARE(konto->text(), QStringLiteral("Konto 2 (Girokonto) auf 1.234,56 setzen (Stand 28.11.2026)"));
        QVERIFY(konto->isChecked());
        // Only accounts with a balance on offer get a box of their own. The boxes of the column
        // "Regel merken" are drawn by the table and are no QCheckBox, so they do not count here.
        QCOMPARE(f->findChildren<QCheckBox *>().size(), 1);

        // The keyboard starts on the first entry's target; the rows are one
        // line high; the window fits a 1024x768 screen.
        QCOMPARE(QApplication::focusWidget(), tabelle);
        QCOMPARE(tabelle->currentIndex(), m->index(0, Einlesemodell::SpalteZuordnung));
        QCOMPARE(tabelle->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QVERIFY(tabelle->rowHeight(0) < 2 * tabelle->fontMetrics().height());
        QVERIFY(f->width() <= 1024 && f->height() <= 740);
        // The minimum is checked as well, since a layout does not let a window become smaller than
        // that, whatever size it opens with.
        QVERIFY(f->minimumSizeHint().width() <= 1024 && f->minimumSizeHint().height() <= 740);
        // Every column readable: none narrower than its header.
        for (int s = 0; s < m->columnCount(); ++s)
            QVERIFY2(tabelle->columnWidth(s) >= tabelle->horizontalHeader()->fontMetrics().horizontalAdvance(
                         m->headerData(s, Qt::Horizontal).toString()),
                     qPrintable(QString::number(s)));
    }

    // A target chosen in the list: the row says "von Hand", a rule can be
    // remembered where a rule can name the target, the sums follow.
    void zuordnungVonHand_data()
    {
        // The columns are the row to change, the text handed to the model, and then what must
        // follow: target, reason, whether a rule can be remembered, and the whole table of sums.
        QTest::addColumn<int>("zeile");
        QTest::addColumn<QString>("wahl");
        QTest::addColumn<QString>("zuordnung");
        QTest::addColumn<QString>("grund");
        QTest::addColumn<bool>("merkbar");
        QTest::addColumn<QStringList>("summen");
        const QString lebensmittel = QStringLiteral("Lebensmittel|100,00|45,20|145,20");
        const QString gehalt = QStringLiteral("Gehalt|0,00|2.500,00|2.500,00");
        // The new line stands between the other two, because the sums follow the order of the
        // categories and not that of the entries.
        QTest::newRow("unzugeordnet in eine Ausgabe")
            << 2 << "Versicherung"
            << "Versicherung"
            << "von Hand" << true
            << QStringList{lebensmittel, QStringLiteral("Versicherung|0,00|120,00|120,00"), gehalt};
        // Money out into income reduces it.
        QTest::newRow("unzugeordnet in eine Einnahme")
            << 2 << "Gehalt"
            << "Gehalt"
            << "von Hand" << true << QStringList{lebensmittel, QStringLiteral("Gehalt|0,00|2.380,00|2.380,00")};
        // Lebensmittel vanishes from the sums because this was its only entry. A transfer that
        // names no account is no target a rule could state, so nothing can be remembered.
        QTest::newRow("Ausgabe zur Umbuchung ohne Konto") << 0 << "Umbuchung"
                                                          << "Umbuchung"
                                                          << "von Hand" << false << QStringList{gehalt};
        // The row already is a transfer, so choosing the plain one changes nothing: the account
        // stays, and the reason remains the rule instead of "von Hand".
        QTest::newRow("Umbuchung bleibt Umbuchung") << 3 << "Umbuchung"
                                                    << "Umbuchung Konto 3"
                                                    << "Regel 4" << false << QStringList{lebensmittel, gehalt};
        // Unlike the transfer without an account, ignoring is a target that a rule can name, so it
        // can be remembered.
        QTest::newRow("Einnahme ignoriert") << 1 << "ignorieren"
                                            << "ignorieren"
                                            << "von Hand" << true << QStringList{lebensmittel};
        // Choosing the target the rule had already found does not count as a choice by hand;
        // otherwise merely opening and confirming the list would offer a rule that exists already.
        QTest::newRow("gleiche Kategorie bleibt Regel") << 0 << "Lebensmittel"
                                                        << "Lebensmittel"
                                                        << "Regel 2" << false << QStringList{lebensmittel, gehalt};
        // The new target is kept and can become a rule, but the reason and the sums stay as they
        // were: a choice by hand does not bring an entry into the month.
        QTest::newRow("anderer Monat bucht nicht") << 4 << "Versicherung"
                                                   << "Versicherung"
                                                   << "anderer Monat" << true << QStringList{lebensmittel, gehalt};
    }
    void zuordnungVonHand()
    {
        // From here on the local number zeile hides the helper function of the same name, so cells
        // are read through the model in this method.
        QFETCH(int, zeile);
        QFETCH(QString, wahl);
        Einlesefenster *f = oeffne();
        QVERIFY(f);
        Einlesemodell *m = f->modell();
        // A copy, taken before the change, so that the later comparison does not look at the
        // changed value. Row 3 has its target from the fourth rule, so value() finds one.
        const Umsatzziel vorher = f->einlesung().zeile(3).ziel.value();
        // The model takes a choice either as the text of the list, as here, or as its number, as
        // further down.
        QVERIFY(m->setData(m->index(zeile, Einlesemodell::SpalteZuordnung), wahl));
        QTEST(m->index(zeile, Einlesemodell::SpalteZuordnung).data().toString(), "zuordnung");
        QTEST(m->index(zeile, Einlesemodell::SpalteGrund).data().toString(), "grund");
        QTEST(bool(m->index(zeile, Einlesemodell::SpalteMerken).flags() & Qt::ItemIsEnabled), "merkbar");
        QTEST(summen(in<QTableWidget>(f, "summen")), "summen");
        // "Umbuchung" keeps a transfer's account and gives another entry none.
        QCOMPARE(f->einlesung().zeile(3).ziel, vorher);
        // Account 0 in the target means a transfer whose account is not known; real accounts count
        // from 1.
        if (zeile == 0 && wahl == QStringLiteral("Umbuchung"))
            QCOMPARE(f->einlesung().zeile(0).ziel, (Umsatzziel{Umsatzziel::Konto, 0}));
        // Nothing else is accepted.
        QVERIFY(!m->setData(m->index(zeile, Einlesemodell::SpalteZuordnung), QStringLiteral("Urlaub")));
        // WahlKonto + 0 is account 1, so adding the number of accounts gives the first number past
        // the last account.
        QVERIFY(!m->setData(m->index(zeile, Einlesemodell::SpalteZuordnung),
                            Einlesemodell::WahlKonto + Blatt::AnzahlKonten));
        QVERIFY(!m->setData(m->index(zeile, Einlesemodell::SpalteGrund), QStringLiteral("von Hand")));
    }

    // The keyboard: Enter opens the list of the row's target, a choice takes
    // effect at once; Space remembers a rule; Escape leaves the list, then
    // the window, which takes nothing.
    void tastatur()
    {
        // The tests on the keyboard build on each other: the row reached, the list opened and the
        // target chosen are the starting point of the steps that follow.
        Einlesefenster *f = oeffne();
        QVERIFY(f);
        QSignalSpy angenommen(f, &QDialog::accepted);
        auto *tabelle = in<QTableView>(f, "umsaetze");
        Einlesemodell *m = f->modell();
        // The window opens on the target of row 0. Two steps down and two to the left lead to the
        // counterpart of row 2, a column that cannot be edited, to show that Enter and Space work
        // for the row from any such cell.
        QTest::keyClick(tabelle, Qt::Key_Down);
        QTest::keyClick(tabelle, Qt::Key_Down);
        QTest::keyClick(tabelle, Qt::Key_Left);
        QTest::keyClick(tabelle, Qt::Key_Left);
        QCOMPARE(tabelle->currentIndex(), m->index(2, Einlesemodell::SpalteGegenseite));
        // Space where no rule can be made changes nothing.
        QTest::keyClick(tabelle, Qt::Key_Space);
        QVERIFY(!f->einlesung().zeile(2).regelMerken);
        QTest::keyClick(tabelle, Qt::Key_Return);
        // "uebernehmen" is the default button of the window. Enter must be used up by the table,
        // otherwise it would press that button and close the window with everything accepted.
        QVERIFY(f->isVisible());
        QCOMPARE(angenommen.count(), 0);
        const QModelIndex ziel = m->index(2, Einlesemodell::SpalteZuordnung);
        // Enter has moved the current cell to the target column, since the list opens there.
        QCOMPARE(tabelle->currentIndex(), ziel);
        // The editor belongs to the view, which deletes it when editing ends. The QPointer then
        // becomes null, and that is how the checks below notice the end without touching a deleted
        // object.
        QPointer<QComboBox> liste = qobject_cast<QComboBox *>(tabelle->indexWidget(ziel));
        QVERIFY(liste);
        QCOMPARE(liste->accessibleName(), QStringLiteral("Zuordnung"));
        // An entry without a target has nothing preselected, so the first category is not chosen
        // by accident.
        QCOMPARE(liste->currentIndex(), -1);
        // 40 categories, the transfers, "ignorieren", in groups under headings.
        const QStringList wahl = wahlen(liste);
        // 40 categories, the plain transfer, 6 accounts and "ignorieren" make 48.
        QCOMPARE(wahl.size(), 48);
        QCOMPARE(wahl.mid(40), k_nachKategorien);
        // The 48 choices and four headings.
        QCOMPARE(liste->count(), 52);
        QCOMPARE(wahl.first(), QStringLiteral("Lebensmittel"));
        // The list opens by itself; Escape closes it, and then the editor.
        QTRY_VERIFY(liste->view()->isVisible());
        QTest::keyClick(liste->view(), Qt::Key_Escape);
        // The first Escape may close only the open list; the check that follows shows that the
        // editor is still there. The second one ends the editor, which is deleted through the
        // event loop, so its end has to be waited for.
        QTRY_VERIFY(!liste->view()->isVisible());
        QVERIFY(liste);
        QTest::keyClick(liste, Qt::Key_Escape);
        QTRY_VERIFY(!liste);
        QVERIFY(f->isVisible());
        // Leaving with Escape must not write anything: the row is as unassigned as before.
        QCOMPARE(f->einlesung().zeile(2).ziel, std::nullopt);
        // F2 opens it again; Versicherung chosen with the keys.
        QTest::keyClick(tabelle, Qt::Key_F2);
        liste = qobject_cast<QComboBox *>(tabelle->indexWidget(ziel));
        QVERIFY(liste);
        QTRY_VERIFY(liste->view()->isVisible());
        // Home must land on Lebensmittel and not on the heading above it: from index 0 four steps
        // down reach index 4, Versicherung.
        QTest::keyClick(liste->view(), Qt::Key_Home);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(liste->view(), Qt::Key_Down);
        QCOMPARE(liste->view()->currentIndex().data().toString(), QStringLiteral("Versicherung"));
        QTest::keyClick(liste->view(), Qt::Key_Return);
        QTRY_VERIFY(!liste);
        // Targets count from 1 and the list of names from 0, so index 4 is expense 5.
        QCOMPARE(f->einlesung().zeile(2).ziel, (Umsatzziel{Umsatzziel::Ausgabe, 5}));
        QCOMPARE(f->einlesung().grundText(2), QStringLiteral("von Hand"));
        // The keys that follow go to the table, which works for a user only if it gets the focus
        // back when the list closes.
        QCOMPARE(QApplication::focusWidget(), tabelle);
        // Space remembers a rule for the counterpart, and forgets it.
        QTest::keyClick(tabelle, Qt::Key_Space);
        QVERIFY(f->einlesung().zeile(2).regelMerken);
        QCOMPARE(m->index(2, Einlesemodell::SpalteMerken).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QTest::keyClick(tabelle, Qt::Key_Space);
        QVERIFY(!f->einlesung().zeile(2).regelMerken);
        // The third press leaves the rule ticked after on and off, as the comparison below needs
        // it.
        QTest::keyClick(tabelle, Qt::Key_Space);
        // The entry has no IBAN of its counterpart, so the rule is made on the name, as an exact
        // match and with the target just chosen.
        QCOMPARE(
            f->einlesung().merkregeln(),
            (QList<Merkregel>{{Regelfeld::Gegenseite, Regelvergleich::Ist, "Unbekannt AG", {Umsatzziel::Ausgabe, 5}}}));
        // Escape cancels.
        QSignalSpy abgelehnt(f, &QDialog::rejected);
        // With no editor open, the same key now reaches the window and cancels it.
        QTest::keyClick(tabelle, Qt::Key_Escape);
        QCOMPARE(abgelehnt.count(), 1);
        QCOMPARE(f->result(), int(QDialog::Rejected));
        QVERIFY(!f->isVisible());
    }

    // Übernehmen: the targets chosen, the rules ticked and the balances left
    // ticked are what the window hands back.
    void uebernehmen_data()
    {
        QTest::addColumn<bool>("kontostand");
        QTest::newRow("mit Kontostand") << true;
        QTest::newRow("ohne Kontostand") << false;
    }
    void uebernehmen()
    {
        QFETCH(bool, kontostand);
        Einlesefenster *f = oeffne();
        QVERIFY(f);
        Einlesemodell *m = f->modell();
        // The numbers of the categories run from 0 to 39 and the transfer comes right after them,
        // so one less is the last income.
        QVERIFY(m->setData(m->index(2, Einlesemodell::SpalteZuordnung), Einlesemodell::WahlUmbuchung - 1));
        QCOMPARE(m->index(2, Einlesemodell::SpalteZuordnung).data().toString(), QStringLiteral("Einnahme 20"));
        QVERIFY(m->setData(m->index(2, Einlesemodell::SpalteMerken), Qt::Checked, Qt::CheckStateRole));
        // A rule's target makes no rule.
        QVERIFY(!m->setData(m->index(0, Einlesemodell::SpalteMerken), Qt::Checked, Qt::CheckStateRole));
        // The box starts out ticked, so one click takes the balance away.
        if (!kontostand)
            in<QCheckBox>(f, "konto2")->click();
        auto *knopf = in<QPushButton>(f, "uebernehmen");
        QVERIFY(knopf->isDefault());
        knopf->click();
        QCOMPARE(f->result(), int(QDialog::Accepted));
        // The window is closed but not deleted, and its Einlesung can be read until m_f is
        // replaced or reset.
        const Einlesung &e = f->einlesung();
        QCOMPARE(e.zeile(2).ziel, (Umsatzziel{Umsatzziel::Einnahme, 20}));
        QVERIFY(e.zeile(2).vonHand && e.zeile(2).regelMerken);
        QVERIFY(!e.zeile(0).regelMerken);
        // Index 39 is income 20. Money out is negative there, while in an expense it would count
        // as positive.
        QCOMPARE(e.summen()[39], LeseBetrag(QStringLiteral("-120")));
        // Only the boxes still ticked are handed back, so unticking the single one gives an empty
        // list.
        const QList<Kontoangebot> staende = f->gewaehlteKontostaende();
        QCOMPARE(staende.size(), kontostand ? 1 : 0);
        if (kontostand) {
            QCOMPARE(staende.front().konto, 2);
            QCOMPARE(staende.front().datum, QDate(2026, 11, 28));
            QCOMPARE(staende.front().betrag, LeseBetrag(QStringLiteral("1234,56")));
        }
    }

    // Übernehmen only where taking the file changes the month: entries of
    // October and November's closing balance change account 2 alone, while
    // its box is ticked and the sheet holds another balance.
    void uebernehmenNurMitAenderung()
    {
        // Both entries lie outside November, so the balance is the only thing that could change
        // the month. This ties the state of the button to the box alone.
        Kontoauszug a;
        a.umsaetze << umsatz(QDate(2026, 10, 30), "-9,99", QStringLiteral("Streamingdienst"), QStringLiteral("Abo"))
                   << umsatz(QDate(2026, 10, 31), "-3", QStringLiteral("Bäckerei Korn"), QStringLiteral("Brötchen"));
        a.salden << Kontostand{k_eigen, QDate(2026, 11, 28), LeseBetrag(QStringLiteral("1234,56")), 0};
        m_f = std::make_unique<Einlesefenster>(Einlesung(a, Umsatzregeln::ausText(k_regeln), {2026, 11}, {}),
                                               kategorien(), bisher(), k_kontonamen);
        QVERIFY(zeige(m_f.get()));
        auto *knopf = in<QPushButton>(m_f.get(), "uebernehmen");
        auto *konto = in<QCheckBox>(m_f.get(), "konto2");
        QCOMPARE(in<QLabel>(m_f.get(), "nichtsZuBuchen")->text(),
                 QStringLiteral("Nichts zu buchen: alle 2 Umsätze gehören zu anderen Monaten."));
        QVERIFY(konto->isChecked());
        QVERIFY(knopf->isEnabled());
        konto->click();
        QVERIFY(!knopf->isEnabled());
        konto->click();
        QVERIFY(knopf->isEnabled());
        Blatt::Kontowerte konten;
        // The array is addressed by account number, so index 2 is account 2. The sheet now holds
        // just what the statement offers, and the box, though ticked, would change nothing.
        konten[2] = LeseBetrag(QStringLiteral("1234,56"));
        m_f->setzeBlatt(konten, true);
        QVERIFY(!knopf->isEnabled());
        // With another balance in the sheet the same ticked box is a change again. The button thus
        // follows both the box and the sheet, also after the window has opened.
        konten[2] = LeseBetrag(QStringLiteral("1000"));
        m_f->setzeBlatt(konten, true);
        QVERIFY(knopf->isEnabled());
    }

    // A journal of the folder that seems another household's is named, once.
    void fremdesJournalGenannt()
    {
        QVERIFY(oeffne());
        QVERIFY(in<QLabel>(m_f.get(), "fremdeJournale")->isHidden());
        Lerner lerner;
        // A journal of a single line in which only the account is filled in.
        const auto journal = [](const QString &konto) {
            Journalzeile z;
            z.umsatz.konto = konto;
            return QList<Journalzeile>{z};
        };
        // Two journals carry the account of the statement below, the third another one. Only that
        // third may be named, whatever the order in which they were learned.
        lerner.lerneJournal(QStringLiteral("202609.umsaetze.csv"), journal(k_eigen));
        lerner.lerneJournal(QStringLiteral("202610.umsaetze.csv"), journal(k_eigen));
        lerner.lerneJournal(QStringLiteral("202608.umsaetze.csv"), journal(QStringLiteral("DE89370400440532013000")));
        // Called after the last journal has been learned and before the Lerner goes into the
        // Einlesung, so that the check covers all three.
        lerner.pruefeJournalkonten({});
        Kontoauszug a;
        a.umsaetze << umsatz(QDate(2026, 11, 3), "-3", QStringLiteral("Bäckerei Korn"), QStringLiteral("Brötchen"));
        // The new window is built first, and only then does the assignment to m_f delete the one
        // opened above. No pointer into the old window may be used after this.
        m_f = std::make_unique<Einlesefenster>(Einlesung(a, Umsatzregeln(), {2026, 11}, {}, {}, {}, lerner),
                                               kategorien(), bisher(), k_kontonamen);
        QVERIFY(zeige(m_f.get()));
        const auto *hinweis = in<QLabel>(m_f.get(), "fremdeJournale");
        QVERIFY(hinweis->isVisible());
        QCOMPARE(hinweis->text(), QStringLiteral("Journal 202608.umsaetze.csv gehört offenbar zu anderen Konten und "
                                                 "wurde nicht als Beleg für eigene Konten genommen."));
    }

    // "Zuordnungsregeln …" asks for the rules; changed rules assign again
    // what was not chosen by hand.
    void regelnNeuAnwenden()
    {
        Einlesefenster *f = oeffne();
        QVERIFY(f);
        Einlesemodell *m = f->modell();
        // The window does not change the rules itself. It sends this signal and stays open, and
        // whoever receives it hands the new rules back through wendeRegelnAn.
        QSignalSpy gewuenscht(f, &Einlesefenster::regelnGewuenscht);
        in<QPushButton>(f, "regeln")->click();
        QCOMPARE(gewuenscht.count(), 1);
        QVERIFY(f->isVisible());
        // Chosen before the rules change: the new second rule would put this entry into income 2,
        // and the choice by hand must win.
        QVERIFY(m->setData(m->index(1, Einlesemodell::SpalteZuordnung), QStringLiteral("ignorieren")));
        // The new rules replace the old ones completely. Rows 0 and 3 lose the targets they had
        // from the old rules, and row 2 gets one for the first time, as "unbekannt" also matches
        // "Unbekannt AG".
        f->wendeRegelnAn(Umsatzregeln::ausText(QStringLiteral("Gegenseite;enthält;unbekannt;A2\n"
                                                              "Gegenseite;enthält;arbeitgeber;E2\n")));
        QCOMPARE(zeile(m, 0, Einlesemodell::SpalteZuordnung),
                 (QStringList{"nicht zugeordnet", "nicht zugeordnet", ""}));
        QCOMPARE(zeile(m, 1, Einlesemodell::SpalteZuordnung), (QStringList{"ignorieren", "von Hand", ""}));
        QCOMPARE(zeile(m, 2, Einlesemodell::SpalteZuordnung), (QStringList{"Ausgabe 2", "Regel 1", ""}));
        QCOMPARE(zeile(m, 3, Einlesemodell::SpalteZuordnung),
                 (QStringList{"nicht zugeordnet", "nicht zugeordnet", ""}));
        QCOMPARE(summen(in<QTableWidget>(f, "summen")), QStringList{"Ausgabe 2|0,00|120,00|120,00"});
        // One booked and one ignored entry make the 2 assigned, rows 0 and 3 the 2 open.
        QCOMPARE(in<QLabel>(f, "ueberblick")->text(),
                 QStringLiteral("2 zugeordnet, 2 offen – 6 Umsätze: 1 gebucht, 1 ignoriert, 2 offen, 1 anderer Monat, "
                                "1 vorgemerkt"));
        // The dimming follows the new state too: row 2 books now, while row 1, booked at first, is
        // ignored.
        QVERIFY(m->index(2, Einlesemodell::SpalteGegenseite).data(Qt::ForegroundRole).isNull());
        QVERIFY(m->index(1, Einlesemodell::SpalteGegenseite).data(Qt::ForegroundRole).isValid());
    }

    // A transfer to an own account chosen in its row offers the rule on its
    // IBAN; ticked, it takes the other transfers there at once and offers
    // that account's closing balance; unticked, the offer goes again.
    void regelMerkenFuerUmbuchung()
    {
        // No rule knows this IBAN; the one for account 3 names another. So both transfers start
        // without a target, and the balance given for it belongs to no account yet.
        const QString spar = QStringLiteral("DE75512108001245126199");
        Kontoauszug a;
        a.umsaetze << umsatz(QDate(2026, 11, 5), "-200", QStringLiteral("Jana Muster"), QStringLiteral("Sparen"))
                   << umsatz(QDate(2026, 11, 6), "-50", QStringLiteral("J. Muster"), QStringLiteral("Rücklage"))
                   << umsatz(QDate(2026, 11, 30), "-7,95", QString(), QStringLiteral("Kontoführung 11/2026"));
        a.umsaetze[0].gegenIban = spar;
        a.umsaetze[1].gegenIban = spar;
        a.salden << Kontostand{spar, QDate(2026, 11, 30), LeseBetrag(QStringLiteral("3000")), 0};
        m_f = std::make_unique<Einlesefenster>(Einlesung(a, Umsatzregeln::ausText(k_regeln), {2026, 11}, {}),
                                               kategorien(), bisher(), k_kontonamen);
        Einlesefenster *f = zeige(m_f.get()) ? m_f.get() : nullptr;
        QVERIFY(f);
        Einlesemodell *m = f->modell();
        // Asked with findChild, because a missing box is the right answer here and in() would end
        // the program.
        QVERIFY(!f->findChild<QCheckBox *>(QStringLiteral("konto3")));
        // Counting starts at account 1 with WahlKonto + 0, so this is account 3.
        QVERIFY(m->setData(m->index(0, Einlesemodell::SpalteZuordnung), Einlesemodell::WahlKonto + 2));
        QCOMPARE(zeile(m, 0, Einlesemodell::SpalteZuordnung), (QStringList{"Umbuchung Konto 3", "von Hand", ""}));
        const QModelIndex merken = m->index(0, Einlesemodell::SpalteMerken);
        QVERIFY(merken.flags() & Qt::ItemIsEnabled);
        QVERIFY(m->setData(merken, Qt::Checked, Qt::CheckStateRole));
        // A ticked box shows the rule it stands for in its own cell. While it is not ticked the
        // text is empty, as in the row compared above.
        QCOMPARE(merken.data().toString(), QStringLiteral("IBAN ist ") + spar);
        // The ticked rule works within this window before it is saved. It has no number in the
        // list of rules yet, hence "Regel (neu)".
        QCOMPARE(zeile(m, 1, Einlesemodell::SpalteZuordnung), (QStringList{"Umbuchung Konto 3", "Regel (neu)", ""}));
        // The rule has linked the IBAN to account 3, and so the balance of 3.000,00, which
        // belonged to no account before, is offered and ticked.
        auto *box = f->findChild<QCheckBox *>(QStringLiteral("konto3"));
        QVERIFY(box);
        QVERIFY(box->isChecked());
        QCOMPARE(box->text(), QStringLiteral("Konto 3 (Sparbuch) auf 3.000,00 setzen (Stand 30.11.2026)"));
        QCOMPARE(f->gewaehlteKontostaende().size(), 1);
        QVERIFY(in<QPushButton>(f, "uebernehmen")->isEnabled());
        // The fee without counterpart: a rule on a word of its purpose.
        QVERIFY(m->setData(m->index(2, Einlesemodell::SpalteZuordnung), 18));
        QVERIFY(m->index(2, Einlesemodell::SpalteMerken).flags() & Qt::ItemIsEnabled);
        QVERIFY(m->setData(m->index(2, Einlesemodell::SpalteMerken), Qt::Checked, Qt::CheckStateRole));
        // Without an IBAN or a name the purpose has to serve. The word is taken in lower case and
        // the "11/2026" behind it is left out, so the rule can also match the fee of another
        // month.
        QCOMPARE(m->index(2, Einlesemodell::SpalteMerken).data().toString(),
                 QStringLiteral("Zweck enthält kontoführung"));
        // Taking the tick away undoes everything that hung on it: the box of account 3 goes, and
        // with it the balance. The pointer box from above must not be used any more.
        QVERIFY(m->setData(merken, Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!f->findChild<QCheckBox *>(QStringLiteral("konto3")));
        QVERIFY(f->gewaehlteKontostaende().isEmpty());
        // Excludes just the reason of the new rule; what the row shows instead is left open here.
        QVERIFY(zeile(m, 1, Einlesemodell::SpalteZuordnung).at(1) != QStringLiteral("Regel (neu)"));
    }

    // The entries taken, all or those of one target, with their number and sum.
    void umsatzfenster_data()
    {
        // An empty filter means all entries; any other text is the name of a target. The last two
        // columns are the counterparts that remain and the line with number and sum.
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("gezeigt");
        QTest::addColumn<QStringList>("gegenseiten");
        QTest::addColumn<QString>("anzahl");
        // -45,20 + 2.500,00 - 120,00 - 500,00 = 1.834,80. The sum takes the amounts with their
        // sign, unlike the sums per category in the preview.
        QTest::newRow("alle") << ""
                              << "Alle Umsätze"
                              << QStringList{"Supermarkt Frisch", "Arbeitgeber GmbH", "Unbekannt AG", "Jana Muster"}
                              << "4 Umsätze, Summe 1.834,80";
        QTest::newRow("Kategorie") << "Lebensmittel"
                                   << "Lebensmittel" << QStringList{"Supermarkt Frisch"} << "1 Umsätze, Summe -45,20";
        QTest::newRow("nicht zugeordnet")
            << "nicht zugeordnet"
            << "nicht zugeordnet" << QStringList{"Unbekannt AG"} << "1 Umsätze, Summe -120,00";
        // Only the whole name: "Leben" is no "Lebensmittel".
        QTest::newRow("nicht angeboten") << "Leben"
                                         << "Leben" << QStringList{} << "0 Umsätze, Summe 0,00";
    }
    void umsatzfenster()
    {
        QFETCH(QString, filter);
        QStringList namen = kategorien();
        // Trimmed here, so that the journal lines, the window and the filter all spell the name
        // alike.
        namen[0] = namen[0].trimmed();
        const QList<Journalzeile> zeilen = einlesung().journalzeilen(namen);
        Umsatzfenster f(zeilen, namen, filter);
        QVERIFY(zeige(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Eingelesene Umsätze"));
        auto *wahl = in<QComboBox>(&f, "filter");
        QCOMPARE(wahl->itemText(0), QStringLiteral("Alle Umsätze"));
        QTEST(wahl->currentText(), "gezeigt");
        auto *tabelle = in<QTableView>(&f, "umsaetze");
        QStringList gegenseiten;
        for (int r = 0; r < tabelle->model()->rowCount(); ++r)
            gegenseiten << tabelle->model()->index(r, 2).data().toString();
        QTEST(gegenseiten, "gegenseiten");
        QTEST(in<QLabel>(&f, "anzahl")->text(), "anzahl");
        QStringList kopf;
        for (int s = 0; s < tabelle->model()->columnCount(); ++s)
            kopf << tabelle->model()->headerData(s, Qt::Horizontal).toString();
        QCOMPARE(kopf, (QStringList{"Datum", "Betrag", "Gegenseite", "Verwendungszweck", "Zuordnung", "Grund"}));
        // Chosen in the box: the transfer.
        wahl->setCurrentIndex(wahl->findText(QStringLiteral("Umbuchung")));
        QCOMPARE(tabelle->model()->rowCount(), 1);
        // The journal names a transfer without its account, so this says "Umbuchung" where the
        // preview says "Umbuchung Konto 3".
        QCOMPARE(zeile(tabelle->model(), 0),
                 (QStringList{"10.11.2026", "-500,00", "Jana Muster", "Sparen", "Umbuchung", "Regel 4"}));
        QCOMPARE(in<QLabel>(&f, "anzahl")->text(), QStringLiteral("1 Umsätze, Summe -500,00"));
        QVERIFY(tabelle->editTriggers() == QAbstractItemView::NoEditTriggers);
        // Escape closes.
        QTest::keyClick(tabelle, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    // Names two targets share: income 1 is called "Umbuchung" like the
    // transfer, "Geschenke" stands on both sides. The target list, the
    // rows, the sums and the filter of the entries taken say the side; the
    // journal keeps the bare name.
    void seitenAuseinander()
    {
        // Index 15 is expense 16, 20 is income 1 and 29 is income 10; the rules below use them as
        // A16, E1 and E10. The last entry, the kiosk, matches no rule and is kept for the choices
        // by hand.
        QStringList namen = Testhilfe::kategorienamen();
        namen[15] = QStringLiteral("Geschenke");
        namen[20] = QStringLiteral("Umbuchung");
        namen[29] = QStringLiteral("Geschenke");
        Kontoauszug a;
        a.umsaetze << umsatz(QDate(2026, 11, 2), "-30", QStringLiteral("Buchladen"), QStringLiteral("Buch"))
                   << umsatz(QDate(2026, 11, 3), "50", QStringLiteral("Oma"), QStringLiteral("Geburtstag"))
                   << umsatz(QDate(2026, 11, 4), "200", QStringLiteral("Tagesgeld"), QStringLiteral("Zinsen"))
                   << umsatz(QDate(2026, 11, 5), "-500", QStringLiteral("Jana Muster"), QStringLiteral("Sparen"))
                   << umsatz(QDate(2026, 11, 6), "-7", QStringLiteral("Kiosk"), QStringLiteral("Zeitung"));
        const Umsatzregeln regeln = Umsatzregeln::ausText(
            QStringLiteral("Gegenseite;ist;Buchladen;A16\nGegenseite;ist;Oma;E10\nGegenseite;ist;Tagesgeld;E1\n"
                           "Gegenseite;ist;Jana Muster;K3\n"));
        m_f = std::make_unique<Einlesefenster>(Einlesung(a, regeln, {2026, 11}, {}), namen, Kategoriesummen{},
                                               k_kontonamen);
        Einlesefenster *f = m_f.get();
        QVERIFY(zeige(f));
        Einlesemodell *m = f->modell();
        QStringList ziele;
        for (int r = 0; r < m->rowCount(); ++r)
            ziele << m->index(r, Einlesemodell::SpalteZuordnung).data().toString();
        // The side is added only to names that two targets share. The transfer to account 3 keeps
        // its usual text, because the income of the same name is the one that gets the addition.
        QCOMPARE(ziele, (QStringList{"Geschenke (Ausgabe)", "Geschenke (Einnahme)", "Umbuchung (Einnahme)",
                                     "Umbuchung Konto 3", "nicht zugeordnet"}));
        // Ordered by category, so income 1 comes before income 10 although its entry stands later
        // in the statement.
        QCOMPARE(summen(in<QTableWidget>(f, "summen")),
                 (QStringList{"Geschenke (Ausgabe)|0,00|30,00|30,00", "Umbuchung (Einnahme)|0,00|200,00|200,00",
                              "Geschenke (Einnahme)|0,00|50,00|50,00"}));

        // The list of the unassigned row: every choice once, each side apart.
        auto *tabelle = in<QTableView>(f, "umsaetze");
        const QModelIndex ziel = m->index(4, Einlesemodell::SpalteZuordnung);
        tabelle->setCurrentIndex(ziel);
        QTest::keyClick(tabelle, Qt::Key_F2);
        QPointer<QComboBox> liste = qobject_cast<QComboBox *>(tabelle->indexWidget(ziel));
        QVERIFY(liste);
        const QStringList wahl = wahlen(liste);
        QCOMPARE(wahl.size(), 48);
        // The set drops duplicates, so 48 here as well means that no two choices read the same.
        QCOMPARE(QSet<QString>(wahl.begin(), wahl.end()).size(), 48);
        QCOMPARE(wahl.value(15), QStringLiteral("Geschenke (Ausgabe)"));
        QCOMPARE(wahl.value(20), QStringLiteral("Umbuchung (Einnahme)"));
        QCOMPARE(wahl.value(29), QStringLiteral("Geschenke (Einnahme)"));
        QCOMPARE(wahl.mid(40), k_nachKategorien);
        QTRY_VERIFY(liste->view()->isVisible());
        QTest::keyClick(liste->view(), Qt::Key_Escape);
        QTRY_VERIFY(!liste->view()->isVisible());
        QTest::keyClick(liste, Qt::Key_Escape);
        QTRY_VERIFY(!liste);

        // Chosen by its text, the category is the income, the transfer the transfer.
        QVERIFY(m->setData(ziel, QStringLiteral("Umbuchung (Einnahme)")));
        QCOMPARE(f->einlesung().zeile(4).ziel, (Umsatzziel{Umsatzziel::Einnahme, 1}));
        // The bare word always means the transfer, here without an account, as the entry had none
        // before.
        QVERIFY(m->setData(ziel, QStringLiteral("Umbuchung")));
        QCOMPARE(f->einlesung().zeile(4).ziel, (Umsatzziel{Umsatzziel::Konto, 0}));
        // Two categories have this name and neither is listed by it alone. The model refuses the
        // text instead of picking a side.
        QVERIFY(!m->setData(ziel, QStringLiteral("Geschenke")));

        // The journal keeps the bare name; the entries taken show the side,
        // and their filter tells the four apart.
        const QList<Journalzeile> journal = f->einlesung().journalzeilen(namen);
        QStringList zuordnungen;
        for (const Journalzeile &z : journal)
            zuordnungen << z.zuordnung;
        // By name alone the first two lines cannot be told apart, nor the last three. What
        // separates them is the target that each line carries besides its name.
        QCOMPARE(zuordnungen, (QStringList{"Geschenke", "Geschenke", "Umbuchung", "Umbuchung", "Umbuchung"}));
        Umsatzfenster u(journal, namen, QStringLiteral("Geschenke (Einnahme)"));
        QVERIFY(zeige(&u));
        auto *filter = in<QComboBox>(&u, "filter");
        auto *liste2 = in<QTableView>(&u, "umsaetze");
        // Reads columns 2 and 4, the counterpart and the target, so that a wrong side shows up
        // even when the right entry is listed.
        const auto gegenseiten = [&] {
            QStringList g;
            for (int r = 0; r < liste2->model()->rowCount(); ++r)
                g << liste2->model()->index(r, 2).data().toString() + u'|'
                         + liste2->model()->index(r, 4).data().toString();
            return g;
        };
        QCOMPARE(gegenseiten(), QStringList{"Oma|Geschenke (Einnahme)"});
        for (const auto &[text, erwartet] :
             {std::pair{"Geschenke (Ausgabe)", QStringList{"Buchladen|Geschenke (Ausgabe)"}},
              std::pair{"Umbuchung (Einnahme)", QStringList{"Tagesgeld|Umbuchung (Einnahme)"}},
              std::pair{"Umbuchung", QStringList{"Jana Muster|Umbuchung", "Kiosk|Umbuchung"}}}) {
            // Index 0 is "Alle Umsätze" and -1 means not found; neither may pass as a found
            // target.
            const int i = filter->findText(QString::fromUtf8(text));
            QVERIFY2(i > 0, text);
            filter->setCurrentIndex(i);
            QCOMPARE(gegenseiten(), erwartet);
        }
        // findText compares whole texts by default, so this shows that the bare name is not
        // offered as a filter.
        QCOMPARE(filter->findText(QStringLiteral("Geschenke")), -1);
        // Rows that name their target by the bare name alone: the expense
        // before the income, the transfer before the category.
        QList<Journalzeile> ohneZiel = journal;
        // Without the target the window has only the name to go by, and for shared names it must
        // settle on one of them.
        for (Journalzeile &z : ohneZiel)
            z.ziel.reset();
        Umsatzfenster alt(ohneZiel, namen, {});
        QStringList alteZiele;
        for (int r = 0; r < 5; ++r)
            alteZiele << in<QTableView>(&alt, "umsaetze")->model()->index(r, 4).data().toString();
        // Row 1 was income 10 and is now shown as the expense; row 2 was income 1 and is now shown
        // as the transfer. The name alone does not bring the lost side back.
        QCOMPARE(alteZiele,
                 (QStringList{"Geschenke (Ausgabe)", "Geschenke (Ausgabe)", "Umbuchung", "Umbuchung", "Umbuchung"}));
    }

    // What a screen reader hears: the tables by name, the rule box's state,
    // the dimmed rows in words, the balance's box and the buttons.
    void bildschirmleser()
    {
        Einlesefenster *f = oeffne();
        QVERIFY(f);
        Einlesemodell *m = f->modell();
        // Row 2 gets a target and a ticked rule first, so that there is one ticked box to compare
        // with the empty one in row 0.
        QVERIFY(m->setData(m->index(2, Einlesemodell::SpalteZuordnung), QStringLiteral("Versicherung")));
        QVERIFY(m->setData(m->index(2, Einlesemodell::SpalteMerken), Qt::Checked, Qt::CheckStateRole));
        QAccessibleInterface *tabelle = QAccessible::queryAccessibleInterface(in<QTableView>(f, "umsaetze"));
        QVERIFY(tabelle && tabelle->tableInterface());
        QCOMPARE(tabelle->text(QAccessible::Name), QStringLiteral("Umsätze des Kontoauszugs"));
        QVERIFY(tabelle->text(QAccessible::Description).contains(QStringLiteral("F2")));
        QCOMPARE(tabelle->tableInterface()->columnDescription(Einlesemodell::SpalteMerken),
                 QStringLiteral("Regel merken"));
        // cellAt counts the data cells only, without the headers, so row and column are the same
        // as in the model.
        QAccessibleInterface *merken = tabelle->tableInterface()->cellAt(2, Einlesemodell::SpalteMerken);
        QVERIFY(merken->state().checkable);
        QVERIFY(merken->state().checked);
        QVERIFY(!tabelle->tableInterface()->cellAt(0, Einlesemodell::SpalteMerken)->state().checked);
        // Dimming is only a colour, which a screen reader does not speak. The transfer therefore
        // says it in its description, and the booked row 0 has none.
        QCOMPARE(tabelle->tableInterface()->cellAt(3, Einlesemodell::SpalteBetrag)->text(QAccessible::Description),
                 QStringLiteral("bucht in keine Kategorie"));
        QCOMPARE(tabelle->tableInterface()->cellAt(0, Einlesemodell::SpalteBetrag)->text(QAccessible::Description),
                 QString());
        QAccessibleInterface *summe = QAccessible::queryAccessibleInterface(in<QTableWidget>(f, "summen"));
        QCOMPARE(summe->text(QAccessible::Name), QStringLiteral("Summen je Kategorie"));
        // The second line is Versicherung, which follows Lebensmittel, and column 2 is what the
        // statement adds to it.
        QCOMPARE(summe->tableInterface()->cellAt(1, 2)->text(QAccessible::Name), QStringLiteral("120,00"));
        for (const char *name : {"konto2", "uebernehmen", "abbrechen", "regeln"}) {
            QAccessibleInterface *w = QAccessible::queryAccessibleInterface(in<QWidget>(f, name));
            QVERIFY2(!w->text(QAccessible::Name).isEmpty(), name);
            QVERIFY2(!w->text(QAccessible::Description).isEmpty(), name);
        }
        Umsatzfenster u(f->einlesung().journalzeilen(kategorien()), kategorien(), {});
        QAccessibleInterface *umsaetze = QAccessible::queryAccessibleInterface(in<QTableView>(&u, "umsaetze"));
        QCOMPARE(umsaetze->text(QAccessible::Name), QStringLiteral("Eingelesene Umsätze"));
        // The line with number and sum serves as the description of the table. Row 2 has another
        // target here than in the other tests, but the sum goes by the amounts and stays the same.
        QCOMPARE(umsaetze->text(QAccessible::Description), QStringLiteral("4 Umsätze, Summe 1.834,80"));
    }
};

// Creates main with a QApplication, which the widgets need. The include after it brings in the
// code that moc makes for the class: as Q_OBJECT stands in this source file and not in a header,
// the test would not link without it.
QTEST_MAIN(TestEinlesefenster)
#include "test_einlesefenster.moc"
