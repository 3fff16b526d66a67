#include "unit1.h"

#include "platform/fehler.h"
#include "platform/meldungen.h"
#include "report/bericht.h"
#include "storage/monatsdatei.h"
#include "storage/namensdatei.h"
#include "ui/steuerelemente.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QUrl>

namespace {
const QString k_titel = QStringLiteral("Budgetlotsenbuch");

// "Courier New" of the given character height in pixels.
QFont schrift(int pixel, bool fett = false, bool unterstrichen = false)
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(pixel);
    f.setBold(fett);
    f.setUnderline(unterstrichen);
    return f;
}

// The system's menu colour.
QColor menuFarbe() { return QApplication::palette("QMenu").color(QPalette::Window); }

void setzeGrund(QWidget *w, const QColor &farbe)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, farbe);
    p.setColor(QPalette::Window, farbe);
    w->setPalette(p);
}
} // namespace

TForm1::TForm1(std::function<QDate()> heute, QString namensdatei)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , m_gebaut((baueFenster(), true))
    , m_AusNamen(AusNamen)
    , m_AusWerte(AusWerte)
    , m_EinNamen(EinNamen)
    , m_EinWerte(EinWerte)
    , m_KontoNamen(KontoNamen)
    , m_KontoWerte(KontoWerte)
    , m_summe_a(summe_a)
    , m_summe_e(summe_e)
    , m_datei(datei)
    , m_Trend(Trend)
    , m_Summe(Summe)
    , m_Fehler(Fehler)
    , m_JahrMonat(JahrMonat)
    , m_titel(this)
    , m_blatt(Fensterlisten{m_AusNamen, m_AusWerte, m_EinNamen, m_EinWerte, m_KontoNamen, m_KontoWerte, m_summe_a,
                            m_summe_e, m_datei, m_Trend, m_Summe, m_Fehler},
              *this)
    , m_periode(m_titel, m_JahrMonat, std::move(heute))
    , m_namensdatei(namensdatei.isEmpty() ? NamensdateiPfad() : std::move(namensdatei))
{
    verbindeEreignisse();
}

TForm1::~TForm1() { m_schliesst = true; }

