#include "journal.h"

#include "bank/umsatzdatei.h"
#include "bank/umsatzliste.h"
#include "base/csvfeld.h"
#include "base/csvleser.h"
#include "base/dateimeldung.h"
#include "base/fehler.h"
#include "base/zeilendatei.h"
#include "storage/monatsdatei.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {
// Whether `name` is the journal's name of a six-digit stem.
bool istJournalname(const QString &name)
{
    const QString stamm = name.left(6);
    return std::all_of(stamm.cbegin(), stamm.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })
           && stamm.size() == 6 && name == Journaldateiname(stamm);
}

const QStringList &weitereSpalten()
{
    static const QStringList s{QStringLiteral("Zuordnung"), QStringLiteral("Grund"), QStringLiteral("Schlüssel")};
    return s;
}

constexpr qsizetype k_felder = 8;

class Zerleger
{
public:
    Zerleger(const QString &text, const QString &name)
        : m_leser(text, Csvform::mit(u';', Csvform::Streng))
        , m_name(name)
    {}

    // The next record; none at the end. An empty line is none and is passed over.
    std::optional<CsvSatz> naechster()
    {
        try {
            while (auto s = m_leser.naechster())
                if (!s->leer)
                    return s;
        } catch (const CsvFehler &f) {
            fehler(f.zeile(), f.meldung());
        }
        return std::nullopt;
    }

    [[noreturn]] void fehler(qint64 zeile, const QString &grund) const
    {
        throw Umsatzfehler(UmsatzMeldung::inZeile(m_name, zeile, grund));
    }

private:
    CsvLeser m_leser;
    const QString &m_name;
};

// A text of an entry as the journal keeps it: JournalTextlaenge characters
// (a pair of surrogates never split), then JournalGekuerzt.
QString journaltext(const QString &text)
{
    if (text.size() <= JournalTextlaenge)
        return text;
    qsizetype ende = JournalTextlaenge;
    if (text[ende - 1].isHighSurrogate())
        --ende;
    return text.left(ende) + JournalGekuerzt.toString();
}

Umsatz imJournal(const Umsatz &u)
{
    if (u.gegenseite.size() <= JournalTextlaenge && u.zweck.size() <= JournalTextlaenge)
        return u;
    Umsatz k = u;
    k.gegenseite = journaltext(u.gegenseite);
    k.zweck = journaltext(u.zweck);
    return k;
}

// What a message about the journal `pfad` adds: its earlier versions,
// newest first, and what to do.
QString journalhinweis(const QString &pfad)
{
    const QStringList fassungen = Versionen::von(pfad);
    const QString folge = QStringLiteral("; ohne Journal gelten die Umsätze des Monats als nicht eingelesen");
    if (fassungen.isEmpty())
        return QStringLiteral(" (keine frühere Fassung). Die Datei beiseitelegen (umbenennen oder verschieben)")
               + folge;
    QStringList namen;
    for (qsizetype i = fassungen.size() - 1; i >= 0 && namen.size() < 3; --i)
        namen << Meldung::dateiname(fassungen[i]);
    if (fassungen.size() > namen.size())
        namen << QStringLiteral("%1 weitere").arg(fassungen.size() - namen.size());
    return QStringLiteral(" (frühere Fassungen, die neueste zuerst: %1). Die Datei beiseitelegen (umbenennen oder "
                          "verschieben) oder eine frühere Fassung an ihre Stelle kopieren")
               .arg(namen.join(QStringLiteral(", ")))
           + folge;
}

// The journal at `pfad`, read as the bank's files are; a failure names the
// file, its earlier versions and what to do.
QList<Journalzeile> liesJournaldatei(const QString &pfad)
{
    try {
        return LeseJournal(LeseUmsatzbytes(pfad), pfad);
    } catch (const Umsatzfehler &f) {
        throw Umsatzfehler(f.meldung() + journalhinweis(pfad));
    }
}

QString ohneLeerraum(const QString &text)
{
    QString aus;
    aus.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            aus += c;
    return aus;
}
} // namespace

QStringList Umsatzschluessel(const QList<Umsatz> &umsaetze)
{
    QStringList aus;
    aus.reserve(umsaetze.size());
    QHash<QString, int> gezaehlt; // by statement and the four parts
    for (const Umsatz &u : umsaetze) {
        const QString teile = ohneLeerraum(u.konto).toUpper() + u'|'
                              + (u.buchungstag.isValid() ? u.buchungstag.toString(Qt::ISODate) : QString()) + u'|'
                              + QString::number(u.betrag.einheiten()) + u'|' + u.gegenseite.simplified().toCaseFolded();
        const int nummer = ++gezaehlt[QString::number(u.auszug) + u'|' + teile];
        aus.append(teile + u'|' + QString::number(nummer));
    }
    return aus;
}

QByteArray JournalAlsCsv(const QList<Journalzeile> &zeilen)
{
    const Zahlenformat deutsch = Zahlenformat::deutsch();
    QString aus = Umsatzkopf(weitereSpalten(), u';');
    for (const Journalzeile &z : zeilen)
        aus += Umsatzzeile(imJournal(z.umsatz), {z.zuordnung, z.grund, z.schluessel}, u';', deutsch);
    return "\xEF\xBB\xBF" + aus.toUtf8();
}

