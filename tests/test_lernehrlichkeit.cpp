// The threshold's honesty on a household of our own making: month by month,
// each statement read beside the journals of the months before (every entry
// there with the target the household chose), what is learned may leave
// entries open but must hardly ever be wrong. Entries without usable
// evidence (a shop visited once, a new merchant of the payment service, a
// new seller of the marketplace in any category) stay "nicht zugeordnet";
// what comes again (salary, rent, the contracts' direct debits, the own
// savings account, the bank's fee, the payment service's known merchant) is
// assigned.
#include "haushalt.h"
#include "nachspiel.h"
#include "storage/namensdatei.h"
#include "testhilfe.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestLernehrlichkeit : public QObject
{
    Q_OBJECT

private slots:
    void monatFuerMonat_data()
    {
        QTest::addColumn<quint64>("saat");
        QTest::newRow("Saat 1") << quint64(1);
        QTest::newRow("Saat 20260") << quint64(20260);
    }

    void monatFuerMonat()
    {
        QFETCH(quint64, saat);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString alt = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const Haushalt::Generator g(saat);
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("kassenwaage.ini"), Haushalt::namensdatei()));
        QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("umsatzregeln.txt"), g.kontenregeln()));
        const QStringList kategorien = Kategorienamen(QStringLiteral("kassenwaage.ini"));
        QCOMPARE(kategorien.mid(0, 20), Haushalt::Ausgaben);

        constexpr int monate = 6;
        Nachspiel::Zaehlung summe;
        QStringList unehrlich;    // entries that should have stayed open
        QStringList neueHaendler; // a new merchant of the payment service or the marketplace, assigned
        QStringList vergessen;    // entries that come again and were not assigned
        qsizetype offenGeblieben = 0;
        for (int i = 0; i < monate; ++i) {
            const Haushalt::Monat m = g.monat(i);
            const QByteArray camt = g.camt(m);
            QVERIFY(Testhilfe::schreibeDatei(QStringLiteral("auszug.xml"), camt));
            const Einlesung e = Nachspiel::lies(QStringLiteral("auszug.xml"), kategorien, {m.jahr, m.monat});
            QCOMPARE(e.anzahl(), m.buchungen.size());
            if (i > 0) {
                summe += Nachspiel::bewerte(e, Nachspiel::ziele(m), kategorien);
                for (qsizetype k = 0; k < e.anzahl(); ++k) {
                    const Haushalt::Buchung &b = m.buchungen[k];
                    const Einlesezeile &z = e.zeile(k);
                    const QString wo = QStringLiteral("%1 %2 \"%3\"")
                                           .arg(m.stamm(), b.name.isEmpty() ? b.zweck.left(20) : b.name,
                                                Zuordnungstext(z.ziel, kategorien));
                    switch (b.art) {
                    case Haushalt::Art::Einmalig:
                        if (z.ziel)
                            unehrlich << wo;
                        else
                            ++offenGeblieben;
                        break;
                    case Haushalt::Art::MarktplatzNeu:
                    case Haushalt::Art::BezahldienstNeu:
                        if (z.ziel)
                            neueHaendler << wo;
                        else
                            ++offenGeblieben;
                        break;
                    case Haushalt::Art::Fest:
                    case Haushalt::Art::Eigen:
                    case Haushalt::Art::OhnePartei:
                        if (!Nachspiel::trifft(Zuordnungstext(z.ziel, kategorien), b.ziel))
                            vergessen << wo;
                        else
                            QCOMPARE(e.grundText(k),
                                     b.art == Haushalt::Art::Eigen ? e.grundText(k) : QStringLiteral("gelernt"));
                        break;
                    case Haushalt::Art::Bezahldienst:
                        if (b.ziel == QLatin1String("Streaming")
                            && !Nachspiel::trifft(Zuordnungstext(z.ziel, kategorien), b.ziel))
                            vergessen << wo;
                        break;
                    default:
                        break;
                    }
                }
            }
            QVERIFY(Testhilfe::schreibeDatei(
                Journaldateiname(m.stamm()),
                Nachspiel::journalHeute(camt, Nachspiel::ziele(m), kategorien, QStringLiteral("ablage.xml"))));
        }
        QVERIFY(QDir::setCurrent(alt));
        qInfo("%s: %lld entries, %s", QTest::currentDataTag(), qlonglong(summe.gesamt()), qPrintable(summe.alsText()));
        QVERIFY(summe.gesamt() > 200);
        QVERIFY2(summe.falsch * 1000 <= summe.gesamt() * 15, qPrintable(summe.falsche.join(u'\n')));
        QVERIFY2(unehrlich.isEmpty(), qPrintable(unehrlich.join(u'\n')));
        QVERIFY(offenGeblieben > 5); // the household has such entries
        // A merchant never seen through the payment service or the
        // marketplace is never given the target the others went to.
        QVERIFY2(neueHaendler.isEmpty(), qPrintable(neueHaendler.join(u'\n')));
        QVERIFY2(vergessen.isEmpty(), qPrintable(vergessen.join(u'\n')));
        // Learning does something beyond the two own accounts.
        QVERIFY(summe.richtig * 10 >= summe.gesamt() * 6);
    }
};

QTEST_GUILESS_MAIN(TestLernehrlichkeit)
#include "test_lernehrlichkeit.moc"
