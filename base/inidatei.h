// Reading an INI file as the Windows profile-string lookup does: sections and
// keys compared without regard to case, blanks around keys and values dropped,
// quoted values unquoted, ";" comment lines, the first occurrence counts.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

class IniDatei
{
public:
    // Longest value returned, in characters.
    static constexpr int MaxWertlaenge = 2047;

    // An empty file; lies() gives it its text.
    IniDatei() = default;
    // Longest part of a file that is read.
    static constexpr qint64 MaxDateigroesse = 1024 * 1024;

    // The keys a reader asks for, as schluesselVon() names them. A file read for
    // them keeps no others, however many it holds.
    using Auswahl = QSet<QString>;
    [[nodiscard]] static QString schluesselVon(const QString &abschnitt, const QString &schluessel);

    // Reads the file (its first MiB), keeping the keys of `nur` or, when it
    // is empty, all keys; a missing or unreadable file, or one that is no
    // regular file, behaves as an empty one.
    explicit IniDatei(const QString &pfad, Auswahl nur = {});

    // The text of a file's bytes: UTF-8 when they start with its byte order
    // mark or are valid UTF-8 beyond ASCII, otherwise Windows-1252.
    [[nodiscard]] static QString dekodiere(const QByteArray &bytes);

    // The value of a key, or `vorgabe` when the section or key is missing.
    [[nodiscard]] QString liesText(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const;

    // Parses the text of an INI file (already decoded).
    void lies(const QString &text);

private:
    Auswahl m_nur;
    QHash<QString, QString> m_werte; // schluesselVon() -> value
};