void TForm1::baueFenster()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(k_titel);
    setFixedSize(Breite, Hoehe);
    setFont(schrift(13));
    setAccessibleName(k_titel);

    const auto platziere = [this](QWidget *w, const char *name, int links, int oben, int breite, int hoehe,
                                  const QString &zugang) {
        w->setObjectName(QLatin1String(name));
        w->setGeometry(links, oben, breite, hoehe);
        w->setAccessibleName(zugang);
    };
    const auto label = [&](const char *name, int l, int o, int b, int h, int pixel, const QString &text) {
        auto *w = new QLabel(text, this);
        platziere(w, name, l, o, b, h, text);
        w->setFont(schrift(pixel));
        w->setTextFormat(Qt::PlainText);
        return w;
    };
    const auto liste = [&](const char *name, int l, int o, int b, int h, const QString &zugang) {
        auto *w = new QListWidget(this);
        platziere(w, name, l, o, b, h, zugang);
        w->setFont(schrift(11));
        w->setItemDelegate(new ZeilenHoehe(14, w));
        w->setUniformItemSizes(true);
        w->setSelectionMode(QAbstractItemView::SingleSelection);
        w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        w->setTextElideMode(Qt::ElideNone);
        setzeGrund(w, menuFarbe());
        return w;
    };
    const auto knopf = [&](const char *name, int l, int o, int b, int h, const QString &text) {
        auto *w = new QPushButton(text, this);
        platziere(w, name, l, o, b, h, text);
        w->setAutoDefault(false);
        return w;
    };
    const auto pruefbox = [&](const char *name, int l, int o, int b, int h, const QString &text) {
        auto *w = new PruefBox(text, this);
        platziere(w, name, l, o, b, h, text);
        return w;
    };
    const auto feld = [&](const char *name, int l, int o, int b, int h, const QString &zugang) {
        auto *w = new Eingabefeld(this);
        platziere(w, name, l, o, b, h, zugang);
        return w;
    };

    Label1 = label("Label1", 240, 512, 128, 16, 13, QStringLiteral("Aktueller Monat:"));
    eMail = new KlickLabel(QStringLiteral(BLB_WEBTEXT), this);
    platziere(eMail, "eMail", 320, 536, 112, 16, QStringLiteral("Webseite: ") + QStringLiteral(BLB_WEBTEXT));
    eMail->setFont(schrift(13, false, true));
    {
        QPalette p = eMail->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        eMail->setPalette(p);
    }
    eMail->setCursor(Qt::PointingHandCursor);
    Trend = label("Trend", 224, 336, 209, 25, 16, QStringLiteral("Trend:"));
    Summe = label("Summe", 224, 360, 209, 25, 16, QStringLiteral("Summe:"));
    Fehler = label("Fehler", 224, 408, 209, 25, 16, QStringLiteral("Fehler:"));
    Label2 = label("Label2", 8, 310, 72, 16, 13, QStringLiteral("Ausgaben:"));
    Label3 = label("Label3", 224, 310, 80, 16, 13, QStringLiteral("Einnahmen:"));
    Trend->setToolTip(QStringLiteral("Veränderung im Vergleich zum Vormonatsende."));
    Summe->setToolTip(QStringLiteral("Summe alle \"Konten\"."));
    Fehler->setToolTip(QStringLiteral("Anzeige bezieht sich auf Ausgaben, da meist Ausgaben, aber selten Einnahmen "
                                      "vergessen werden anzugeben."));
    Trend->setAccessibleName(QStringLiteral("Trend"));
    Summe->setAccessibleName(QStringLiteral("Summe der Konten"));
    Fehler->setAccessibleName(QStringLiteral("Fehler"));

    DruckAusgabe = new QPlainTextEdit(this);
    platziere(DruckAusgabe, "DruckAusgabe", 8, 8, 537, 113, QStringLiteral("Bericht"));
    DruckAusgabe->setFont(schrift(13));
    DruckAusgabe->setReadOnly(true);
    DruckAusgabe->hide();
    datei = liste("datei", 128, 200, 41, 41, QStringLiteral("Zeilen der Monatsdatei"));
    datei->setFont(schrift(13));
    datei->setItemDelegate(new ZeilenHoehe(16, datei));
    datei->hide();

    AusNamen = liste("AusNamen", 8, 8, 89, 289, QStringLiteral("Ausgaben"));
    AusWerte = liste("AusWerte", 104, 8, 113, 289, QStringLiteral("Beträge der Ausgaben"));
    EinNamen = liste("EinNamen", 224, 8, 89, 289, QStringLiteral("Einnahmen"));
    EinWerte = liste("EinWerte", 320, 8, 113, 289, QStringLiteral("Beträge der Einnahmen"));
    KontoNamen = liste("KontoNamen", 8, 336, 89, 89, QStringLiteral("Konten"));
    KontoWerte = liste("KontoWerte", 104, 336, 113, 89, QStringLiteral("Stände der Konten"));

    Oeffne = knopf("Oeffne", 56, 440, 65, 25, QStringLiteral("Öffnen"));
    Speichere = knopf("Speichere", 128, 440, 81, 25, QStringLiteral("Speichern"));
    Drucke = knopf("Drucke", 216, 440, 57, 25, QStringLiteral("Druck"));
    Autokorrektur = pruefbox("Autokorrektur", 8, 512, 177, 17, QStringLiteral("Autokorrektur"));
    Autokorrektur->setChecked(true);
    Autokorrektur->setToolTip(
        QStringLiteral("Gleicht Abweichungen (die sich aus den Vermögen von Vormonat und "
                       "aktuellem Monat ergeben) automatisch über Ausgabenfeld 20 (sonstige) aus."));
    DruckInDatei = pruefbox("DruckInDatei", 8, 536, 177, 17, QStringLiteral("Druck in Datei"));
    Schluss = knopf("Schluss", 376, 440, 57, 25, QStringLiteral("Ende"));
    Neu = knopf("Neu", 8, 440, 41, 25, QStringLiteral("Neu"));
    JahrMonat = feld("JahrMonat", 384, 512, 49, 16, QStringLiteral("Monat, sechsstellig Jahr und Monat"));
    JahrMonat->setFont(schrift(13));
    JahrMonat->setFrame(false);
    setzeGrund(JahrMonat, menuFarbe());
    Neustart = knopf("Neustart", 288, 440, 81, 25, QStringLiteral("Neustart"));
    aktuell = feld("aktuell", 8, 480, 209, 17, QStringLiteral("Gewähltes Feld"));
    aktuell->setFont(schrift(16, true));
    aktuell->setFrame(false);
    aktuell->setText(QStringLiteral("aktuell"));
    setzeGrund(aktuell, menuFarbe());
    Eingabe = feld("Eingabe", 216, 472, 217, 29, QStringLiteral("Betrag eingeben"));
    Eingabe->setFont(schrift(19));
    Speichern2 = knopf("Speichern2", 8, 440, 361, 25, QStringLiteral("Speichern"));
    Speichern2->setAccessibleName(QStringLiteral("Vormonat speichern"));
    Speichern2->hide();
    zuk = knopf("zuk", 192, 512, 17, 17, QStringLiteral("<"));
    zuk->setAccessibleName(QStringLiteral("Monat zurück"));
    vor = knopf("vor", 216, 512, 17, 17, QStringLiteral(">"));
    vor->setAccessibleName(QStringLiteral("Monat vor"));
    summe_a = liste("summe_a", 104, 304, 113, 20, QStringLiteral("Summe der Ausgaben"));
    summe_e = liste("summe_e", 320, 304, 113, 20, QStringLiteral("Summe der Einnahmen"));

    // Tab order by the window's numbering; labels take no focus.
    const QList<QWidget *> reihenfolge = {AusNamen,   AusWerte,     EinNamen,  EinWerte, KontoNamen,    KontoWerte,
                                          Neu,        Oeffne,       Speichere, Drucke,   Autokorrektur, DruckInDatei,
                                          Schluss,    datei,        JahrMonat, Neustart, aktuell,       Eingabe,
                                          Speichern2, DruckAusgabe, zuk,       vor,      summe_a,       summe_e};
    for (int i = 1; i < reihenfolge.size(); ++i)
        setTabOrder(reihenfolge[i - 1], reihenfolge[i]);
}

