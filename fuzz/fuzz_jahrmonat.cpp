// PruefeJahrMonat on arbitrary text: accepted exactly when a plain reading
// (blanks, sign, decimal digits) gives 190001..219912 with a month 1..12.
#include "base/cp1252.h"
#include "period/periode.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t groesse)
{
    const QByteArray roh(reinterpret_cast<const char *>(daten), qsizetype(groesse));
    const auto wert = PruefeJahrMonat(Cp1252::dekodiere(roh));

    // The reference: the same syntax read without any arithmetic shortcut.
    std::string s = roh.toStdString();
    size_t i = s.find_first_not_of(' ');
    bool erwartet = false;
    int jahr = 0;
    int monat = 0;
    if (i != std::string::npos) {
        const bool plus = s[i] == '+';
        if (plus || s[i] == '-')
            ++i;
        const std::string ziffern = s.substr(i);
        const bool nurZiffern = !ziffern.empty() && ziffern.find_first_not_of("0123456789") == std::string::npos;
        const std::string ohneNullen =
            nurZiffern ? ziffern.substr(std::min(ziffern.find_first_not_of('0'), ziffern.size())) : "";
        if (nurZiffern && (i == 0 || plus || s[i - 1] != '-') && ohneNullen.size() == 6) {
            const int v = std::stoi(ohneNullen);
            jahr = v / 100;
            monat = v % 100;
            erwartet = v >= 190001 && v <= 219912 && monat >= 1 && monat <= 12;
        }
    }
    if (bool(wert) != erwartet)
        std::abort();
    if (wert && (wert->jahr != jahr || wert->monat != monat))
        std::abort();
    return 0;
}
