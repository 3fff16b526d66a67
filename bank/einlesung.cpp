/*
 * Takes bank entries into one month: every entry becomes a row with a target and flags, and texts
 * for display are built from the result. BeginneEinlesung gathers entries, rules, known entries
 * and learned evidence; the constructor marks what was taken before and then calls ordneNeu.
 * Changes that can alter an assignment run through ordneNeu again, which works in a fixed order
 * because each step reads what the one before has left in the rows or in m_gemerkt. The reason for
 * a row is not stored: grund derives it on demand, and booking, journal rows, sums and counts all
 * rest on it.
 */
#include "einlesung.h"

#include "bank/regeldatei.h"
#include "bank/umsatzdatei.h"
#include "ledger/blatt.h"

#include <QFileInfo>
#include <QSet>

namespace {
// An entry that names no currency counts as euro, and "eur" is accepted like "EUR".
bool inEuro(const Umsatz &u) { return u.waehrung.isEmpty() || u.waehrung.compare(u"EUR", Qt::CaseInsensitive) == 0; }

// An entry without a valid date lies in no month.
bool imMonat(const QDate &d, JahrMonatWert m) { return d.isValid() && d.year() == m.jahr && d.month() == m.monat; }

// The account a rule marks as the household's own account n: the first rule
// on the IBAN that names K<n> and matches the statement's account, whatever
// broader rules stand before it (they are about entries, not accounts).
int eigenesKontoNach(const QString &iban, const Umsatzregeln &regeln)
{
    // 0 stands for "no own account"; real numbers begin at 1, so callers test for a value above 0.
    if (iban.isEmpty())
        return 0;
    const Umsatzregeln konten = regeln.auswahl(
        [](const Umsatzregel &r) { return r.feld == Regelfeld::Iban && r.ziel.art == Umsatzziel::Konto; });
    // The probe carries the statement's own account in the counterpart's field, because that is
    // the field a rule on the IBAN is matched against. The account is thus found by the same
    // matching that assigns entries.
    Umsatz probe;
    probe.gegenIban = iban;
    const Umsatzregel *r = konten.ordne(probe);
    return r ? r->ziel.nummer : 0;
}

// Rules are held as one line each, and ordneNeu joins them with line breaks before parsing. A text
// with a break inside would fall apart into two lines there.
bool umbruch(const QString &text) { return text.contains(u'\n') || text.contains(u'\r'); }
} // namespace

Einlesung::Einlesung(const Kontoauszug &auszug, const Umsatzregeln &regeln, JahrMonatWert monat,
                     const Bekannte &bekannt, const Kontostandtage &genommen, const Buchungstage &letzteBuchung,
                     Lerner lerner)
    : m_regeln(regeln)
    , m_lerner(std::move(lerner))
    , m_monat(monat)
{
    // Whatever targets are chosen, no category's sum can leave the range of
    // an amount when all of them together stay within it.
    ExakteSumme alle;
    // Subtracting negative amounts and adding the others sums the magnitudes: -30 and +20 give 50,
    // not -10. Amounts of opposite sign therefore cannot hide a total that is too large once they
    // are split over categories.
    for (const Umsatz &u : auszug.umsaetze)
        u.betrag < Betrag() ? alle.minus(u.betrag) : alle.plus(u.betrag);
    // Only the range check matters here, so the result is dropped. The range error is turned into
    // one whose text the user can read.
    try {
        (void)alle.ergebnis();
    } catch (const BereichsFehler &) {
        throw Umsatzfehler(QStringLiteral("Die Umsätze sind zusammen zu groß für einen Monat"));
    }

    // Pending entries have no key: they are never kept, and when one arrives
    // booked it is new. They take no part in the numbering either.
    QList<Umsatz> gebucht;
    for (const Umsatz &u : auszug.umsaetze)
        if (!u.vorgemerkt)
            gebucht.append(u);
    // Both lists run parallel to `gebucht`, not to the rows: the k-th key belongs to the k-th
    // entry that is not pending.
    const QStringList schluessel = Umsatzschluessel(gebucht);
    const QStringList frueher = FruehereUmsatzschluessel(gebucht);

    // A copy, because the entries of this file are added to it below; the caller's record stays as
    // it was.
    Bekannte gesehen = bekannt;
    m_zeilen.reserve(auszug.umsaetze.size());
    // Advances only on booked entries. With the order booked, pending, booked, rows 0 and 2 take
    // keys 0 and 1, and row 1 keeps an empty key.
    qsizetype k = 0;
    for (const Umsatz &u : auszug.umsaetze) {
        Einlesezeile z;
        z.umsatz = u;
        if (!u.vorgemerkt) {
            z.schluessel = schluessel.at(k);
            QStringList formen{z.schluessel};
            if (frueher.at(k) != z.schluessel)
                formen.append(frueher.at(k)); // as a journal written before may hold it
            ++k;
            // The same entry in a second statement of the file counts once.
            const QString referenz = Referenztext(u);
            // The check must come before nimm below. The other way round, each entry would find
            // itself and count as read before.
            const Bekannte::Befund befund = gesehen.pruefe(formen, referenz, u.auszug);
            z.bekannt = befund == Bekannte::Befund::Bekannt;
            z.vielleicht = befund == Bekannte::Befund::Vielleicht;
            gesehen.nimm(z.schluessel, referenz, u.auszug);
        }
        m_zeilen.append(std::move(z));
    }
    m_salden = auszug.salden;
    m_genommen = genommen;
    m_letzteBuchung = letzteBuchung;
    // Must stay last: it assigns the rows and offers the balances, so it reads the rows, m_salden,
    // m_genommen and m_letzteBuchung set above.
    ordneNeu();
}

