#!/usr/bin/env python3
"""Checks the names of the program's declarations against the rule in
docs/architecture.md ("Names"), one file at a time.

  scripts/namen.py            every C++ file of the program's folders, and the
                              names of the test classes in tests/test_*.cpp
  scripts/namen.py FILE...    these files
  scripts/namen.py --alle     lists every declaration found, with its kind
  scripts/namen.py --selbsttest   the checker's own cases

Prints FILE:LINE: kind `name`: what the rule wants, for every name that breaks
the rule, and exits 1 if there is one. Names inside function bodies and
initialisers are not looked at; of a file in tests/ only its test classes.
"""
import os
import re
import sys

ORDNER = ["base", "ledger", "period", "storage", "bank", "report", "buch", "ui"]

# The window's and the sheet's established names: spelled as they have always
# been, whatever the rule would make of them.
FESTE_NAMEN = {
    # the form and its controls
    "TForm1", "Form1", "Eingabe", "JahrMonat", "Autokorrektur", "AusNamen", "AusWerte", "EinNamen", "EinWerte",
    "KontoNamen", "KontoWerte", "Neu", "Oeffne", "Speichere", "Drucke", "Schluss", "Neustart", "Speichern2",
    "eMail", "zuk", "vor", "Trend", "Summe", "summe_a", "summe_e", "Fehler", "Ausgaben", "Einnahmen", "Konten",
    "Label1", "Label2", "Label3", "datei",
    # the handlers
    "FormShow", "NeuClick", "OeffneClick", "SpeichereClick", "DruckeClick", "SchlussClick", "NeustartClick",
    "Speichern2Click", "eMailClick", "zukClick", "vorClick", "JahrMonatExit", "JahrMonatChange",
    "JahrMonatKeyDown", "JahrMonatClick", "EingabeKeyDown", "AutokorrekturMouseUp", "AusWerteClick",
    "EinWerteClick", "KontoWerteClick", "AusNamenClick", "EinNamenClick", "KontoNamenClick",
    # the routines
    "Berechne", "BucheEingabe", "LoescheWert", "ZeigerAbwaerts", "ZeigerAufwaerts", "LeseNamen",
    "LeseMonatsdatei", "LeseVormonat", "SchreibeMonatsdatei", "PruefeDatei", "PruefeJahrMonat", "FrageVormonat",
    "ZeigeAuswahl", "MonatHinweis", "MonatGewechselt", "UebernimmMonat", "SetzeMonat", "SetzeStartmonat",
    "ErstelleBericht", "DruckAusgabe", "DruckInDatei", "Dateitext", "Anzeigetext", "FuelleLinks", "LeseBetrag",
    "KuerzeAufCent",
    # the variables and flags
    "Werte", "KontoVormonat", "Zeiger", "Geaendert", "VormonatGespeichert", "TrendWert", "SummeKonten",
    "SummeVormonat", "FehlerWert", "SummeAusgaben", "SummeEinnahmen", "Stamm", "StammVormonat", "Monat", "Jahr",
    "MonatVormonat", "JahrVormonat", "MonatText", "aktuell",
}

# The standard library's spellings, kept where a class takes part in what
# range-for and the containers look for. (Overrides, marked `override`, keep
# the spelling of what they override and are not looked at.)
PROTOKOLL = {
    "begin", "end", "size", "empty", "data", "swap", "hash", "value_type", "size_type", "iterator",
    "const_iterator", "difference_type", "reference", "const_reference", "pointer", "const_pointer",
}

OBER = re.compile(r"[A-Z][A-Za-z0-9]*\Z")  # UpperCamelCase
UNTER = re.compile(r"[a-z][A-Za-z0-9]*\Z")  # lowerCamelCase
MITGLIED = re.compile(r"m_[a-z][A-Za-z0-9]*\Z")  # m_ and lowerCamelCase
KONSTANTE = re.compile(r"k_[a-z][A-Za-z0-9]*\Z")  # k_ and lowerCamelCase
MAKRO = re.compile(r"[A-Z][A-Z0-9_]*\Z")

