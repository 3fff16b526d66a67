#include "fehler.h"

#include <new>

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
    for (int zeichen = 0; zeichen < ZitatLaenge && ende < text.size(); ++zeichen)
        ende += text[ende].isHighSurrogate() && ende + 1 < text.size() && text[ende + 1].isLowSurrogate() ? 2 : 1;
    if (ende >= text.size())
        return text;
    return text.left(ende) + u'…';
}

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
    return QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(datei);
}

QString nichtErstellt(const QString &datei) { return QStringLiteral("Datei %1 kann nicht erstellt werden").arg(datei); }

QString streamWriteFehler() { return QStringLiteral("Stream-Write-Fehler"); }
QString streamSpeichernFehler() { return QStringLiteral("Das Speichern des Streams ist mißlungen"); }
QString keinStandardDrucker() { return QStringLiteral("Zur Zeit ist kein Standard-Drucker gewählt"); }

QString druckerNichtVerfuegbar() { return QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar"); }

QString zuWenigSpeicher(const QString &datei)
{
    return QStringLiteral("Nicht genug Arbeitsspeicher für die Datei %1").arg(datei);
}

QString von(const std::exception &fehler)
{
    if (const auto *a = dynamic_cast<const Ausnahme *>(&fehler))
        return a->meldung();
    if (dynamic_cast<const std::bad_alloc *>(&fehler))
        return QStringLiteral("Nicht genug Arbeitsspeicher");
    return QStringLiteral("Interner Fehler des Programms");
}

QString fuerFehlerbox(const QString &meldung)
{
    if (!meldung.isEmpty() && meldung.back().unicode() > u'.')
        return meldung + u'.';
    return meldung;
}

} // namespace Meldung
