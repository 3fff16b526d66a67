// The program's message boxes: questions, notices and the error box. Tests
// switch the layer into answering mode: nothing is shown, every box is
// recorded, and questions take the answers queued beforehand.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

class Meldungen
{
public:
    // Title of questions.
    static constexpr auto FrageTitel = "Warnung";

    enum class Antwort { Ja, Nein };
    enum class Art { Frage, Hinweis, Fehler, Dateiwahl };

    // A question with Yes and No, the question icon and `standard` (Yes
    // unless said otherwise) as the default button.
    static Antwort frage(QWidget *eigner, const QString &text, Antwort standard = Antwort::Ja);
    // A plain notice with one OK button and no icon.
    static void hinweis(QWidget *eigner, const QString &text);
    // The box a notice (`fehler`: the error box) shows, not yet shown: OK,
    // Esc and Ctrl+W close it; a word joined by hyphens ("GPL-3.0-or-later")
    // is never broken across lines, a path may be.
    [[nodiscard]] static std::unique_ptr<QMessageBox> box(QWidget *eigner, const QString &text, bool fehler = false);
    // The error box: error icon, OK, the message with its full stop rule.
    static void fehler(QWidget *eigner, const QString &meldung);
    // The question for a file too large to keep its earlier version, asked
    // over `eigner` with No as the default: whether to save it all the same.
    static std::function<bool(const QString &name)> frageOhneFassung(QWidget *eigner);
    // The name of a file to save, asked with the system's dialog titled
    // `titel`, `vorschlag` proposed; empty when the user cancels.
    static QString speichernUnter(QWidget *eigner, const QString &titel, const QString &vorschlag,
                                  const QString &filter);
    // The name of a file to open, asked with the system's dialog titled
    // `titel`, starting in `start`; empty when the user cancels.
    static QString oeffnen(QWidget *eigner, const QString &titel, const QString &start, const QString &filter);
    // A folder, asked with the system's dialog titled `titel`, starting at
    // `start`; empty when the user cancels.
    static QString waehleOrdner(QWidget *eigner, const QString &titel, const QString &start);
    // Runs a handler of a window; an error it raises ends it and shows the
    // error box over `eigner`. The one net of every window's handlers.
    static void sicher(QWidget *eigner, const std::function<void()> &handler);

    // --- answering mode, for tests ---
    struct Eintrag
    {
        Art art;
        QString text;                    // as shown, full stop included; a file's or folder's proposal
        Antwort standard = Antwort::Ja;  // a question's default button
        const QWidget *eigner = nullptr; // the window the box stands over
        bool eignerGezeigt = false;      // whether that window was on screen then
    };
    // Switches answering mode on or off; either way the queue and record are emptied.
    static void setzeAntwortmodus(bool an);
    // The answer to the next question. A question with no answer queued is
    // answered No and recorded as unexpected.
    static void setzeNaechsteAntwort(Antwort antwort);
    // The file or folder the next choice takes (empty: cancelled). A choice
    // with none queued is cancelled and recorded as unexpected.
    static void setzeNaechstenPfad(const QString &pfad);
    // Every box since answering mode was switched on, and then emptied.
    static QList<Eintrag> nimmGezeigte();
    // Questions and choices with no answer queued, and queued answers and
    // paths left unused.
    static int unerwartete();
    static int offeneAntworten();
};