QList<Journalzeile> LeseJournal(const QByteArray &bytes, const QString &name)
{
    QByteArrayView b(bytes);
    if (b.startsWith("\xEF\xBB\xBF"))
        b = b.sliced(3);
    if (!b.isValidUtf8())
        throw Umsatzfehler(
            UmsatzMeldung::inDatei(name, QStringLiteral("Zeichen, die nicht der Kodierung entsprechen")));
    const QString text = QString::fromUtf8(b);
    Zerleger zerleger(text, name);

    const auto kopf = zerleger.naechster();
    if (!kopf || kopf->felder.join(u';') + QStringLiteral("\r\n") != Umsatzkopf(weitereSpalten(), u';'))
        zerleger.fehler(kopf ? kopf->zeile : 1, QStringLiteral("keine Kopfzeile einer Umsatzliste"));

    QList<Journalzeile> aus;
    while (const auto s = zerleger.naechster()) {
        const QStringList &f = s->felder;
        if (f.size() != k_felder)
            zerleger.fehler(s->zeile, QStringLiteral("%1 Felder statt %2").arg(f.size()).arg(k_felder));
        Journalzeile z;
        if (!f[0].isEmpty()) {
            const QString form = QStringLiteral("dd.MM.yyyy");
            z.umsatz.buchungstag = QDate::fromString(f[0], form);
            if (!z.umsatz.buchungstag.isValid() || z.umsatz.buchungstag.toString(form) != f[0])
                zerleger.fehler(s->zeile, UmsatzMeldung::datumUnlesbar(f[0]));
        }
        const auto betrag = LeseBankbetrag(f[1], u',');
        if (!betrag || f[1] != f[1].trimmed())
            zerleger.fehler(s->zeile, UmsatzMeldung::betragUnlesbar(f[1]));
        z.umsatz.betrag = *betrag;
        z.umsatz.waehrung = OhneCsvMarke(f[2]);
        z.umsatz.gegenseite = OhneCsvMarke(f[3]);
        z.umsatz.zweck = OhneCsvMarke(f[4]);
        z.zuordnung = OhneCsvMarke(f[5]);
        z.grund = OhneCsvMarke(f[6]);
        z.schluessel = OhneCsvMarke(f[7]);
        aus.append(std::move(z));
    }
    return aus;
}

namespace JournalMeldung {
QString zuGross(const QString &name)
{
    return UmsatzMeldung::inDatei(name,
                                  QStringLiteral("würde größer als 50.000.000 Bytes und wäre nicht mehr lesbar; "
                                                 "nichts gespeichert. Die letzte Einlesung mit Strg+Z zurücknehmen "
                                                 "und die Datei der Bank in Teilen einlesen"));
}
} // namespace JournalMeldung

QString Journaldateiname(const QString &stamm) { return stamm + QStringLiteral(".umsaetze.csv"); }

QSet<QString> SchluesselImOrdner(const QString &ordner, const QString &ausser)
{
    const QFileInfo info(ordner);
    if (!info.exists())
        return {};
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        throw Umsatzfehler(QStringLiteral("Der Ordner %1 kann nicht gelesen werden").arg(Meldung::dateiname(ordner)));
    RaeumeOrdnerAuf(ordner);
    const QString ohne = ausser.isEmpty() ? QString() : QFileInfo(ausser).fileName();
    const QDir dir(ordner);
    QSet<QString> aus;
    for (const QString &name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        if (name == ohne || !istJournalname(name))
            continue;
        const QString pfad = dir.filePath(name);
        // Only a plain file is read: a folder or a pipe of that name, or a
        // link to nothing, cannot be a journal read.
        if (!QFileInfo(pfad).isFile())
            throw Umsatzfehler(Meldung::nichtGeoeffnet(pfad) + journalhinweis(pfad));
        for (const Journalzeile &z : liesJournaldatei(pfad))
            if (!z.schluessel.isEmpty())
                aus.insert(z.schluessel);
    }
    return aus;
}

QList<Journalzeile> LeseMonatsjournal(const QString &stamm)
{
    RaeumeOrdnerAuf(QStringLiteral("."));
    const QString name = Journaldateiname(stamm);
    // A link to nothing is no journal, as a missing file (which lstat would
    // tell apart); anything else at the name is read or refused.
    if (!QFileInfo::exists(name))
        return {};
    return liesJournaldatei(name);
}

bool SpeichereMitJournal(const QStringList &zeilen, const QString &stamm, qsizetype eingelesen,
                         const std::function<QByteArray()> &journal, const Versionen::OhneFassung &ohneFassung)
{
    RaeumeOrdnerAuf(QStringLiteral("."));
    const QString name = Journaldateiname(stamm);
    if (eingelesen == 0 && !QFileInfo::exists(name))
        return SpeichereMonatszeilen(zeilen, stamm, ohneFassung);
    QByteArray inhalt = journal();
    // What would not be read back is not written: neither file is.
    if (inhalt.size() > GroessteUmsatzdatei)
        throw Umsatzfehler(JournalMeldung::zuGross(name));
    return SpeichereMonatszeilen(zeilen, stamm, ohneFassung, Versionen::Ersetzung{name, std::move(inhalt)});
}

void RaeumeOrdnerAuf(const QString &ordner)
{
    if (!QFileInfo(ordner).isDir())
        return;
    const QDir dir(ordner);
    for (const Versionen::Ausstehend &a : Versionen::ausstehende(ordner)) {
        const QString name = QFileInfo(a.beilage).fileName();
        if (istJournalname(name))
            Versionen::vollende(a, dir.filePath(Monatsdateiname(name.left(6))));
    }
    Zeilendatei::raeumeAuf(ordner);
    Zeilendatei::raeumeAuf(dir.filePath(QLatin1String(Versionen::Ordner)));
}
