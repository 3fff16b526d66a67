#include "ui/blattanzeige.h"

#include "buch/monatsbuch.h"
#include "storage/namensdatei.h"
#include "ui/korrekturmarke.h"
#include "ui/unit1_ui.h"

#include <QListWidget>
#include <array>

Blattanzeige::Blattanzeige(const Ui::Form1 &ui)
    : m_AusNamen(ui.AusNamen)
    , m_AusWerte(ui.AusWerte)
    , m_EinNamen(ui.EinNamen)
    , m_EinWerte(ui.EinWerte)
    , m_KontoNamen(ui.KontoNamen)
    , m_KontoWerte(ui.KontoWerte)
    , m_summe_a(ui.summe_a, QStringLiteral("Summe der Ausgaben"))
    , m_summe_e(ui.summe_e, QStringLiteral("Summe der Einnahmen"))
    , m_Trend(ui.Trend)
    , m_Summe(ui.Summe)
    , m_Fehler(ui.Fehler)
    , m_kontowerte(ui.KontoWerte)
{}

void Blattanzeige::beschreibeFuer(const Monatsbuch &buch, Korrekturmarke &korrektur)
{
    // Screen readers hear each account's amount with its name.
    const auto kontoname = [&buch](int zeile) -> std::optional<QString> {
        if (zeile >= buch.blatt().zeilen(Blattliste::KontoNamen).size())
            return std::nullopt;
        return buch.blatt().name(Blatt::kontoSlot(zeile + 1));
    };
    m_KontoWerte.setzeBeschreibung(m_kontowerte, kontoname);
    m_KontoNamen.setzeBeschreibung(m_kontowerte, kontoname);
    m_AusWerte.setzeNachSchreiben([&korrektur](QListWidgetItem *zeile, int k) { korrektur.faerbe(zeile, k); });
    // A names file that is missing or cannot be read: each row that reads
    // "IniFile feh" says where the program looked and what to do, as its
    // tooltip and to screen readers; no box interrupts the start. The rows
    // are made afresh at every Neu and Öffnen: a row of a name read has none.
    const auto erklaere = [&buch](QListWidgetItem *zeile, int) {
        if (zeile->text() != FitteName(QString::fromLatin1(NamensVorgabe)))
            return;
        const QString hinweis = NamensdateiHinweis(buch.namensdatei());
        if (hinweis.isEmpty())
            return; // the file is there, only this key is missing
        zeile->setToolTip(hinweis);
        zeile->setData(Qt::AccessibleDescriptionRole, hinweis);
    };
    for (ListBoxListe *namen : {&m_AusNamen, &m_EinNamen, &m_KontoNamen})
        namen->setzeNachSchreiben(erklaere);
}

void Blattanzeige::listeGekuerzt(Blattliste liste, int anzahl)
{
    ListBoxListe &l = this->liste(liste);
    const QStringList rest = l.alle().mid(0, anzahl);
    l.leere();
    for (const QString &t : rest)
        l.haengeAn(t);
}

void Blattanzeige::beschriftungGeaendert(Beschriftung beschriftung, const QString &text)
{
    const std::array<LabelText *, 3> texte{&m_Trend, &m_Summe, &m_Fehler};
    texte.at(size_t(beschriftung))->setzeText(text);
}

ListBoxListe &Blattanzeige::liste(Blattliste liste)
{
    const std::array<ListBoxListe *, 8> listen{&m_AusNamen,   &m_AusWerte,   &m_EinNamen, &m_EinWerte,
                                               &m_KontoNamen, &m_KontoWerte, &m_summe_a,  &m_summe_e};
    return *listen.at(size_t(liste));
}
