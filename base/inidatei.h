// Reading an INI file as the Windows profile-string lookup does: sections and
// keys compared without regard to case, blanks around keys and values dropped,
// quoted values unquoted, ";" comment lines, the first occurrence counts.
#pragma once

#include <QHash>
#include <QString>

class IniDatei
{
public:
    // Longest value returned, in characters.
    static constexpr int MaxWertlaenge = 2047;

    // An empty file; lies() gives it its text.
    IniDatei() = default;
    // Reads the file; a missing or unreadable file behaves as an empty one.
    explicit IniDatei(const QString &pfad);

    // The value of a key, or `vorgabe` when the section or key is missing.
    [[nodiscard]] QString ReadString(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const;

    // Parses the text of an INI file (already decoded).
    void lies(const QString &text);

private:
    QHash<QString, QString> m_werte; // "section\nkey" folded to lower case -> value
};