WILL = {
    "Typ": (OBER, "UpperCamelCase"),
    "Testklasse": (re.compile(r"Test[A-Z][A-Za-z0-9]*\Z"), "Test and the subject"),
    "Vorlagenparameter": (OBER, "UpperCamelCase"),
    "Aufzaehlungswert": (OBER, "UpperCamelCase"),
    "Funktion": (OBER, "UpperCamelCase"),
    "Funktion eines Namensraums": (UNTER, "lowerCamelCase"),
    "Funktion der Datei": (UNTER, "lowerCamelCase"),
    "Mitgliedsfunktion": (UNTER, "lowerCamelCase"),
    "Feld": (UNTER, "lowerCamelCase"),
    "Datenmitglied": (MITGLIED, "m_ and lowerCamelCase"),
    "Variable": (UNTER, "lowerCamelCase"),
    "Konstante in einem Header": (OBER, "UpperCamelCase"),
    "Konstante in einer Quelldatei": (KONSTANTE, "k_ and lowerCamelCase"),
}


def entkerne(text):
    """The text with comments, literals and preprocessor lines blanked out,
    every newline kept, so that offsets keep their lines."""
    aus = []
    i, n = 0, len(text)
    zeilenanfang = True
    while i < n:
        c = text[i]
        if zeilenanfang and c == "#":
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    aus.append(" \n")
                    i += 2
                    continue
                aus.append(" ")
                i += 1
            continue
        if c == "\n":
            zeilenanfang = True
            aus.append(c)
            i += 1
            continue
        if not c.isspace():
            zeilenanfang = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                aus.append(" ")
                i += 1
        elif text.startswith("/*", i):
            ende = text.find("*/", i + 2)
            ende = n if ende < 0 else ende + 2
            aus.append(re.sub(r"[^\n]", " ", text[i:ende]))
            i = ende
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            schluss = ")" + m.group(1) + '"'
            ende = text.find(schluss, i + m.end())
            ende = n if ende < 0 else ende + len(schluss)
            aus.append('""' + re.sub(r"[^\n]", " ", text[i + 2:ende]))
            i = ende
        elif c in "\"'":
            if c == "'" and re.search(r"\b\d\w*$", text[max(0, i - 40):i]):  # digit separator: 1'000
                aus.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            aus.append(c + " " * (j - i - 1) + c)
            i = j + 1
        else:
            aus.append(c)
            i += 1
    return "".join(aus)


def oberste_ebene(s):
    """For each character of s: its depth in (), [], {} and <> (templates)."""
    tiefe, tiefen = 0, []
    for k, c in enumerate(s):
        if c in ")]}>":
            if c == ">" and (tiefe == 0 or s[k - 1] == "-"):
                tiefen.append(tiefe)
                continue
            tiefe = max(0, tiefe - 1)
            tiefen.append(tiefe)
        elif c in "([{<":
            if c == "<" and (re.search(r"operator\s*<*$", s[:k]) or s[k + 1:k + 2] in ("<", "=")):
                tiefen.append(tiefe)
                continue
            tiefen.append(tiefe)
            tiefe += 1
        else:
            tiefen.append(tiefe)
    return tiefen


def erstes_oben(s, zeichen, tiefen):
    for k, c in enumerate(s):
        if c in zeichen and tiefen[k] == 0:
            return k
    return -1


def teile_oben(s, tiefen, trenner=","):
    teile, anfang = [], 0
    for k, c in enumerate(s):
        if c == trenner and tiefen[k] == 0:
            teile.append((anfang, s[anfang:k]))
            anfang = k + 1
    teile.append((anfang, s[anfang:]))
    return teile


ZUGRIFF = re.compile(r"\b(public|private|protected)\s*(slots|Q_SLOTS)?\s*:(?!:)|\b(signals|Q_SIGNALS)\s*:")
QT_MAKRO = re.compile(r"\bQ_[A-Z_]+\b(\s*\((?:[^()]|\([^()]*\))*\))?")
ATTRIBUT = re.compile(r"\[\[.*?\]\]|\b__extension__\b")


def blanke(s, muster):
    return muster.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), s)