void TForm1::verbindeEreignisse()
{
    const auto bei = [this](auto *sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this, [this, handler] { sicher([this, handler] { (this->*handler)(); }); });
    };
    bei(Neu, &QPushButton::clicked, &TForm1::NeuClick);
    bei(Oeffne, &QPushButton::clicked, &TForm1::OeffneClick);
    bei(Speichere, &QPushButton::clicked, &TForm1::SpeichereClick);
    bei(Drucke, &QPushButton::clicked, &TForm1::DruckeClick);
    bei(Schluss, &QPushButton::clicked, &TForm1::SchlussClick);
    bei(Neustart, &QPushButton::clicked, &TForm1::NeustartClick);
    bei(Speichern2, &QPushButton::clicked, &TForm1::Speichern2Click);
    bei(zuk, &QPushButton::clicked, &TForm1::zukClick);
    bei(vor, &QPushButton::clicked, &TForm1::vorClick);
    bei(eMail, &KlickLabel::geklickt, &TForm1::eMailClick);
    bei(Autokorrektur, &PruefBox::mausLosgelassen, &TForm1::AutokorrekturMouseUp);
    bei(JahrMonat, &QLineEdit::textChanged, &TForm1::JahrMonatChange);
    bei(JahrMonat, &Eingabefeld::geklickt, &TForm1::JahrMonatClick);
    connect(JahrMonat, &Eingabefeld::verlassen, this, [this] {
        if (!m_schliesst)
            sicher([this] { JahrMonatExit(); });
    });
    connect(JahrMonat, &Eingabefeld::tasteGedrueckt, this,
            [this](int t) { sicher([=, this] { JahrMonatKeyDown(t); }); });
    connect(Eingabe, &Eingabefeld::tasteGedrueckt, this, [this](int t) { sicher([=, this] { EingabeKeyDown(t); }); });

    // A row selected by the user, by mouse or by arrow keys, is a click of the list.
    const std::pair<QListWidget *, void (TForm1::*)()> listen[] = {
        {AusNamen, &TForm1::AusNamenClick},     {AusWerte, &TForm1::AusWerteClick},
        {EinNamen, &TForm1::EinNamenClick},     {EinWerte, &TForm1::EinWerteClick},
        {KontoNamen, &TForm1::KontoNamenClick}, {KontoWerte, &TForm1::KontoWerteClick},
    };
    for (const auto &[liste, handler] : listen) {
        const auto klick = [this, liste = liste, handler = handler] {
            if (!m_waehltAus && liste->currentRow() >= 0)
                sicher([this, handler] { (this->*handler)(); });
        };
        connect(liste, &QListWidget::itemSelectionChanged, this, klick);
        connect(liste, &QListWidget::clicked, this, klick);
    }
}