// A rule ticked in the preview goes before the rules of the file, just as it does when entries are
// assigned. The file's rules are asked only where no ticked one names the account.
int Einlesung::eigenesKonto(const QString &iban) const
{
    const int gemerkt = eigenesKontoNach(iban, m_gemerkt);
    return gemerkt > 0 ? gemerkt : eigenesKontoNach(iban, m_regeln);
}

void Einlesung::bieteKontostaendeAn()
{
    // The list is built anew each time, since a changed or ticked rule can make an account the
    // household's own or take that away.
    m_kontostaende.clear();
    for (const Kontostand &s : std::as_const(m_salden)) {
        const int konto = eigenesKonto(s.konto);
        // A balance in another currency is no amount of the sheet.
        const bool euro = s.waehrung.isEmpty() || s.waehrung.compare(u"EUR", Qt::CaseInsensitive) == 0;
        // The range check also guards the index konto - 1 into m_genommen below.
        if (konto < 1 || konto > Blatt::AnzahlKonten || !imMonat(s.datum, m_monat) || !euro)
            continue;
        const QDate &vorher = m_genommen.at(size_t(konto - 1));
        // An account without entries yields an invalid date, which the test below treats as no
        // limit.
        const QDate gebucht = m_letzteBuchung.value(Schluesselkonto(s.konto));
        // A balance must be later than the one taken before, but may fall on the day of the latest
        // entry. With a balance taken on the 10th and the latest entry on the 15th, one of the
        // 14th is offered without being proposed, and one of the 15th is proposed.
        const Kontoangebot angebot{konto, s.datum, s.betrag,
                                   (!vorher.isValid() || s.datum > vorher)
                                       && (!gebucht.isValid() || s.datum >= gebucht)};
        // Each account gets one offer at most. A later date replaces an earlier one, and of two
        // balances of the same day the one further on in the file stays.
        auto gleich = std::find_if(m_kontostaende.begin(), m_kontostaende.end(),
                                   [&](const Kontoangebot &a) { return a.konto == konto; });
        if (gleich == m_kontostaende.end())
            m_kontostaende.append(angebot);
        else if (s.datum >= gleich->datum)
            *gleich = angebot;
    }
    // Accounts are unique in the list by now, so the order is fully determined.
    std::sort(m_kontostaende.begin(), m_kontostaende.end(),
              [](const Kontoangebot &a, const Kontoangebot &b) { return a.konto < b.konto; });
}

void Einlesung::ordneNeu(qsizetype neu)
{
    // The offers are settled first, because this can drop a tick or change a rule, and merkregeln
    // below returns only rules that are still offered and ticked.
    pruefeMerkregeln(neu);
    QString zeilen;
    for (const Merkregel &r : merkregeln())
        zeilen += Regelzeile(r.feld, r.vergleich, r.text, r.ziel) + u'\n';
    // The ticked rules are written out as lines and parsed, so that they match through the same
    // class as the rules of the file. Both ordneAlle and bieteKontostaendeAn read m_gemerkt, so it
    // has to be ready before they run.
    m_gemerkt = Umsatzregeln::ausText(zeilen);
    ordneAlle();
    bieteKontostaendeAn();
}

void Einlesung::ordneAlle()
{
    // What was chosen by hand here counts as much as what was booked before.
    std::optional<Lerner> mitHand;
    for (const Einlesezeile &z : std::as_const(m_zeilen))
        if (z.vonHand && z.ziel) {
            // The learner is copied only once there is a choice by hand to add. m_lerner itself
            // never learns from the preview, so a choice that is changed or withdrawn leaves no
            // trace in the next run.
            if (!mitHand)
                mitHand = m_lerner;
            mitHand->lerne(BelegAus(z.umsatz, *z.ziel));
        }
    const Lerner &lerner = mitHand ? *mitHand : m_lerner;
    for (Einlesezeile &z : m_zeilen) {
        // A row set by hand keeps its target, and also keeps having none when it was unassigned by
        // hand.
        if (z.vonHand)
            continue;
        const Umsatzregel *gemerkt = m_gemerkt.ordne(z.umsatz);
        const Umsatzregel *r = gemerkt ? gemerkt : m_regeln.ordne(z.umsatz);
        // A ticked rule has no line in the file yet. It gets 0, which Grundtext words as "Regel
        // (neu)".
        z.regelzeile = r && !gemerkt ? r->zeile : 0;
        // Emptied where a rule decides, so that no proposal from an earlier run lingers in the
        // row. Otherwise it is kept even without a target, since it may still hold a guess for
        // vermutung.
        z.lernen = r ? Lernvorschlag{} : lerner.schlageVor(z.umsatz);
        z.ziel = r ? std::optional(r->ziel) : z.lernen.ziel;
        z.gelernt = !r && z.ziel;
    }
}

void Einlesung::wendeAn(const Umsatzregeln &regeln)
{
    // Choices by hand survive the new rules. An offered IBAN rule is withdrawn, along with its
    // tick, once the new rules themselves mark that account with the same number.
    m_regeln = regeln;
    ordneNeu();
}