def ohne_vorlage(s):
    """Blanks a leading template <...> header and gives its parameter names."""
    m = re.match(r"\s*template\s*<", s)
    if not m:
        return s, []
    tiefe, k = 1, m.end()
    while k < len(s) and tiefe:
        tiefe += {"<": 1, ">": -1}.get(s[k], 0)
        k += 1
    parameter = []
    kopf = s[m.end():k - 1]
    for anfang, teil in teile_oben(kopf, oberste_ebene(kopf)):
        t = teil.split("=")[0]
        p = re.search(r"(\w+)\s*$", t)
        if p and re.search(r"\w\s+\w+\s*$", t):
            parameter.append((m.end() + anfang + p.start(1), p.group(1)))
    return " " * k + s[k:], parameter


class Datei:
    def __init__(self, pfad, text):
        self.pfad = pfad
        self.header = pfad.endswith(".h")
        self.test = pfad.startswith("tests/") or "/tests/" in pfad
        self.roh = entkerne(text)
        self.funde = []  # (offset, kind, name)

    def zeile(self, offset):
        return self.roh.count("\n", 0, offset) + 1

    def fund(self, offset, art, name):
        self.funde.append((offset, art, name))

    # --- scopes -----------------------------------------------------------

    def lies(self):
        s = self.roh
        # stack of (kind, class name, access)
        # (kind, name, access); a namespace's name is "" when it is anonymous
        stapel = [("ns", None, None)]
        anfang = 0  # start of the statement being read
        klammern = 0  # depth in () and in braces within them
        i, n = 0, len(s)
        while i < n:
            c = s[i]
            art = stapel[-1][0]
            if art in ("koerper", "init"):
                # skip to the matching brace
                tiefe, j = 1, i
                while j < n and tiefe:
                    tiefe += {"{": 1, "}": -1}.get(s[j], 0)
                    j += 1
                stapel.pop()
                i = j
                if art == "koerper":
                    anfang = i
                    klammern = 0
                continue
            if art == "enum":
                j = s.find("}", i)
                j = n if j < 0 else j
                self.aufzaehlung(i, s[i:j])
                stapel.pop()
                i = j + 1
                anfang = i
                continue
            if c in "([":
                klammern += 1
            elif c in ")]":
                klammern = max(0, klammern - 1)
            elif klammern:
                pass
            elif c == ";":
                self.anweisung(anfang, s[anfang:i], stapel[-1], mit_koerper=False)
                anfang = i + 1
            elif c == "{":
                text = s[anfang:i]
                neu = self.oeffne(anfang, text, stapel[-1])
                stapel.append(neu)
                if neu[0] in ("ns", "klasse", "enum"):
                    anfang = i + 1
            elif c == "}":
                if len(stapel) > 1:
                    stapel.pop()
                anfang = i + 1
            elif c == ":" and stapel[-1][0] == "klasse":
                m = ZUGRIFF.search(s, anfang, i + 1)
                if m and m.end() == i + 1:
                    zugriff = m.group(1) or "public"
                    stapel[-1] = (stapel[-1][0], stapel[-1][1], zugriff)
                    anfang = i + 1
            i += 1

    def oeffne(self, anfang, text, oben):
        bereinigt = blanke(blanke(text, QT_MAKRO), ATTRIBUT)
        if oben[0] == "klasse":
            bereinigt = blanke(bereinigt, ZUGRIFF)
        bereinigt, _ = ohne_vorlage(bereinigt)
        m = re.match(r"\s*(?:inline\s+)?namespace\b\s*([\w:]*)", bereinigt)
        if m:
            # everything inside an anonymous namespace is the file's own
            return ("ns", "" if oben[1] == "" else m.group(1) or "", None)
        if re.match(r'\s*extern\s*""\s*$', bereinigt):
            return ("ns", oben[1], None)
        tiefen = oberste_ebene(bereinigt)
        gleich = erstes_oben(bereinigt, "=", tiefen)
        klammer = erstes_oben(bereinigt, "(", tiefen)
        m = re.match(r"\s*(?:typedef\s+)?(enum)(?:\s+(?:class|struct))?\s*(\w+)?", bereinigt)
        if m and (gleich < 0):
            if m.group(2):
                self.fund(anfang + m.start(2), "Typ", m.group(2))
            return ("enum", None, None)
        m = re.match(r"\s*(?:typedef\s+)?(?:class|struct|union)\b\s*(?:alignas\s*\([^)]*\)\s*)?(\w+)?", bereinigt)
        if m and gleich < 0 and klammer < 0:
            name = m.group(1)
            if name and name != "final":
                self.vorlage(anfang, text)
                testklasse = self.test and re.search(r":\s*public\s+QObject\b", bereinigt)
                if "::" not in bereinigt[m.end():m.end() + 2]:
                    self.fund(anfang + m.start(1), "Testklasse" if testklasse else "Typ", name)
            zugriff = "private" if re.match(r"\s*(?:typedef\s+)?class\b", bereinigt) else "public"
            return ("klasse", name, zugriff)
        if klammer >= 0 and (gleich < 0 or gleich > klammer):
            self.anweisung(anfang, text, oben, mit_koerper=True)
            return ("koerper", None, None)
        return ("init", None, None)

    # --- declarations -----------------------------------------------------

    def vorlage(self, anfang, text):
        _, parameter = ohne_vorlage(blanke(text, ATTRIBUT))
        for offset, name in parameter:
            self.fund(anfang + offset, "Vorlagenparameter", name)

    def aufzaehlung(self, anfang, text):
        tiefen = oberste_ebene(text)
        for teilanfang, teil in teile_oben(text, tiefen):
            m = re.match(r"\s*(\w+)", teil)
            if m:
                self.fund(anfang + teilanfang + m.start(1), "Aufzaehlungswert", m.group(1))

    def anweisung(self, anfang, text, oben, mit_koerper):
        bereich, klasse, zugriff = oben
        if bereich not in ("ns", "klasse"):
            return
        t = blanke(blanke(text, QT_MAKRO), ATTRIBUT)
        if bereich == "klasse":
            t = blanke(t, ZUGRIFF)
        if re.match(r"\s*template\s*<", t):
            self.vorlage(anfang, text)
        t, _ = ohne_vorlage(t)
        kern = t.strip()
        if not kern or re.match(r"(friend|static_assert|using\s+namespace|using\s+\w+(::\w+)+|extern\s*\"\")\b", kern):
            return
        # forward declarations and aliases of types
        m = re.match(r"\s*(?:class|struct|union|enum(?:\s+class)?)\s+(\w+)\s*(?::\s*\w+\s*)?$", t)
        if m:
            self.fund(anfang + m.start(1), "Typ", m.group(1))
            return
        m = re.match(r"\s*using\s+(\w+)\s*=", t)
        if m:
            self.fund(anfang + m.start(1), "Typ", m.group(1))
            return
        m = re.match(r"\s*typedef\b.*?(\w+)\s*$", t, re.S)
        if m:
            self.fund(anfang + m.start(1), "Typ", m.group(1))
            return
        if re.search(r"\boperator\b", t):
            return
        tiefen = oberste_ebene(t)
        klammer = erstes_oben(t, "(", tiefen)
        gleich = erstes_oben(t, "={", tiefen)
        # an object made by a constructor's arguments, not a function: QString k_x(12, u' ')
        objekt = re.match(r"\(\s*(-?\d|[uUL]?8?['\"]|true\b|false\b|nullptr\b)", t[klammer:]) if klammer >= 0 else None
        zeiger = klammer >= 0 and re.match(r"\(\s*[*&]", t[klammer:])  # a pointer to a function
        if klammer >= 0 and (gleich < 0 or gleich > klammer) and not objekt and not zeiger:
            self.funktion(anfang, t, klammer, bereich, klasse)
        else:
            self.variablen(anfang, t, tiefen, bereich, zugriff)

    def funktion(self, anfang, t, klammer, bereich, klasse):
        m = re.search(r"(~?[\w:]*\w)\s*$", t[:klammer])
        if not m:
            return
        voll = m.group(1)
        name = voll.split("::")[-1]
        if name.startswith("~") or MAKRO.match(name) and len(name) > 2 and "_" in name:
            return
        vor = t[:m.start(1)]
        if not vor.strip() and bereich == "ns" and not re.search(r"\bauto\b", t):
            return  # a macro's use, not a declaration
        if "::" in voll:
            return  # the definition of something declared elsewhere
        if name == klasse:
            return  # constructor
        rest = t[klammer:]
        if bereich == "klasse":
            if re.search(r"\)\s*(const\s*)?(noexcept\s*)?override\b|\boverride\s*$", rest) or name in PROTOKOLL:
                return
            self.fund(anfang + m.start(1), "Mitgliedsfunktion", name)
        elif klasse == "" or re.search(r"\bstatic\b", vor):
            self.fund(anfang + m.start(1), "Funktion der Datei", name)
        elif klasse:
            self.fund(anfang + m.start(1), "Funktion eines Namensraums", name)
        else:
            self.fund(anfang + m.start(1), "Funktion", name)

    def variablen(self, anfang, t, tiefen, bereich, zugriff):
        # A constant: constexpr, or const with no pointer or reference after
        # it; in a class only a static one (a const member belongs to each object).
        vorn = re.match(r"\s*((?:static|inline|constexpr|constinit|const|extern|mutable|thread_local)\s+)*", t).group(0)
        konstant = bool(re.search(r"\b(constexpr|constinit)\b", vorn))
        if not konstant and re.search(r"\bconst\b", vorn):
            konstant = True
        if bereich == "klasse" and not re.search(r"\bstatic\b", vorn):
            konstant = False
        erster = True
        for teilanfang, teil in teile_oben(t, tiefen):
            tt = oberste_ebene(teil)
            zeiger = re.match(r"([^()]*)\(\s*\*\s*(\w+)\s*\)\s*\(", teil)  # a pointer to a function
            if zeiger:
                m = re.search(r"(\w+)\s*\)\s*\($", teil[:zeiger.end()])
                kopf = teil[:m.end(1)]
            else:
                ende = erstes_oben(teil, "={[(", tt)
                kopf = teil if ende < 0 else teil[:ende]
                m = re.search(r"(\w+)\s*$", kopf)
            if not m:
                continue
            if erster and not zeiger and not re.search(r"[\w>*&]\s*[*&]*\s*\w+\s*$", kopf):
                return  # not a declaration (a macro's use)
            erster = False
            name = m.group(1)
            offset = anfang + teilanfang + m.start(1)
            zeigt = re.search(r"[*&]\s*(const\s*)?\w+\s*$", kopf) and not re.search(r"\*\s*const\s+\w+\s*$", kopf)
            if konstant and not zeigt:
                art = "Konstante in einem Header" if self.header else "Konstante in einer Quelldatei"
            elif bereich == "ns":
                art = "Variable"
            elif zugriff == "public":
                art = "Feld"
            else:
                art = "Datenmitglied"
            self.fund(offset, art, name)