void TForm1::sicher(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const Ausnahme &e) {
        Meldungen::fehler(this, e.meldung());
    } catch (const std::exception &e) {
        Meldungen::fehler(this, QString::fromLocal8Bit(e.what()));
    }
}

// --- what the sheet asks of the window --------------------------------------

bool TForm1::AutokorrekturAktiv() const { return Autokorrektur->isChecked(); }
void TForm1::ZeigeHinweis(const QString &text) { Meldungen::hinweis(this, text); }
void TForm1::FokusAufEingabe() { Eingabe->setFocus(Qt::OtherFocusReason); }

// --- program start and end ---------------------------------------------------

void TForm1::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    if (const QScreen *bildschirm = screen())
        move(bildschirm->availableGeometry().center() - rect().center());
    sicher([this] { FormShow(); });
}

void TForm1::closeEvent(QCloseEvent *e)
{
    // Entries not yet saved are not dropped without a question.
    if (!DarfVerwerfen(QStringLiteral("Ende verwirft alle bisherigen Eingaben! Trotzdem beenden?"))) {
        e->ignore();
        return;
    }
    m_schliesst = true;
    e->accept();
}

void TForm1::FormShow()
{
    QCoreApplication::setApplicationName(k_titel);
    m_blatt.Geaendert = false;
    Speichere->setEnabled(false);
    Oeffne->setEnabled(false);
    Drucke->setEnabled(false);
    m_VormonatGespeichert = false;
    m_periode.SetzeStartmonat();
    m_blatt.Zeiger = 1;
    PruefeDatei();
    JahrMonat->setFocus(Qt::OtherFocusReason);
}

void TForm1::SchlussClick() { close(); }

// --- the month workflow --------------------------------------------------------

void TForm1::PruefeDatei()
{
    const bool vorhanden = MonatsdateiVorhanden(m_periode.Stamm);
    Oeffne->setEnabled(vorhanden);
    Neu->setEnabled(!vorhanden);
}

void TForm1::NeuClick()
{
    Speichere->setEnabled(true);
    Drucke->setEnabled(true);
    JahrMonat->setEnabled(false);
    vor->setEnabled(false);
    zuk->setEnabled(false);
    if (!DarfVerwerfen(QStringLiteral("Neu löscht alle Änderungen! Wirklich Neu?")))
        return;
    LeseNamen(m_blatt, m_namensdatei);
    m_datei.leere();
    if (MonatsdateiVorhanden(m_periode.StammVormonat)) {
        LeseVormonat(m_blatt, m_periode.StammVormonat);
        ZeigeAuswahl();
        m_blatt.Berechne();
    } else {
        FrageVormonat();
    }
}

