/*
 * Builds the German texts of the program's errors and the exceptions that carry them. File names
 * pass through dateiname() and quoted input through zitat() before they enter a message. von()
 * gets a text back out of a caught exception, and fuerFehlerbox() gives a message its closing full
 * stop.
 */
#include "fehler.h"

#include "dateimeldung.h"

#include <algorithm>
#include <cerrno>
#include <new>

// The base class holds the message as UTF-8 for what(); the QString beside it lets meldung()
// return the text without converting back.
Ausnahme::Ausnahme(const QString &meldung)
    : std::runtime_error(meldung.toStdString())
    , m_meldung(meldung)
{}

ListenIndexFehler::ListenIndexFehler(int index)
    : Ausnahme(Meldung::listenindex(index))
{}

namespace Meldung {

QString zitat(const QString &text)
{
    // Counted in characters: a pair of UTF-16 surrogates is one.
    qsizetype ende = 0;
    // Steps over a surrogate pair as a whole, so the cut never falls between its halves; 60 pairs
    // bring ende to 120. A lone surrogate counts as one character.
    for (int zeichen = 0; zeichen < ZitatLaenge && ende < text.size(); ++zeichen)
        ende += text[ende].isHighSurrogate() && ende + 1 < text.size() && text[ende + 1].isLowSurrogate() ? 2 : 1;
    // A text of exactly 60 characters ends here and stays uncut; one of 61 becomes its first 60
    // and the ellipsis.
    if (ende >= text.size())
        return text;
    return text.left(ende) + u'…';
}

namespace {
bool mussMaskiert(char16_t c)
{
    // Each of these codes fits one UTF-16 unit and none is a surrogate, so testing unit by unit
    // leaves pairs intact.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F)                            // control characters
           || c == 0x061C || c == 0x200E || c == 0x200F                    // direction marks
           || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) // embeddings, overrides, isolates
           || c == 0x2028 || c == 0x2029;                                  // line and paragraph separators
}
} // namespace

QString dateiname(const QString &name)
{
    if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return mussMaskiert(c.unicode()); }))
        return name;
    QString aus;
    // An escape is up to five units longer than its character, so the 16 spare units hold three;
    // beyond that the string grows by itself.
    aus.reserve(name.size() + 16);
    // U+001B takes the last branch: "1b" becomes "1B" and is padded to "001B" behind the backslash
    // and u.
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!mussMaskiert(u))
            aus += c;
        else if (u == u'\n')
            aus += u"\\n";
        else if (u == u'\r')
            aus += u"\\r";
        else if (u == u'\t')
            aus += u"\\t";
        else
            aus += QStringLiteral("\\u") + QString::number(unsigned(u), 16).toUpper().rightJustified(4, u'0');
    }
    return aus;
}

// The cut comes first, so that it counts characters of the original text and cannot split an
// escape. The result may therefore be longer than the limit: 60 line feeds become 120 characters.
QString zitatAusDatei(const QString &text) { return dateiname(zitat(text)); }

QString keinGleitkommawert(const QString &text)
{
    return QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(zitat(text));
}

QString ungueltigeOperation() { return QStringLiteral("Ungültige Gleitkommaoperation"); }
QString gleitkommaueberlauf() { return QStringLiteral("Gleitkommaüberlauf"); }

QString listenindex(int index)
{
    return QStringLiteral("Der Index der Liste überschreitet das Maximum (%1)").arg(index);
}

QString nichtGeoeffnet(const QString &datei)
{
    return QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(dateiname(datei));
}

QString nichtErstellt(const QString &datei)
{
    return QStringLiteral("Datei %1 kann nicht erstellt werden").arg(dateiname(datei));
}

QString nichtGeschrieben(const QString &datei, int fehlernummer)
{
    // Both values go into one arg() call, so a "%2" within the file name stays text; with chained
    // calls the cause would be put in its place.
    return QStringLiteral("Datei %1 kann nicht geschrieben werden: %2").arg(dateiname(datei), ursache(fehlernummer));
}

QString ursache(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOSPC:
        return QStringLiteral("Kein Speicherplatz mehr auf dem Gerät");
    case EDQUOT:
        return QStringLiteral("Der zugewiesene Plattenplatz (Quota) ist überschritten");
    case EFBIG:
        return QStringLiteral("Datei zu groß");
    case EIO:
        return QStringLiteral("Eingabe-/Ausgabefehler");
    case EROFS:
        return QStringLiteral("Das Dateisystem ist nur lesbar");
    case EACCES:
        return QStringLiteral("Keine Berechtigung");
    case EPERM:
        return QStringLiteral("Die Operation ist nicht erlaubt");
    case ENOENT:
        return QStringLiteral("Datei oder Verzeichnis nicht gefunden");
    case EISDIR:
        return QStringLiteral("Ist ein Verzeichnis");
    case ENOTDIR:
        return QStringLiteral("Ist kein Verzeichnis");
    case ENAMETOOLONG:
        return QStringLiteral("Dateiname zu lang");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Zu viele offene Dateien");
    case EXDEV:
        return QStringLiteral("Ungültiger Link über Gerätegrenzen hinweg");
    case ENOMEM:
        return QStringLiteral("Nicht genug Arbeitsspeicher");
    // Zero is no error number of the system, so it gets a sentence of its own instead of
    // "Systemfehler 0".
    case 0:
        return QStringLiteral("Ursache unbekannt");
    default:
        return QStringLiteral("Systemfehler %1").arg(fehlernummer);
    }
}

QString streamWriteFehler() { return QStringLiteral("Stream-Write-Fehler"); }
QString streamSpeichernFehler() { return QStringLiteral("Das Speichern des Streams ist mißlungen"); }
QString keinStandardDrucker() { return QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt"); }

QString druckerNichtVerfuegbar() { return QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar"); }

QString zuWenigSpeicher(const QString &datei)
{
    return QStringLiteral("Nicht genug Arbeitsspeicher für die Datei %1").arg(dateiname(datei));
}

QString groesserAls(const QString &datei, qint64 bytes)
{
    QString zahl = QString::number(bytes);
    // Works from the right, so an inserted point does not shift the places still to come: 1048576
    // has i = 4, then 1, giving 1048.576 and then 1.048.576. With three digits i starts at 0 and
    // nothing is inserted.
    for (qsizetype i = zahl.size() - 3; i > 0; i -= 3)
        zahl.insert(i, u'.');
    return QStringLiteral("Datei %1: größer als %2 Bytes").arg(dateiname(datei), zahl);
}

QString von(const std::exception &fehler)
{
    // The pointer form of the cast gives null for another type instead of throwing, so the checks
    // can follow one another.
    if (const auto *a = dynamic_cast<const Ausnahme *>(&fehler))
        return a->meldung();
    if (dynamic_cast<const std::bad_alloc *>(&fehler))
        return QStringLiteral("Nicht genug Arbeitsspeicher");
    return QStringLiteral("Interner Fehler des Programms");
}

QString fuerFehlerbox(const QString &meldung)
{
    // The full stop has code 0x2E: a message ending in a letter or digit gets one, while one
    // ending in ".", "!" (0x21) or ")" (0x29) stays as it is. The test for empty must come first,
    // as back() needs a character.
    if (!meldung.isEmpty() && meldung.back().unicode() > u'.')
        return meldung + u'.';
    return meldung;
}

} // namespace Meldung