void Einlesung::setzeZiel(qsizetype i, std::optional<Umsatzziel> ziel)
{
    Einlesezeile &z = m_zeilen[i];
    z.ziel = ziel;
    // Set even when `ziel` is empty: the row then stays unassigned, whatever rules or learning
    // say. For an entry that was perhaps read before, this flag is also what lets it be booked.
    z.vonHand = true;
    z.gelernt = false;
    z.regelzeile = 0;
    // Passing i has the offered rule built afresh, which discards a text edited for the previous
    // target. A tick stays as long as some rule is still offered.
    ordneNeu(i);
}

std::optional<Umsatzziel> Einlesung::vermutung(qsizetype i) const
{
    const Einlesezeile &z = m_zeilen.at(i);
    // ordneAlle skips rows set by hand, so their `lernen` may date from before the choice. The
    // test on vonHand keeps such an old guess from being shown.
    return grund(i) == Umsatzgrund::NichtZugeordnet && !z.vonHand ? z.lernen.vermutung : std::nullopt;
}

bool Einlesung::kannRegelMerken(qsizetype i) const { return m_zeilen.at(i).merkregel.has_value(); }

void Einlesung::setzeRegelMerken(qsizetype i, bool merken)
{
    const bool vorher = m_zeilen.at(i).regelMerken;
    // A tick without an offered rule is dropped silently, so a caller who needs to know must ask
    // kannRegelMerken or read the row.
    m_zeilen[i].regelMerken = merken && kannRegelMerken(i);
    if (m_zeilen.at(i).regelMerken != vorher)
        ordneNeu();
}

bool Einlesung::setzeMerkregeltext(qsizetype i, const QString &text)
{
    Einlesezeile &z = m_zeilen[i];
    const QString t = text.trimmed();
    if (!z.merkregel || t.isEmpty() || umbruch(t))
        return false;
    z.merkregel->text = t;
    // A rule that is not ticked assigns nothing, so its new text needs no fresh run.
    // pruefeMerkregeln keeps the text through later runs until the rule's field changes or the
    // target is chosen again.
    if (z.regelMerken)
        ordneNeu();
    return true;
}

void Einlesung::pruefeMerkregeln(qsizetype neu)
{
    for (qsizetype i = 0; i < m_zeilen.size(); ++i) {
        // merkvorschlag reads the targets and hand flags of other rows but not their offered
        // rules, so changing the offers inside this loop cannot affect the rows that follow.
        std::optional<Merkregel> vorschlag = merkvorschlag(i);
        Einlesezeile &z = m_zeilen[i];
        if (!vorschlag) {
            z.merkregel.reset();
            // The tick goes with the offer; otherwise it would come back by itself if a rule were
            // offered again later.
            z.regelMerken = false;
        } else if (z.merkregel && i != neu && z.merkregel->feld == vorschlag->feld) {
            // The same field means the same kind of rule, so a text the user may have edited is
            // left alone.
            z.merkregel->ziel = vorschlag->ziel;
        } else {
            // Reached for a first offer, a fresh choice or a changed field. The field can move
            // from the name to a word of the purpose, for instance, when a choice in another row
            // shows that the counterpart leads to several targets.
            z.merkregel = std::move(vorschlag);
        }
    }
}

namespace {
// Words of a purpose that tell nothing of where the money went.
bool nichtssagend(const QString &wort)
{
    // Built once, on first use. The comparison is exact and the list is in lower case, so a word
    // passed in capitals is not found.
    static const QSet<QString> woerter{
        QStringLiteral("und"),         QStringLiteral("der"),         QStringLiteral("die"),
        QStringLiteral("das"),         QStringLiteral("den"),         QStringLiteral("dem"),
        QStringLiteral("ihr"),         QStringLiteral("ihre"),        QStringLiteral("ihren"),
        QStringLiteral("bei"),         QStringLiteral("für"),         QStringLiteral("fuer"),
        QStringLiteral("von"),         QStringLiteral("vom"),         QStringLiteral("zum"),
        QStringLiteral("zur"),         QStringLiteral("mit"),         QStringLiteral("auf"),
        QStringLiteral("aus"),         QStringLiteral("nach"),        QStringLiteral("sepa"),
        QStringLiteral("lastschrift"), QStringLiteral("überweisung"), QStringLiteral("ueberweisung"),
        QStringLiteral("einkauf"),     QStringLiteral("bestellung"),  QStringLiteral("zahlung"),
        QStringLiteral("kauf"),        QStringLiteral("danke"),       QStringLiteral("kunde"),
        QStringLiteral("kundennr"),    QStringLiteral("rechnung"),    QStringLiteral("referenz"),
        QStringLiteral("eref"),        QStringLiteral("mref"),        QStringLiteral("cred"),
        QStringLiteral("svwz"),        QStringLiteral("abwa"),        QStringLiteral("notprovided"),
        QStringLiteral("end"),         QStringLiteral("the"),
    };
    return wort.size() < 3 || woerter.contains(wort);
}

// The word of u's purpose a rule can go by for `ziel`: not in the
// counterpart's name (which leads elsewhere as well), not one that alone
// would lead to another target; one that has decided for `ziel` first,
// else the longest, the first of equal ones. Empty where none is left.
QString merkwort(const Umsatz &u, const Lerner &lerner, Umsatzziel ziel)
{
    const QStringList name = Lerner::woerter(u.gegenseite);
    QString bestes;
    qsizetype rang = -1;
    for (const QString &w : Lerner::woerter(u.zweck)) {
        if (nichtssagend(w) || name.contains(w))
            continue;
        // Everything but the purpose stays as in the entry, so learning judges this one word
        // together with the same counterpart.
        Umsatz probe = u;
        probe.zweck = w;
        const Lernvorschlag p = lerner.schlageVor(probe);
        if (p.ziel && *p.ziel != ziel)
            continue; // the word alone already leads elsewhere
        const bool entschied = p.ausZweck && p.ziel;
        // The 1000 puts any word that has decided before above one that has not, and length ranks
        // within each group. A deciding "miete" scores 1005 and beats an undecided "versicherung"
        // with 12.
        const qsizetype r = (entschied ? 1000 : 0) + w.size();
        if (r > rang) {
            bestes = w;
            rang = r;
        }
    }
    return bestes;
}
} // namespace