void TForm1::OeffneClick()
{
    if (!DarfVerwerfen(QStringLiteral("Öffnen überschreibt bereits gemachte Eingaben! Trotzdem Öffnen?")))
        return;
    JahrMonat->setEnabled(false);
    vor->setEnabled(false);
    zuk->setEnabled(false);
    Speichere->setEnabled(true);
    Drucke->setEnabled(true);
    LeseNamen(m_blatt, m_namensdatei);
    m_datei.leere();
    LeseMonatsdatei(m_blatt, m_periode.Stamm);
    m_datei.leere();
    if (MonatsdateiVorhanden(m_periode.StammVormonat)) {
        LeseVormonat(m_blatt, m_periode.StammVormonat);
        ZeigeAuswahl();
        m_blatt.Berechne();
    } else {
        // The prompt expects the accounts at zero, as after Neu: what is entered
        // becomes the previous month's balances. The month's file stays as it is.
        for (int k = 1; k <= 6; ++k)
            m_blatt.Werte[40 + k] = Betrag();
        m_blatt.Berechne();
        FrageVormonat();
    }
}

void TForm1::FrageVormonat()
{
    setzeGrund(KontoWerte, Qt::yellow);
    Meldungen::hinweis(
        this, QStringLiteral("Es gibt keine Datei des Vormonats. Gib die Werte des Vormonatsendes im gelb markierten "
                             "Bereich ein und klicke [Speichern]. Anschließend kann sofort die gewünschte Saldoliste "
                             "erstellt werden."));
    Speichern2->show();
    Speichern2->raise();
    m_blatt.Zeiger = Blatt::ErstesKonto;
    ZeigeAuswahl();
}

void TForm1::Speichern2Click()
{
    SchreibeMonatsdatei(m_blatt, m_periode.StammVormonat, Kontobeschriftung::Vormonat);
    Speichern2->hide();
    setzeGrund(KontoWerte, menuFarbe());
    m_VormonatGespeichert = true;
    m_blatt.Geaendert = false;
    NeustartClick();
}

void TForm1::SpeichereClick()
{
    BaueMonatsdatei(m_blatt, Kontobeschriftung::EigenerMonat);
    if (MonatsdateiVorhanden(m_periode.Stamm)
        && Meldungen::frage(this, QStringLiteral("Datei existiert bereits! Trotzdem speichern?"))
               == Meldungen::Antwort::Nein)
        return;
    SpeichereMonatsdatei(m_blatt, m_periode.Stamm);
    m_blatt.Geaendert = false;
    Neu->setEnabled(false);
    Oeffne->setEnabled(true);
    ZeigeAuswahl();
}

bool TForm1::DarfVerwerfen(const QString &frage)
{
    return !m_blatt.Geaendert || Meldungen::frage(this, frage) == Meldungen::Antwort::Ja;
}

void TForm1::NeustartClick()
{
    if (!DarfVerwerfen(QStringLiteral("Neustart löscht alle bisherigen Eingaben! Trotzdem Neustart?")))
        return;
    LeereBlattlisten(m_blatt.listen());
    m_blatt.Geaendert = false;
    Speichere->setEnabled(false);
    Drucke->setEnabled(false);
    if (!m_VormonatGespeichert)
        m_periode.SetzeStartmonat();
    m_VormonatGespeichert = false;
    m_blatt.Zeiger = 1;
    PruefeDatei();
    JahrMonat->setEnabled(true);
    JahrMonat->setFocus(Qt::OtherFocusReason);
    vor->setEnabled(true);
    zuk->setEnabled(true);
    Summe->clear();
    Trend->clear();
    Fehler->clear();
}

void TForm1::DruckeClick()
{
    ErstelleBericht(m_blatt, m_periode.MonatText, m_bericht);
    const QStringList zeilen = m_bericht.alle();
    DruckAusgabe->setPlainText(zeilen.join(u'\n'));
    GibBerichtAus(zeilen, DruckInDatei->isChecked(), m_periode.Stamm, m_drucker);
}

// --- selection and keys -------------------------------------------------------

bool TForm1::BlattGeladen() const
{
    return AusNamen->count() == 20 && EinNamen->count() == 20 && KontoNamen->count() == 6;
}