def pruefe(pfad, text):
    d = Datei(pfad, text)
    d.lies()
    verstoesse = []
    for offset, art, name in sorted(d.funde):
        if d.test and art != "Testklasse":
            continue  # of a test, only its class's name
        kern = name[2:] if art == "Datenmitglied" and name.startswith("m_") else name
        if kern in FESTE_NAMEN or (art == "Funktion" and name == "main"):
            continue
        muster, will = WILL[art]
        if not muster.match(name):
            verstoesse.append((d.zeile(offset), art, name, will))
    return d, verstoesse


# The checker's own cases: a file's path and text, and what it must report.
FAELLE = [
    ("a.h", "class blatt;\nusing Werte2 = int;\ntemplate <typename t> class Nummer {};", {("Typ", "blatt"), ("Vorlagenparameter", "t")}),
    ("a.h", """class Blatt
{
public:
    void Berechne();
    void SetzePhase();
    [[nodiscard]] static int zeileVon(int slot) { const int Lokal = slot; return Lokal; }
    int zahl = 0;
    Betrag Werte[3], Summe2;
    static constexpr int Breite = 14;
    static constexpr int breite = 14;
    bool operator==(const Blatt &) const = default;
    struct Aufnahme { QStringList texte; int Zahl; };
private:
    const std::unique_ptr<int> m_ui;
    int m_a{1}, b;
    int m_Zeiger = 1;
    int m_Fremd = 1;
    void paintEvent(QPaintEvent *e) override;
signals:
    void Gewechselt();
};""", {("Mitgliedsfunktion", "SetzePhase"), ("Feld", "Summe2"), ("Konstante in einem Header", "breite"),
       ("Feld", "Zahl"), ("Datenmitglied", "b"), ("Datenmitglied", "m_Fremd"), ("Mitgliedsfunktion", "Gewechselt")}),
    ("a.cpp", """namespace {
constexpr int Spalten = 6;
const QString k_einzug(12, u' ');
const QString k_linie(54, u'_'), k_Falsch;
constexpr std::int64_t k_tausend = 1'000;
int hilfe(int a) { return a; }
QString Zieltext() { return QStringLiteral("int Falsch;"); } // void Falsch();
struct Befehl { const char *name; int (*Ausfuehren)(const QStringList &a); };
class Leser { static constexpr int Felder = 8; static constexpr int k_felder = 8; };
} // namespace
static int Zaehle(int a) { return a; }
QString StammVon(int jahr, int monat) { const int Lokal = jahr; return {}; }
void leseDatei(const QString &name = {});
int main(int argc, char **argv) { return 0; }
namespace Versionen {
bool Bewahre(const QString &name, const std::function<bool()> &frage = [] { return true; });
QStringList von(const QString &name);
}
enum class Farbe { rot, Gruen = 2 };""", {("Konstante in einer Quelldatei", "Spalten"), ("Konstante in einer Quelldatei", "k_Falsch"),
       ("Funktion der Datei", "Zieltext"), ("Feld", "Ausfuehren"), ("Konstante in einer Quelldatei", "Felder"),
       ("Funktion der Datei", "Zaehle"), ("Funktion", "leseDatei"), ("Funktion eines Namensraums", "Bewahre"),
       ("Aufzaehlungswert", "rot")}),
    ("tests/test_a.cpp", "class Rechnung : public QObject\n{\n    Q_OBJECT\n};\nclass TestBlatt : public QObject {};",
     {("Testklasse", "Rechnung")}),
]