std::optional<Merkregel> Einlesung::merkvorschlag(qsizetype i) const
{
    const Einlesezeile &z = m_zeilen.at(i);
    // A row unassigned by hand has no target that a rule could name.
    if (!z.vonHand || !z.ziel)
        return std::nullopt;
    const Umsatzziel ziel = *z.ziel;
    if (ziel.art == Umsatzziel::Konto) {
        if (ziel.nummer < 1 || ziel.nummer > Blatt::AnzahlKonten)
            return std::nullopt; // a rule names the account
        // The counterpart's IBAN marks it as the own account: its transfers
        // go there, and a statement of it offers its balance.
        const QString iban = Schluesselkonto(z.umsatz.gegenIban);
        // Only the rules of the file are asked here, not m_gemerkt: a ticked rule would otherwise
        // withdraw its own offer on the next run. Without a usable IBAN the transfer falls through
        // and is treated like any other target below.
        if (!iban.isEmpty() && !umbruch(iban))
            return eigenesKontoNach(iban, m_regeln) == ziel.nummer
                       ? std::nullopt
                       : std::optional(Merkregel{Regelfeld::Iban, Regelvergleich::Ist, iban, ziel});
    }
    // What learning says without this choice: the journals and the other
    // targets chosen here.
    Lerner ohne = m_lerner;
    // Row i is left out because its own choice would count as evidence for itself, and the offer
    // could vanish as soon as the target was chosen. The work is done on a copy, so m_lerner stays
    // unchanged.
    for (qsizetype j = 0; j < m_zeilen.size(); ++j)
        if (j != i && m_zeilen.at(j).vonHand && m_zeilen.at(j).ziel)
            ohne.lerne(BelegAus(m_zeilen.at(j).umsatz, *m_zeilen.at(j).ziel));
    const Lernvorschlag v = ohne.schlageVor(z.umsatz);
    // `v.ziel` may be empty, which is unequal to every target, so a mere guess does not withdraw
    // the offer.
    if (v.ziel == ziel)
        return std::nullopt; // learning decides it already
    using G = Lernvorschlag::Grundlage;
    // Only evidence tied to the counterpart itself counts here. A match through single words of a
    // name does not show that this counterpart has led elsewhere.
    const bool bekannt = v.grundlage == G::Mandat || v.grundlage == G::Iban || v.grundlage == G::Name;
    const auto anders = [&](const std::optional<Umsatzziel> &x) { return x && *x != ziel; };
    // One sign of another target is enough. If earlier entries of this IBAN suggest one category
    // and the user now picks another, the rule must go by the purpose; if all evidence leans to
    // the chosen target but does not decide it, the name will do.
    if (bekannt && (v.andere > 0 || v.ausZweck || anders(v.ziel) || anders(v.vermutung))) {
        // The counterpart has led to several targets: a rule on its name
        // would send them all to this one.
        const QString wort = merkwort(z.umsatz, ohne, ziel);
        // No rule is offered rather than one on the name, which would pull in the counterpart's
        // other entries.
        if (wort.isEmpty())
            return std::nullopt;
        return Merkregel{Regelfeld::Zweck, Regelvergleich::Enthaelt, wort, ziel};
    }
    // A rule is one line: a name with a line break cannot be one.
    const QString name = z.umsatz.gegenseite.trimmed();
    if (!name.isEmpty() && !umbruch(name))
        return Merkregel{Regelfeld::Gegenseite, Regelvergleich::Ist, name, ziel};
    // Without a counterpart (a fee, a cash withdrawal): a word of the
    // purpose, else the posting text.
    const QString wort = merkwort(z.umsatz, ohne, ziel);
    if (!wort.isEmpty())
        return Merkregel{Regelfeld::Zweck, Regelvergleich::Enthaelt, wort, ziel};
    const QString buchungstext = z.umsatz.buchungstext.trimmed();
    if (!buchungstext.isEmpty() && !umbruch(buchungstext))
        return Merkregel{Regelfeld::Buchungstext, Regelvergleich::Ist, buchungstext, ziel};
    return std::nullopt;
}

