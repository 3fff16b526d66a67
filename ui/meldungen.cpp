/*
 * Shows questions, notices, errors and file dialogs, or in answering mode records them and answers
 * from queues. Each entry point looks at the one shared state first, and a real box or dialog is
 * built only when the mode is off. Handlers run through sicher(), which turns an exception into a
 * call of fehler(), so errors of handlers take the same two ways.
 */
#include "meldungen.h"

#include "base/dateimeldung.h"
#include "base/fehler.h"
#include "base/titel.h"
#include "ui/nebenfenster.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

namespace {
// Answers and paths wait in separate queues, each taken from the front; a file choice never uses
// up a Ja or Nein.
struct Antwortmodus
{
    bool an = false;
    QList<Meldungen::Antwort> antworten;
    QList<Meldungen::Eintrag> gezeigt;
    int unerwartet = 0;
    QList<QString> pfade;
};

// Created at the first call and returned by reference, so every function here changes the same
// state.
Antwortmodus &modus()
{
    static Antwortmodus m;
    return m;
}

// A widget inside a window counts by its window. Without an owner, or before the window has a
// native handle, the result is false.
bool aufDemBildschirm(const QWidget *eigner)
{
    const QWindow *fenster = eigner ? eigner->window()->windowHandle() : nullptr;
    return fenster && fenster->isExposed();
}

// The text as a box shows it: a hyphen between two letters or digits of a
// word that is no path becomes the non-breaking hyphen, which looks the same.
QString ungetrennt(const QString &text)
{
    // One character replaces another, so the length and the indexes found stay valid. In
    // "GPL-3.0-or-later" all three hyphens are replaced; in "a - b" the hyphen is a word by itself
    // and stays.
    QString ergebnis = text;
    qsizetype anfang = 0;
    while (anfang < ergebnis.size()) {
        qsizetype ende = anfang;
        while (ende < ergebnis.size() && !ergebnis[ende].isSpace())
            ++ende;
        // A word with a slash keeps its plain hyphens.
        const bool pfad = QStringView(ergebnis).mid(anfang, ende - anfang).contains(u'/');
        // Starts at the second character and stops before the last, so both neighbours lie within
        // the word.
        for (qsizetype i = anfang + 1; !pfad && i + 1 < ende; ++i)
            if (ergebnis[i] == u'-' && ergebnis[i - 1].isLetterOrNumber() && ergebnis[i + 1].isLetterOrNumber())
                ergebnis[i] = QChar(0x2011);
        anfang = ende + 1;
    }
    return ergebnis;
}

// The temporary pointer owns the box until the end of the statement, that is, until exec() has
// returned.
void zeige(QWidget *eigner, const QString &text, bool fehler) { Meldungen::box(eigner, text, fehler)->exec(); }
} // namespace

Meldungen::Antwort Meldungen::frage(QWidget *eigner, const QString &text, Antwort standard)
{
    Antwortmodus &m = modus();
    if (m.an) {
        m.gezeigt.append({Art::Frage, text, standard, eigner, aufDemBildschirm(eigner)});
        // Nein is returned here whatever `standard` says; the default button is only recorded.
        if (m.antworten.isEmpty()) {
            ++m.unerwartet;
            return Antwort::Nein;
        }
        return m.antworten.takeFirst();
    }
    QMessageBox box(QMessageBox::Question, QLatin1String(FrageTitel), text, QMessageBox::Yes | QMessageBox::No, eigner);
    box.setDefaultButton(standard == Antwort::Ja ? QMessageBox::Yes : QMessageBox::No);
    // Everything but Yes, closing the box included, counts as Nein.
    return box.exec() == QMessageBox::Yes ? Antwort::Ja : Antwort::Nein;
}

std::unique_ptr<QMessageBox> Meldungen::box(QWidget *eigner, const QString &text, bool fehler)
{
    auto box = std::make_unique<QMessageBox>(fehler ? QMessageBox::Critical : QMessageBox::NoIcon,
                                             QLatin1String(ProgrammTitel), ungetrennt(text), QMessageBox::Ok, eigner);
    Nebenfenster::schliesstMitTasten(box.get());
    return box;
}

