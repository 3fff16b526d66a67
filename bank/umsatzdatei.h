// A bank's file of any kind the program reads: a CAMT document, a ZIP archive
// of such documents, or a bank's CSV export, told apart by their content.
#pragma once

#include "bank/umsatz.h"

#include <QByteArray>
#include <QString>

// The entries of the file at `pfad`; messages name it as given. Raises
// Umsatzfehler when it cannot be opened, is larger than GroessteUmsatzdatei,
// or its content cannot be read.
[[nodiscard]] QList<Umsatz> LeseUmsatzdatei(const QString &pfad);

// The entries of a file's bytes, `name` naming it in messages: a ZIP archive
// (its members read the same way, an archive inside one refused), an XML
// document (CAMT), otherwise a bank's CSV export.
[[nodiscard]] QList<Umsatz> LeseUmsaetze(const QByteArray &bytes, const QString &name);