Umsatzgrund Einlesung::grund(qsizetype i) const
{
    // The order of the tests is the order of precedence: the first obstacle is reported, and the
    // target counts only when none applies. A row in another currency keeps that reason even if a
    // rule has given it a target.
    const Einlesezeile &z = m_zeilen.at(i);
    if (z.umsatz.vorgemerkt)
        return Umsatzgrund::Vorgemerkt;
    if (z.bekannt)
        return Umsatzgrund::BereitsEingelesen;
    // A choice by hand overrides only this doubt. It does not override an entry known for certain,
    // a foreign currency or a date in another month.
    if (z.vielleicht && !z.vonHand)
        return Umsatzgrund::Vielleicht;
    if (!inEuro(z.umsatz))
        return Umsatzgrund::AndereWaehrung;
    if (!imMonat(z.umsatz.buchungstag, m_monat))
        return Umsatzgrund::AndererMonat;
    // Past this point a target is present. Callers rely on it: the reasons Regel, VonHand and
    // Gelernt mean that `ziel` may be dereferenced.
    if (!z.ziel)
        return Umsatzgrund::NichtZugeordnet;
    if (z.vonHand)
        return Umsatzgrund::VonHand;
    return z.gelernt ? Umsatzgrund::Gelernt : Umsatzgrund::Regel;
}

QString Einlesung::grundText(qsizetype i) const { return Grundtext(grund(i), m_zeilen.at(i).regelzeile); }

bool Einlesung::bucht(qsizetype i) const
{
    const Umsatzgrund g = grund(i);
    if (g != Umsatzgrund::Regel && g != Umsatzgrund::VonHand && g != Umsatzgrund::Gelernt)
        return false;
    // Transfers between own accounts and ignored entries have a target and a valid reason, yet
    // touch no category.
    const Umsatzziel::Art art = m_zeilen.at(i).ziel->art;
    return art == Umsatzziel::Ausgabe || art == Umsatzziel::Einnahme;
}

bool Einlesung::wirdVermerkt(qsizetype i) const
{
    const Umsatzgrund g = grund(i);
    // Wider than bucht: entries without a target, perhaps read before or in another currency are
    // recorded too, though they add to no sum.
    return g != Umsatzgrund::Vorgemerkt && g != Umsatzgrund::BereitsEingelesen && g != Umsatzgrund::AndererMonat;
}

Kategoriesummen Einlesung::summen() const
{
    // No running sum can leave the range of an amount, because the constructor has checked the
    // total of all magnitudes.
    Kategoriesummen s{};
    for (qsizetype i = 0; i < m_zeilen.size(); ++i) {
        if (!bucht(i))
            continue;
        const Einlesezeile &z = m_zeilen.at(i);
        // Money out is negative, so subtracting it raises the expense: -30 gives 30, and a refund
        // of +10 brings it down to 20. Income is added as it stands.
        if (z.ziel->art == Umsatzziel::Ausgabe)
            s.at(size_t(Blatt::kategorieVonSlot(Blatt::ausgabeSlot(z.ziel->nummer)))) -= z.umsatz.betrag;
        else
            s.at(size_t(Blatt::kategorieVonSlot(Blatt::einnahmeSlot(z.ziel->nummer)))) += z.umsatz.betrag;
    }
    return s;
}

QList<Journalzeile> Einlesung::journalzeilen(const QStringList &kategorien) const
{
    QList<Journalzeile> aus;
    for (qsizetype i = 0; i < m_zeilen.size(); ++i)
        if (wirdVermerkt(i)) {
            const Umsatzgrund g = grund(i);
            // Unlike bucht, this includes transfers and ignored entries. For the other reasons the
            // row's text may still name a category, but its target field stays empty, so the entry
            // is not recorded as assigned.
            const bool genommen = g == Umsatzgrund::Regel || g == Umsatzgrund::VonHand || g == Umsatzgrund::Gelernt;
            aus.append({m_zeilen.at(i).umsatz, Zuordnungstext(m_zeilen.at(i).ziel, kategorien), grundText(i),
                        m_zeilen.at(i).schluessel, genommen ? m_zeilen.at(i).ziel : std::nullopt});
        }
    return aus;
}

QList<Merkregel> Einlesung::merkregeln() const
{
    QList<Merkregel> aus;
    // The order of the rows is also the order of precedence among the ticked rules, since ordneNeu
    // parses them in this order and the first match assigns.
    for (const Einlesezeile &z : m_zeilen)
        if (z.regelMerken && z.merkregel)
            aus.append(*z.merkregel);
    return aus;
}

QList<Umsatz> Einlesung::umsaetze() const
{
    QList<Umsatz> aus;
    aus.reserve(m_zeilen.size());
    for (const Einlesezeile &z : m_zeilen)
        aus.append(z.umsatz);
    return aus;
}

QString Zuordnungstext(const std::optional<Umsatzziel> &ziel, const QStringList &kategorien)
{
    if (!ziel)
        return QStringLiteral("nicht zugeordnet");
    switch (ziel->art) {
    case Umsatzziel::Ausgabe:
        // value() returns an empty string for an index outside the list, so a short or empty list
        // of names is no error here.
        return kategorien.value(Blatt::kategorieVonSlot(Blatt::ausgabeSlot(ziel->nummer)));
    case Umsatzziel::Einnahme:
        return kategorien.value(Blatt::kategorieVonSlot(Blatt::einnahmeSlot(ziel->nummer)));
    case Umsatzziel::Konto:
        return QStringLiteral("Umbuchung");
    case Umsatzziel::Ignorieren:
        break;
    }
    return QStringLiteral("ignorieren");
}

