// The main window's part in taking a bank's file into the month: the preview,
// the booking as one step, the month's journal, the rules and the entries taken.
#include "unit1.h"

#include "bank/einlesung.h"
#include "bank/regeldatei.h"
#include "bank/umsatzdatei.h"
#include "bank/umsatzliste.h"
#include "storage/monatsdatei.h"
#include "ui/einlesefenster.h"
#include "ui/meldungen.h"
#include "ui/regelfenster.h"
#include "ui/umsatzfenster.h"
#include "ui/unit1_ui.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace {
const QString k_ohneBlatt = QStringLiteral("Bitte zuerst den Monat mit Neu beginnen oder mit Öffnen laden.");

// The local files among dropped URLs.
QStringList lokaleDateien(const QMimeData *daten)
{
    QStringList dateien;
    if (daten && daten->hasUrls())
        for (const QUrl &url : daten->urls())
            if (url.isLocalFile())
                dateien << url.toLocalFile();
    return dateien;
}
} // namespace

bool TForm1::KannEinlesen()
{
    // A sheet begun or opened; not while the previous month's balances are
    // asked for, nor on a sheet whose file failed to read.
    if (BlattGeladen() && !m_ladeFehler && m_ui->Speichere->isEnabled() && m_ui->Speichern2->isHidden())
        return true;
    Meldungen::hinweis(this, k_ohneBlatt);
    return false;
}

void TForm1::KontoauszugEinlesen()
{
    if (!KannEinlesen())
        return;
    const QString datei = Meldungen::oeffnen(
        this, QStringLiteral("Kontoauszug einlesen"), QString(),
        QStringLiteral("Kontoauszüge (*.xml *.XML *.zip *.ZIP *.csv *.CSV *.txt *.TXT);;Alle Dateien (*)"));
    if (!datei.isEmpty())
        ZeigeVorschau({datei});
}

