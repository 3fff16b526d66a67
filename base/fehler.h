// Errors of the program. Every failure the user may see is an exception that
// carries its German message; the window shows uncaught ones in the error box.
#pragma once

#include <QString>
#include <stdexcept>

// Base of every error the program raises on purpose.
class Ausnahme : public std::runtime_error
{
public:
    explicit Ausnahme(const QString &meldung);

    // The German message as the user reads it.
    [[nodiscard]] const QString &meldung() const noexcept { return m_meldung; }

private:
    QString m_meldung;
};

// A text that is not a number in the user's format.
class KonvertierFehler : public Ausnahme
{
public:
    using Ausnahme::Ausnahme;
};

// A number or a sum outside the range of an amount.
class BereichsFehler : public Ausnahme
{
public:
    using Ausnahme::Ausnahme;
};

// A list read beyond its last item.
class ListenIndexFehler : public Ausnahme
{
public:
    explicit ListenIndexFehler(int index);
};

// A file that cannot be opened, created or written.
class DateiFehler : public Ausnahme
{
public:
    using Ausnahme::Ausnahme;
};

// A printer that is missing or cannot be used.
class DruckerFehler : public Ausnahme
{
public:
    using Ausnahme::Ausnahme;
};

// The messages, word for word.
namespace Meldung {
// A text quoted in a message: up to ZitatLaenge characters as they are, a
// longer one by its first ZitatLaenge followed by "…", so that no message
// grows with its input.
inline constexpr int ZitatLaenge = 60;
QString zitat(const QString &text);
QString keinGleitkommawert(const QString &text); // "'%s' ist kein gültiger Gleitkommawert", %s quoted by zitat()
QString ungueltigeOperation();                   // "Ungültige Gleitkommaoperation"
QString gleitkommaueberlauf();                   // "Gleitkommaüberlauf"
QString listenindex(int index);                  // "Der Index der Liste überschreitet das Maximum (%d)"
QString nichtGeoeffnet(const QString &datei);    // "Datei %s kann nicht geöffnet werden"
QString nichtErstellt(const QString &datei);     // "Datei %s kann nicht erstellt werden"
QString streamWriteFehler();                     // "Stream-Write-Fehler"
QString streamSpeichernFehler();                 // "Das Speichern des Streams ist mißlungen"
QString keinStandardDrucker();                   // "Zur Zeit ist kein Standard-Drucker gewählt"
QString druckerNichtVerfuegbar();                // "Operation auf ausgewähltem Drucker nicht verfügbar"
QString zuWenigSpeicher(const QString &datei);   // "Nicht genug Arbeitsspeicher für die Datei %s"

// "Datei %s kann nicht geschrieben werden: %s", the second %s the cause of
// the system's error number `fehlernummer` in German (ursache()): a write
// that failed after the file was created, of any file but the month file.
QString nichtGeschrieben(const QString &datei, int fehlernummer);
// The cause of an error number as a German sentence without full stop:
// "Kein Speicherplatz mehr auf dem Gerät" for ENOSPC; never the library's text.
QString ursache(int fehlernummer);

// The German message of any error: an Ausnahme's own, and for anything else
// (memory exhausted outside a file operation, a fault of the program) a
// German sentence; the library's text of an error is never shown.
QString von(const std::exception &fehler);

// The text of the error box: the message, with a full stop appended when its
// last character's code lies above that of the full stop.
QString fuerFehlerbox(const QString &meldung);
} // namespace Meldung
