#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

// A date and time as the datasets hold it: seconds counted from the start of the
// Julian day 0, with no time zone (a register date is the date written in the
// register, wherever the computer is). The archive stores it as the text
// 'YYYY-MM-DD HH:MM:SS'; the user reads and types it in the Italian form.
namespace DateValue {

// 'YYYY-MM-DD HH:MM:SS' or 'YYYY-MM-DD'; nothing for any other text.
std::optional<qint64> fromStorage(QByteArrayView text);
QString toStorage(qint64 value);

std::optional<qint64> fromDateTime(const QDateTime &dateTime);
QDateTime toDateTime(qint64 value);

// dd/MM/yyyy, followed by " HH:mm:ss" only when the time is not midnight.
QString toDisplay(qint64 value);
// dd/MM/yyyy with an optional time HH:mm or HH:mm:ss (':' or '.' between);
// single-digit days and months are accepted. Nothing for any other text.
std::optional<qint64> fromItalian(const QString &text);

} // namespace DateValue