void TForm1::ZeigeAuswahl()
{
    m_waehltAus = true;
    const auto ende = qScopeGuard([this] { m_waehltAus = false; });
    for (QListWidget *liste : {EinWerte, AusWerte, KontoWerte, EinNamen, AusNamen, KontoNamen})
        liste->clearSelection();
    const int z = m_blatt.Zeiger;
    if (z <= 20) {
        aktuell->setText(QStringLiteral("Ausgabe: ") + m_AusNamen.lies(z - 1));
        AusWerte->setCurrentRow(z - 1);
    } else if (z <= 40) {
        aktuell->setText(QStringLiteral("Einnahme: ") + m_EinNamen.lies(z - 21));
        EinWerte->setCurrentRow(z - 21);
    } else {
        aktuell->setText(QStringLiteral("Konto: ") + m_KontoNamen.lies(z - 41));
        KontoWerte->setCurrentRow(z - 41);
    }
    Eingabe->setFocus(Qt::OtherFocusReason);
}

void TForm1::ListenKlick(QListWidget *liste, int ersterSlot)
{
    m_blatt.Zeiger = liste->currentRow() + ersterSlot;
    ZeigeAuswahl();
}

void TForm1::AusNamenClick() { ListenKlick(AusNamen, 1); }
void TForm1::AusWerteClick() { ListenKlick(AusWerte, 1); }
void TForm1::EinNamenClick() { ListenKlick(EinNamen, Blatt::ErsteEinnahme); }
void TForm1::EinWerteClick() { ListenKlick(EinWerte, Blatt::ErsteEinnahme); }
void TForm1::KontoNamenClick() { ListenKlick(KontoNamen, Blatt::ErstesKonto); }
void TForm1::KontoWerteClick() { ListenKlick(KontoWerte, Blatt::ErstesKonto); }

void TForm1::EingabeKeyDown(int taste)
{
    // Without a sheet there is nothing to book into; the key only types.
    if (!BlattGeladen())
        return;
    switch (VirtuelleTaste(taste)) {
    case 13:
        if (!m_blatt.BucheEingabe(Eingabe->text()))
            return;
        Eingabe->clear();
        break;
    case 40:
        m_blatt.ZeigerAbwaerts();
        Eingabe->clear();
        break;
    case 38:
        m_blatt.ZeigerAufwaerts();
        Eingabe->clear();
        break;
    case 46:
        m_blatt.LoescheWert();
        Eingabe->clear();
        break;
    default:
        break;
    }
    ZeigeAuswahl();
}

void TForm1::JahrMonatKeyDown(int taste)
{
    if (VirtuelleTaste(taste) == 13)
        UebernimmMonat();
}

void TForm1::JahrMonatExit() { UebernimmMonat(); }

void TForm1::UebernimmMonat()
{
    const auto wert = PruefeJahrMonat(JahrMonat->text());
    if (!wert) {
        MonatHinweis();
        return;
    }
    m_periode.Uebernimm(*wert);
    m_periode.SetzeMonat();
    PruefeDatei();
    JahrMonat->selectAll();
}

void TForm1::MonatHinweis()
{
    Meldungen::hinweis(this, QStringLiteral("Gib 6stellig Jahr und Monat an, z.B. so: 200410"));
    JahrMonat->setFocus(Qt::OtherFocusReason);
    JahrMonat->selectAll();
}

void TForm1::JahrMonatChange()
{
    Oeffne->setEnabled(false);
    Neu->setEnabled(false);
}

void TForm1::JahrMonatClick() { JahrMonat->selectAll(); }

void TForm1::zukClick()
{
    m_periode.SchrittZurueck();
    MonatGewechselt();
}

void TForm1::vorClick()
{
    m_periode.SchrittVor();
    MonatGewechselt();
}

void TForm1::MonatGewechselt()
{
    m_periode.SetzeMonat();
    PruefeDatei();
    JahrMonat->selectAll();
}

void TForm1::AutokorrekturMouseUp() { m_blatt.Berechne(); }

void TForm1::eMailClick() { QDesktopServices::openUrl(QUrl(QStringLiteral(BLB_WEBADRESSE))); }