def selbsttest():
    fehler = 0
    for pfad, text, erwartet in FAELLE:
        _, verstoesse = pruefe(pfad, text)
        gefunden = {(art, name) for _, art, name, _ in verstoesse}
        for art, name in sorted(erwartet - gefunden):
            print(f"{pfad}: not reported: {art} `{name}`")
            fehler += 1
        for art, name in sorted(gefunden - erwartet):
            print(f"{pfad}: reported wrongly: {art} `{name}`")
            fehler += 1
    print("self-test: " + ("failed" if fehler else f"{len(FAELLE)} files as expected"))
    return 1 if fehler else 0


def dateien(argumente):
    if argumente:
        return argumente
    wurzel = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    gefunden = []
    for ordner in ORDNER:
        for verzeichnis, _, namen in os.walk(os.path.join(wurzel, ordner)):
            for name in sorted(namen):
                if name.endswith((".cpp", ".h")):
                    gefunden.append(os.path.relpath(os.path.join(verzeichnis, name)))
    tests = os.path.join(wurzel, "tests")
    for name in sorted(os.listdir(tests)) if os.path.isdir(tests) else []:
        if name.startswith("test_") and name.endswith(".cpp"):
            gefunden.append(os.path.relpath(os.path.join(tests, name)))
    return sorted(gefunden)


def main():
    argumente = sys.argv[1:]
    if argumente == ["--selbsttest"]:
        return selbsttest()
    alle = "--alle" in argumente
    argumente = [a for a in argumente if a != "--alle"]
    anzahl = 0
    for pfad in dateien(argumente):
        with open(pfad, encoding="utf-8") as f:
            d, verstoesse = pruefe(pfad, f.read())
        if alle:
            for offset, art, name in sorted(d.funde):
                print(f"{pfad}:{d.zeile(offset)}: {art} {name}")
            continue
        for zeile, art, name, will in verstoesse:
            print(f"{pfad}:{zeile}: {art} `{name}`: {will}")
            anzahl += 1
    if anzahl:
        print(f"{anzahl} names break the rule of docs/architecture.md (Names)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
