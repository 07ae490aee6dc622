#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The reminder, at start-up, that the archive has no recent verified copy.
namespace PromemoriaCopia {

// Whether to remind now: reminders are on ('giorni' above 0), none was shown
// today, and the last verified copy ('ultima'; with none, the first day this
// computer looked for one, 'dal') is at least 'giorni' calendar days old.
bool daRicordare(const QDateTime &adesso, const std::optional<QDateTime> &ultima, const QDate &dal, int giorni,
                 const QDate &ultimoPromemoria);

// What the reminder says.
QString testo(const QDateTime &adesso, const std::optional<QDateTime> &ultima, const QString &cartella);

// At start-up, on a file archive: reminds the user when it is due, and
// remembers the day. Nothing that goes wrong here stops the start.
void mostraSeServe();

} // namespace PromemoriaCopia
