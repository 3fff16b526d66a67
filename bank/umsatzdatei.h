// A bank's file of any kind the program reads: a CAMT document, a ZIP archive
// of such documents, or a bank's CSV export, told apart by their content.
#pragma once

#include "bank/umsatz.h"

#include <QByteArray>
#include <QString>

// The entries and closing balances of the file at `pfad`; messages name it as
// given. Raises Umsatzfehler when it cannot be opened, is larger than
// GroessteUmsatzdatei, or its content cannot be read.
[[nodiscard]] Kontoauszug LeseKontoauszug(const QString &pfad);
// Several files read as one, in their order: the statements numbered on, so
// that each stays its own.
[[nodiscard]] Kontoauszug LeseKontoauszuege(const QStringList &pfade);

// The entries and closing balances of a file's bytes, `name` naming it in
// messages: a ZIP archive (its members read the same way, an archive inside
// one refused), an XML document (CAMT), otherwise a bank's CSV export. The
// statements (Umsatz::auszug, Kontostand::auszug) are numbered 0, 1, 2, …
// across all documents and all members of an archive, in their order: no
// number stands for two statements.
[[nodiscard]] Kontoauszug LeseAuszug(const QByteArray &bytes, const QString &name);

// The entries alone, as LeseKontoauszug and LeseAuszug read them.
[[nodiscard]] QList<Umsatz> LeseUmsatzdatei(const QString &pfad);
[[nodiscard]] QList<Umsatz> LeseUmsaetze(const QByteArray &bytes, const QString &name);

// The bytes of the file at `pfad`; messages name it as given. Raises
// Umsatzfehler when it cannot be opened or read or is larger than
// GroessteUmsatzdatei.
[[nodiscard]] QByteArray LeseUmsatzbytes(const QString &pfad);