void TForm1::dragEnterEvent(QDragEnterEvent *e)
{
    if (!lokaleDateien(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *e)
{
    const QStringList dateien = lokaleDateien(e->mimeData());
    if (dateien.isEmpty())
        return;
    e->acceptProposedAction();
    // After the drop has ended: the file manager waits for none of our boxes.
    QMetaObject::invokeMethod(
        this,
        [this, dateien] {
            sicher([this, dateien] {
                if (KannEinlesen())
                    ZeigeVorschau(dateien);
            });
        },
        Qt::QueuedConnection);
}

QList<Journalzeile> TForm1::EingeleseneUmsaetzeDesBlatts() const { return m_eingelesen.first(m_blatt.Eingelesen); }

void TForm1::ZeigeVorschau(const QStringList &dateien)
{
    const Kontoauszug auszug = LeseKontoauszuege(dateien);

    // Taken before: in the journal of any other month of the folder, or in
    // this sheet (whose journal this month's file will be).
    QSet<QString> bekannt = SchluesselImOrdner(QStringLiteral("."), Journaldateiname(m_periode.Stamm));
    for (const Journalzeile &z : EingeleseneUmsaetzeDesBlatts())
        bekannt.insert(z.schluessel);
    const Umsatzregeln regeln = Umsatzregeln::ausDatei(QString::fromLatin1(UmsatzregelnName));
    // A rule that cannot be read assigns nothing: the user hears why.
    if (!regeln.fehler().isEmpty())
        Meldungen::hinweis(this, regeln.fehler().join(u'\n'));
    Einlesung einlesung(auszug, regeln, {m_periode.Jahr, m_periode.Monat}, bekannt);

    // The 40 categories are slots 1..40 in their order.
    Kategoriesummen bisher{};
    for (int slot = 1; slot < Blatt::ErstesKonto; ++slot)
        bisher.at(size_t(slot - 1)) = m_blatt.Werte[slot];

    auto *vorschau = new Einlesefenster(std::move(einlesung), Kategorienamen(m_namensdatei), bisher,
                                        m_blatt.listen().KontoNamen().alle(), this);
    vorschau->setAttribute(Qt::WA_DeleteOnClose);
    vorschau->setWindowModality(Qt::WindowModal);
    connect(vorschau, &QDialog::accepted, this, [this, vorschau] {
        sicher([this, vorschau] { Uebernimm(vorschau->einlesung(), vorschau->gewaehlteKontostaende()); });
    });
    connect(vorschau, &Einlesefenster::regelnGewuenscht, this, [this, vorschau] {
        sicher([this, vorschau] { ZeigeRegeln(vorschau, vorschau->einlesung().umsaetze()); });
    });
    m_vorschau = vorschau;
    vorschau->open();
}

void TForm1::Uebernimm(const Einlesung &einlesung, const QList<Kontoangebot> &kontostaende)
{
    // The new amounts first: an amount out of range changes nothing.
    const Kategoriesummen summen = einlesung.summen();
    Blatt::Slotwerte werte = m_blatt.Werte;
    for (int slot = 1; slot < Blatt::ErstesKonto; ++slot)
        werte[slot] += summen.at(size_t(slot - 1));
    for (const Kontoangebot &a : kontostaende)
        werte[Blatt::KontoSlot(a.konto)] = a.betrag;
    QList<Journalzeile> neu = einlesung.journalzeilen(Kategorienamen(m_namensdatei));

    // One step: Ctrl+Z takes back the whole file. A file that adds nothing
    // (read before) makes no step.
    if (!(werte == m_blatt.Werte) || !neu.isEmpty()) {
        const auto sichern = qScopeGuard([this] { PlaneSicherung(); });
        m_verlauf.VorBuchung(m_blatt);
        m_blatt.Werte = werte;
        m_eingelesen.resize(m_blatt.Eingelesen); // an import taken back is gone for good now
        m_eingelesen += std::move(neu);
        m_csvAnzahl = -1;
        m_blatt.Eingelesen = m_eingelesen.size();
        m_blatt.Berechne();
        ZeigeAuswahl();
    }

    // The rules asked for: each before the broader ones.
    const QList<std::pair<QString, Umsatzziel>> merken = einlesung.merkregeln();
    if (!merken.isEmpty()) {
        const QString pfad = QString::fromLatin1(UmsatzregelnName);
        Regeldatei regeln = Regeldatei::ausDatei(pfad);
        for (qsizetype i = merken.size(); i-- > 0;)
            regeln.merke(merken.at(i).first, merken.at(i).second);
        (void)regeln.speichere(pfad, Meldungen::frageOhneFassung(this));
    }
}

void TForm1::EingeleseneUmsaetze()
{
    QStringList wahl = Kategorienamen(m_namensdatei);
    const int zeiger = m_blatt.Zeiger();
    const QString filter =
        BlattGeladen() && zeiger >= 1 && zeiger < Blatt::ErstesKonto ? wahl.value(zeiger - 1) : QString();
    wahl << QStringLiteral("Umbuchung") << QStringLiteral("ignorieren") << QStringLiteral("nicht zugeordnet");
    wahl.removeDuplicates();
    auto *fenster = new Umsatzfenster(EingeleseneUmsaetzeDesBlatts(), wahl, filter, this);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowFlag(Qt::Window);
    fenster->show();
}

void TForm1::Zuordnungsregeln()
{
    QList<Umsatz> umsaetze;
    for (const Journalzeile &z : EingeleseneUmsaetzeDesBlatts())
        umsaetze << z.umsatz;
    ZeigeRegeln(this, umsaetze);
}

void TForm1::ZeigeRegeln(QWidget *eltern, const QList<Umsatz> &umsaetze)
{
    auto *fenster =
        new Regelfenster(QString::fromLatin1(UmsatzregelnName), umsaetze, Kategorienamen(m_namensdatei), eltern);
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    fenster->setWindowFlag(Qt::Window);
    m_regelfenster.append(fenster);
    // A preview open behind it assigns by the saved rules at once.
    connect(fenster, &Regelfenster::gespeichert, this, [this] {
        sicher([this] {
            if (m_vorschau)
                m_vorschau->wendeRegelnAn(Umsatzregeln::ausDatei(QString::fromLatin1(UmsatzregelnName)));
        });
    });
    if (eltern != this)
        fenster->setWindowModality(Qt::WindowModal);
    fenster->show();
}

void TForm1::LadeJournal()
{
    const QString name = Journaldateiname(m_periode.Stamm);
    if (!QFileInfo::exists(name))
        return;
    QFile datei(name);
    if (!datei.open(QIODevice::ReadOnly))
        throw DateiFehler(Meldung::nichtGeoeffnet(name));
    if (datei.size() > GroessteUmsatzdatei)
        throw Umsatzfehler(UmsatzMeldung::inDatei(name, UmsatzMeldung::zuGross()));
    m_eingelesen = LeseJournal(datei.readAll(), name);
    m_csvAnzahl = -1;
    m_blatt.Eingelesen = m_eingelesen.size();
}

void TForm1::VergissEingelesene()
{
    m_eingelesen.clear();
    m_csvAnzahl = -1;
    m_blatt.Eingelesen = 0;
}

const QByteArray &TForm1::EingeleseneAlsCsv() const
{
    if (m_csvAnzahl != m_blatt.Eingelesen) {
        m_eingeleseneCsv = JournalAlsCsv(EingeleseneUmsaetzeDesBlatts());
        m_csvAnzahl = m_blatt.Eingelesen;
    }
    return m_eingeleseneCsv;
}

std::optional<QByteArray> TForm1::JournalZumSpeichern() const
{
    // A month that never took an entry gets no journal; one that had one
    // keeps it in step with the sheet.
    if (m_blatt.Eingelesen == 0 && !QFileInfo::exists(Journaldateiname(m_periode.Stamm)))
        return std::nullopt;
    return EingeleseneAlsCsv();
}