namespace {
// The name of category k (1..20) of a side, its blanks trimmed.
QString kategoriename(const QStringList &kategorien, bool ausgabe, int k)
{
    const int slot = ausgabe ? Blatt::ausgabeSlot(k) : Blatt::einnahmeSlot(k);
    // The same lookup as in Zuordnungstext, but trimmed, so that names differing only in outer
    // blanks count as equal.
    return kategorien.value(Blatt::kategorieVonSlot(slot)).trimmed();
}

bool gleicherName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

QString Zielanzeige(const std::optional<Umsatzziel> &ziel, const QStringList &kategorien)
{
    // Only categories can be mistaken for something else; the fixed words need no addition.
    if (!ziel || (ziel->art != Umsatzziel::Ausgabe && ziel->art != Umsatzziel::Einnahme))
        return Zuordnungstext(ziel, kategorien);
    const bool ausgabe = ziel->art == Umsatzziel::Ausgabe;
    const QString seite = ausgabe ? QStringLiteral("Ausgabe") : QStringLiteral("Einnahme");
    const QString name = kategoriename(kategorien, ausgabe, ziel->nummer);
    if (name.isEmpty())
        return seite + u' ' + QString::number(ziel->nummer);
    // The category itself is among those counted, so 1 is the normal case and only 2 or more means
    // a duplicate.
    int eigene = 0;
    bool andere = false;
    for (int k = 1; k <= Blatt::AnzahlAusgaben; ++k)
        eigene += gleicherName(kategoriename(kategorien, ausgabe, k), name);
    // Walks the opposite side, hence the negated `ausgabe`.
    for (int k = 1; k <= Blatt::AnzahlEinnahmen; ++k)
        andere = andere || gleicherName(kategoriename(kategorien, !ausgabe, k), name);
    // Tested first because side and number together also settle a clash with the other side. If
    // expenses 19 and 20 are both "sonstige", the second reads "sonstige (Ausgabe 20)".
    if (eigene > 1)
        return QStringLiteral("%1 (%2 %3)").arg(name, seite).arg(ziel->nummer);
    // The fixed words are fetched from Zuordnungstext, so they cannot drift apart from what it
    // shows. The account number 0 and the empty list are never looked at for these three. An
    // income category called "umbuchung" reads "umbuchung (Einnahme)".
    const bool fest = gleicherName(name, Zuordnungstext(Umsatzziel{Umsatzziel::Konto, 0}, {}))
                      || gleicherName(name, Zuordnungstext(Umsatzziel{Umsatzziel::Ignorieren, 0}, {}))
                      || gleicherName(name, Zuordnungstext(std::nullopt, {}));
    return andere || fest ? QStringLiteral("%1 (%2)").arg(name, seite) : name;
}

QString Lernbegruendung(const Lernvorschlag &v, const QStringList &kategorien)
{
    using G = Lernvorschlag::Grundlage;
    const auto umsaetze = [](int n) {
        return n == 1 ? QStringLiteral("1 früherer Umsatz") : QStringLiteral("%1 frühere Umsätze").arg(n);
    };
    const auto gingen = [](int n) { return n == 1 ? QStringLiteral("ging") : QStringLiteral("gingen"); };
    QString schluessel;
    // Picks only the phrase for what the evidence rests on; the sentence around it is chosen
    // below. The two cases that need no count of earlier entries return at once.
    switch (v.grundlage) {
    case G::Keine:
        return {};
    case G::EigenesKonto:
        return v.ziel ? QStringLiteral("gelernt: IBAN eines eigenen Kontos") : QString();
    case G::Mandat:
        schluessel = QStringLiteral("dieser Gläubiger-ID");
        break;
    case G::Iban:
        schluessel = QStringLiteral("dieser IBAN");
        break;
    case G::Name:
        schluessel = QStringLiteral("dieses Namens");
        break;
    case G::Woerter:
        schluessel = v.wort.isEmpty() ? QStringLiteral("mit Wörtern dieses Namens")
                                      : QStringLiteral("mit dem Wort '%1' im Namen").arg(v.wort);
        break;
    }
    // Several flags may be set together, so the order decides: a refund first, then a changed
    // habit, then a word of the purpose, and the plain count last.
    if (v.ziel && v.erstattung)
        return QStringLiteral("gelernt: Erstattung, %1 %2 an %3 (Zahlungen an diese Gegenseite)")
            .arg(umsaetze(v.belege), gingen(v.belege), Zielanzeige(v.ziel, kategorien));
    if (v.ziel && v.zuletzt)
        return QStringLiteral("gelernt: die letzten %1 Umsätze %2 gingen an %3 (%4 davor anderswohin)")
            .arg(QString::number(v.belege), schluessel, Zielanzeige(v.ziel, kategorien), QString::number(v.andere));
    if (v.ziel && v.ausZweck)
        return QStringLiteral("gelernt: das Wort '%1' im Verwendungszweck entschied für %2 (%3 %4)")
            .arg(v.wort, Zielanzeige(v.ziel, kategorien), umsaetze(v.belege), schluessel);
    if (v.ziel)
        return QStringLiteral("gelernt: %1 %2 %3 an %4")
            .arg(umsaetze(v.belege), schluessel, gingen(v.belege), Zielanzeige(v.ziel, kategorien));
    // Without a target and without a guess there is nothing to explain, even if some evidence was
    // found.
    if (!v.vermutung)
        return {};
    // The bracket stays open so that the count of entries that went elsewhere can still go inside;
    // the return below closes it.
    QString text = QStringLiteral("Vorschlag: %1 (%2 %3 %4 dorthin")
                       .arg(Zielanzeige(v.vermutung, kategorien), umsaetze(v.belege), schluessel, gingen(v.belege));
    if (v.andere > 0)
        text += QStringLiteral(", %1 anderswohin").arg(v.andere);
    return text + u')';
}

QString Grundtext(Umsatzgrund grund, int regelzeile)
{
    // Without a default branch, a compiler that checks switches over enums can point out a reason
    // added later. NichtZugeordnet leaves the switch for the final return.
    switch (grund) {
    case Umsatzgrund::Regel:
        return regelzeile > 0 ? QStringLiteral("Regel %1").arg(regelzeile) : QStringLiteral("Regel (neu)");
    case Umsatzgrund::VonHand:
        return QStringLiteral("von Hand");
    case Umsatzgrund::Gelernt:
        return QStringLiteral("gelernt");
    case Umsatzgrund::BereitsEingelesen:
        return QStringLiteral("bereits eingelesen");
    case Umsatzgrund::Vielleicht:
        return QStringLiteral("vielleicht bereits eingelesen");
    case Umsatzgrund::Vorgemerkt:
        return QStringLiteral("vorgemerkt");
    case Umsatzgrund::AndereWaehrung:
        return QStringLiteral("andere Währung");
    case Umsatzgrund::AndererMonat:
        return QStringLiteral("anderer Monat");
    case Umsatzgrund::NichtZugeordnet:
        break;
    }
    return QStringLiteral("nicht zugeordnet");
}

Einlesezahlen ZaehleEinlesung(const Einlesung &einlesung)
{
    Einlesezahlen z;
    z.anzahl = einlesung.anzahl();
    for (qsizetype i = 0; i < einlesung.anzahl(); ++i) {
        // Adds 1 or 0. This count runs across the kinds, so it stands outside the switch and is no
        // part of their sum.
        z.vermerkt += einlesung.wirdVermerkt(i);
        switch (einlesung.grund(i)) {
        case Umsatzgrund::Regel:
        case Umsatzgrund::VonHand:
        case Umsatzgrund::Gelernt:
            // All three reasons guarantee a target, so it can be read without a test. What is
            // neither booked nor a transfer can only be ignored.
            if (einlesung.bucht(i))
                ++z.gebucht;
            else if (einlesung.zeile(i).ziel->art == Umsatzziel::Konto)
                ++z.umbuchung;
            else
                ++z.ignoriert;
            break;
        case Umsatzgrund::BereitsEingelesen:
            ++z.bereitsEingelesen;
            break;
        case Umsatzgrund::Vielleicht:
            ++z.vielleicht;
            break;
        case Umsatzgrund::Vorgemerkt:
            ++z.vorgemerkt;
            break;
        case Umsatzgrund::AndereWaehrung:
            ++z.andereWaehrung;
            break;
        case Umsatzgrund::AndererMonat:
            ++z.andererMonat;
            break;
        case Umsatzgrund::NichtZugeordnet:
            ++z.offen;
            break;
        }
    }
    return z;
}

namespace {
// Each kind of entry: its count, how the header names it (one, several) and
// what the sentence of nothing to book says of it (one, several).
struct Zeilenart
{
    // A pointer to the counter, so that one loop can read each kind from an Einlesezahlen by
    // `zahlen.*a.zahl`.
    qsizetype Einlesezahlen::*zahl;
    const char16_t *eins;
    const char16_t *mehrere;
    const char16_t *istEins;
    const char16_t *sindMehrere;
};
// The order here is the order in both texts below. A new kind of entry needs a row too: otherwise
// Zahlentext leaves it out, and NichtsZuBuchen can no longer rely on the counts adding up.
// `vermerkt` is absent because it is not a kind of its own.
constexpr std::array k_zeilenarten{
    Zeilenart{&Einlesezahlen::gebucht, u"gebucht", u"gebucht", u"wird gebucht", u"werden gebucht"},
    Zeilenart{&Einlesezahlen::umbuchung, u"Umbuchung", u"Umbuchungen", u"ist eine Umbuchung", u"sind Umbuchungen"},
    Zeilenart{&Einlesezahlen::ignoriert, u"ignoriert", u"ignoriert", u"wird ignoriert", u"werden ignoriert"},
    Zeilenart{&Einlesezahlen::offen, u"offen", u"offen", u"ist keiner Kategorie zugeordnet",
              u"sind keiner Kategorie zugeordnet"},
    Zeilenart{&Einlesezahlen::bereitsEingelesen, u"bereits eingelesen", u"bereits eingelesen",
              u"ist bereits eingelesen", u"sind bereits eingelesen"},
    Zeilenart{&Einlesezahlen::vielleicht, u"vielleicht bereits eingelesen", u"vielleicht bereits eingelesen",
              u"ist vielleicht bereits eingelesen", u"sind vielleicht bereits eingelesen"},
    Zeilenart{&Einlesezahlen::andererMonat, u"anderer Monat", u"aus anderen Monaten", u"gehört zu einem anderen Monat",
              u"gehören zu anderen Monaten"},
    Zeilenart{&Einlesezahlen::vorgemerkt, u"vorgemerkt", u"vorgemerkt", u"ist bei der Bank erst vorgemerkt",
              u"sind bei der Bank erst vorgemerkt"},
    Zeilenart{&Einlesezahlen::andereWaehrung, u"andere Währung", u"in anderen Währungen", u"ist nicht in Euro",
              u"sind nicht in Euro"},
};

QString umsaetze(qsizetype n) { return n == 1 ? QStringLiteral("1 Umsatz") : QStringLiteral("%1 Umsätze").arg(n); }
} // namespace

QString Zahlentext(const Einlesezahlen &zahlen)
{
    QStringList teile;
    // Kinds that do not occur are left out: 2 booked and 1 open give "3 Umsätze: 2 gebucht, 1
    // offen". With no kinds at all, only the total remains.
    for (const Zeilenart &a : k_zeilenarten)
        if (const qsizetype n = zahlen.*a.zahl; n > 0)
            teile << QString::number(n) + u' ' + QString::fromUtf16(n == 1 ? a.eins : a.mehrere);
    return teile.isEmpty() ? umsaetze(zahlen.anzahl)
                           : umsaetze(zahlen.anzahl) + QStringLiteral(": ") + teile.join(QStringLiteral(", "));
}

QString FremdeJournaleText(const QStringList &namen)
{
    if (namen.isEmpty())
        return {};
    if (namen.size() == 1)
        return QStringLiteral("Journal %1 gehört offenbar zu anderen Konten und wurde nicht als Beleg für eigene "
                              "Konten genommen.")
            .arg(namen.first());
    return QStringLiteral("Die Journale %1 gehören offenbar zu anderen Konten und wurden nicht als Beleg für eigene "
                          "Konten genommen.")
        .arg(namen.join(QStringLiteral(", ")));
}

QString NichtsZuBuchen(const Einlesezahlen &zahlen)
{
    if (zahlen.gebucht > 0)
        return {};
    const QString anfang = QStringLiteral("Nichts zu buchen: ");
    if (zahlen.anzahl == 0)
        return anfang + QStringLiteral("die Datei enthält keine Umsätze.");
    QStringList teile;
    for (const Zeilenart &a : k_zeilenarten) {
        const qsizetype n = zahlen.*a.zahl;
        if (n == 0)
            continue;
        const QString was = QString::fromUtf16(n == 1 ? a.istEins : a.sindMehrere);
        // One kind covers every entry, so the sentence speaks of them all and no other kind can
        // follow.
        if (n == zahlen.anzahl)
            return anfang + (n == 1 ? QStringLiteral("der Umsatz ") : QStringLiteral("alle %1 Umsätze ").arg(n)) + was
                   + u'.';
        teile << umsaetze(n) + u' ' + was;
    }
    // At least two parts exist here: every kind found was smaller than the total, yet together
    // they make it up. This holds only for counts that add up to `anzahl`, as those of
    // ZaehleEinlesung do. Three entries may give "2 Umsätze werden ignoriert und 1 Umsatz ist
    // keiner Kategorie zugeordnet."
    const QString letzter = teile.takeLast();
    return anfang + teile.join(QStringLiteral(", ")) + QStringLiteral(" und ") + letzter + u'.';
}

bool AendertDenMonat(const Einlesung &einlesung, const QList<Kontoangebot> &gewaehlt, const Blatt::Kontowerte &konten)
{
    // `konten` is indexed by the account number itself, while Kontostandtage counts from 0.
    for (const Kontoangebot &a : gewaehlt)
        if (a.betrag != konten[a.konto])
            return true;
    for (const Betrag &b : einlesung.summen())
        if (b != Betrag())
            return true;
    // Entries can change the journal without changing a sum, for instance an expense and its full
    // refund, or a transfer.
    for (qsizetype i = 0; i < einlesung.anzahl(); ++i)
        if (einlesung.wirdVermerkt(i))
            return true;
    return !einlesung.merkregeln().isEmpty();
}

Einlesebeginn BeginneEinlesung(const QStringList &dateien, const QStringList &kategorien, const QString &ohneStamm)
{
    Einlesebeginn beginn;
    beginn.auszug = LeseKontoauszuege(dateien);
    beginn.regeln = Umsatzregeln::ausDatei(QString::fromLatin1(UmsatzregelnName));
    // Needs the rules just read, since they name the household's own accounts.
    beginn.lerner.nimmEigeneKonten(beginn.regeln);
    // Every journal row serves twice: its key tells later whether an entry was read before, and
    // its target is evidence for learning. The journal of `ohneStamm` adds to neither.
    FuerJournaleImOrdner(QStringLiteral("."), ohneStamm.isEmpty() ? QString() : Journaldateiname(ohneStamm), kategorien,
                         [&](const QString &pfad, const QList<Journalzeile> &zeilen) {
                             for (const Journalzeile &z : zeilen)
                                 beginn.bekannt.nimm(z);
                             beginn.lerner.lerneJournal(QFileInfo(pfad).fileName(), zeilen);
                         });
    // The accounts of the statements taken in are the household's too.
    QSet<QString> konten;
    // Accounts are compared in the form Schluesselkonto gives them. Entries that name no account
    // add nothing to the set.
    for (const Umsatz &u : std::as_const(beginn.auszug.umsaetze))
        if (!u.konto.isEmpty())
            konten.insert(Schluesselkonto(u.konto));
    // Comes after the journals have been learned, because it is they that are checked against
    // these accounts.
    beginn.lerner.pruefeJournalkonten(konten);
    return beginn;
}
