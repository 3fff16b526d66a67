// The real main window in a temporary working directory, with a names file of
// its own, a fixed "today" and the message layer in answering mode.
#pragma once

#include "platform/cp1252.h"
#include "platform/meldungen.h"
#include "ui/steuerelemente.h"
#include "ui/unit1.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

struct Fenstertest
{
    QTemporaryDir dir;
    QString alt = QDir::currentPath();
    std::unique_ptr<TForm1> form;

    // Today in November 2004, so the window starts with Oktober 2004 (200410).
    explicit Fenstertest(QDate heute = QDate(2004, 11, 15))
    {
        Zahlenformat::setzeAktuell(Zahlenformat::deutsch());
        Meldungen::setzeAntwortmodus(true);
        QDir::setCurrent(dir.path());
        QByteArray ini = "[Ausgaben]\r\n";
        for (int k = 1; k <= 20; ++k)
            ini += "" + QByteArray::number(k) + "=Ausgabe " + QByteArray::number(k) + "\r\n";
        ini += "[Einnahmen]\r\n";
        for (int k = 1; k <= 20; ++k)
            ini += QByteArray::number(k) + "=Einnahme " + QByteArray::number(k) + "\r\n";
        ini += "[Konto]\r\n1=Girokonto\r\n2=Bargeld\r\n3=Spar\r\n4=Depot\r\n5=Karte\r\n6=K\xF6rbchen\r\n";
        schreibe(dir.filePath(QStringLiteral("kassenwaage.ini")), ini);
        form = std::make_unique<TForm1>([heute] { return heute; }, dir.filePath(QStringLiteral("kassenwaage.ini")));
    }

    ~Fenstertest()
    {
        form.reset();
        QDir::setCurrent(alt);
        Meldungen::setzeAntwortmodus(false);
    }

    // Shows the window and waits until it has the keyboard.
    bool zeige()
    {
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            return false;
        form->activateWindow(); // there is no window manager to do it
        return QTest::qWaitForWindowActive(form.get());
    }

    static void schreibe(const QString &pfad, const QByteArray &inhalt)
    {
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly))
            f.write(inhalt);
    }

    static QByteArray lies(const QString &pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A month file whose slot n holds n euros.
    static void monatsdatei(const QString &stamm, int faktor = 1)
    {
        QByteArray b = "Ausgaben\r\n";
        for (int s = 1; s <= 20; ++s)
            b += QByteArray::number(s * faktor) + "\r\n";
        b += "Einnahmen\r\n";
        for (int s = 21; s <= 40; ++s)
            b += QByteArray::number(s * faktor) + "\r\n";
        for (int k = 1; k <= 6; ++k)
            b += "Konto" + QByteArray::number(k) + "\r\n" + QByteArray::number((40 + k) * faktor) + "\r\n";
        schreibe(stamm + QStringLiteral(".kbl"), b);
    }

    // Types text as a person would, umlauts included.
    static void tippe(QWidget *w, const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    static void klicke(QWidget *w, Qt::MouseButton knopf = Qt::LeftButton)
    {
        QTest::mouseClick(w, knopf, Qt::NoModifier, w->rect().center());
    }

    // Clicks row `zeile` of a list.
    static void klickeZeile(QListWidget *liste, int zeile)
    {
        const QRect r = liste->visualItemRect(liste->item(zeile));
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    }

    // Types an amount into the entry field and books it with Enter.
    void buche(const QString &text)
    {
        tippe(form->Eingabe, text);
        QTest::keyClick(form->Eingabe, Qt::Key_Return);
    }

    // The texts of the boxes shown since the last call.
    static QStringList gezeigt()
    {
        QStringList texte;
        for (const auto &e : Meldungen::nimmGezeigte())
            texte << e.text;
        return texte;
    }

    // "on" and "off" of Neu, Oeffne, Speichere, Drucke, JahrMonat, zuk, vor, and
    // whether Speichern2 is shown.
    [[nodiscard]] QString zustand() const
    {
        QString s;
        for (QWidget *w : {static_cast<QWidget *>(form->Neu), static_cast<QWidget *>(form->Oeffne),
                           static_cast<QWidget *>(form->Speichere), static_cast<QWidget *>(form->Drucke),
                           static_cast<QWidget *>(form->JahrMonat), static_cast<QWidget *>(form->zuk),
                           static_cast<QWidget *>(form->vor)})
            s += w->isEnabled() ? u'1' : u'0';
        s += form->Speichern2->isVisible() ? QStringLiteral(" prompt") : QString();
        return s;
    }
};