void Meldungen::hinweis(QWidget *eigner, const QString &text)
{
    if (modus().an) {
        modus().gezeigt.append({Art::Hinweis, text, Antwort::Ja, eigner, aufDemBildschirm(eigner)});
        return;
    }
    zeige(eigner, text, false);
}

void Meldungen::fehler(QWidget *eigner, const QString &meldung)
{
    // Prepared before the branch, so that the record holds the same full stop as the box.
    const QString text = Meldung::fuerFehlerbox(meldung);
    if (modus().an) {
        modus().gezeigt.append({Art::Fehler, text, Antwort::Ja, eigner, aufDemBildschirm(eigner)});
        return;
    }
    zeige(eigner, text, true);
}

std::function<bool(const QString &name)> Meldungen::frageOhneFassung(QWidget *eigner)
{
    // The function keeps the bare pointer `eigner`, so that widget must still exist when the
    // question is asked.
    return [eigner](const QString &name) {
        return frage(eigner,
                     QStringLiteral("Die Datei %1 ist zu groß für eine frühere Fassung. Trotzdem speichern?")
                         .arg(Meldung::dateiname(name)),
                     Antwort::Nein)
               == Antwort::Ja;
    };
}

namespace {
// In answering mode: records the choice and takes the path queued for it.
QString gewaehlt(QWidget *eigner, const QString &vorschlag)
{
    Antwortmodus &m = modus();
    m.gezeigt.append({Meldungen::Art::Dateiwahl, vorschlag, Meldungen::Antwort::Ja, eigner, aufDemBildschirm(eigner)});
    if (m.pfade.isEmpty()) {
        ++m.unerwartet;
        return {};
    }
    return m.pfade.takeFirst();
}
} // namespace

QString Meldungen::speichernUnter(QWidget *eigner, const QString &titel, const QString &vorschlag,
                                  const QString &filter)
{
    if (modus().an)
        return gewaehlt(eigner, vorschlag);
    return QFileDialog::getSaveFileName(eigner, titel, vorschlag, filter);
}

QString Meldungen::oeffnen(QWidget *eigner, const QString &titel, const QString &start, const QString &filter)
{
    if (modus().an)
        return gewaehlt(eigner, start);
    return QFileDialog::getOpenFileName(eigner, titel, start, filter);
}

QString Meldungen::waehleOrdner(QWidget *eigner, const QString &titel, const QString &start)
{
    if (modus().an)
        return gewaehlt(eigner, start);
    return QFileDialog::getExistingDirectory(eigner, titel, start);
}

void Meldungen::setzeNaechstenPfad(const QString &pfad) { modus().pfade.append(pfad); }

void Meldungen::sicher(QWidget *eigner, const std::function<void()> &handler)
{
    // The error ends here and the caller goes on as after a success; code that depends on the
    // handler's work belongs inside the handler.
    try {
        handler();
    } catch (const std::exception &e) {
        fehler(eigner, Meldung::von(e));
    }
}

// Replaces the whole state, so that nothing queued or counted in one test reaches the next.
void Meldungen::setzeAntwortmodus(bool an) { modus() = Antwortmodus{an, {}, {}, 0, {}}; }
void Meldungen::setzeNaechsteAntwort(Antwort antwort) { modus().antworten.append(antwort); }

QList<Meldungen::Eintrag> Meldungen::nimmGezeigte()
{
    // Swapping empties the record but keeps the mode, the queues and the count of unexpected
    // questions.
    QList<Eintrag> gezeigt;
    gezeigt.swap(modus().gezeigt);
    return gezeigt;
}

int Meldungen::unerwartete() { return modus().unerwartet; }
int Meldungen::offeneAntworten() { return int(modus().antworten.size() + modus().pfade.size()); }
