/*
 * Converts dates between stored text, Italian text, QDateTime and a single count of seconds: the
 * Julian day number times 86400, plus the second of the day. Both parsers and fromDateTime finish
 * in make, which rejects impossible dates and times, so bad input yields an empty optional. Both
 * formatters go back through toDateTime.
 */
#include "DateValue.h"

#include <QRegularExpression>

namespace DateValue {

namespace {

constexpr qint64 secondsPerDay = 86400;

// 1970-01-01 01:00:00 is Julian day 2440588, giving 2440588 * 86400 + 3600. 30 February gives
// nullopt.
std::optional<qint64> make(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return date.toJulianDay() * secondsPerDay + time.msecsSinceStartOfDay() / 1000;
}

// Reads exactly 'count' digits at 'pos'; -1 when they are not all digits.
int digits(QByteArrayView text, qsizetype pos, int count)
{
    if (pos + count > text.size())
        return -1;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<qint64> fromStorage(QByteArrayView text)
{
    // The length test must come first: it keeps the fixed positions read here and below inside the
    // text.
    if ((text.size() != 10 && text.size() != 19) || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    if (text.size() == 10)
        return make(year, month, day, 0, 0, 0);
    if (text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    return make(year, month, day, hour, minute, second);
}

QDateTime toDateTime(qint64 value)
{
    // Division truncates toward zero, so negative values are shifted to round down: -1 gives day
    // -1 and second 86399, not day 0 with a negative time.
    const qint64 day = value >= 0 ? value / secondsPerDay : (value - secondsPerDay + 1) / secondsPerDay;
    const int seconds = int(value - day * secondsPerDay);
    return QDateTime(QDate::fromJulianDay(day), QTime(0, 0).addSecs(seconds), Qt::UTC);
}

std::optional<qint64> fromDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return std::nullopt;
    // Takes the clock reading as it stands, without converting the time zone; milliseconds are
    // dropped.
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    return make(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QString toStorage(qint64 value)
{
    // A date read without a time comes back with 00:00:00 appended.
    return toDateTime(value).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString toDisplay(qint64 value)
{
    const QDateTime dt = toDateTime(value);
    const QString date = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    // Midnight shows as the date alone, even when the time was given explicitly.
    return dt.time() == QTime(0, 0) ? date : date + u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
}

std::optional<qint64> fromItalian(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2})[:.](\d{1,2})(?:[:.](\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Groups that did not take part are empty and toInt makes them 0, so "5/3/2024 9.30" becomes 5
    // March, 09:30:00.
    return make(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt(), m.captured(4).toInt(),
                m.captured(5).toInt(), m.captured(6).toInt());
}

} // namespace DateValue
