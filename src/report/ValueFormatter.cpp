#include "ValueFormatter.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace {

using Kind = Placeholder::Format::Kind;

QLocale italian()
{
    QLocale locale(QLocale::Italian, QLocale::Italy);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

bool isValueFormat(Kind kind)
{
    return kind == Kind::Date || kind == Kind::Number || kind == Kind::YesNo;
}

// The pattern for one date: a lone "d" followed by "°" keeps the sign only on
// the first of the month, as Italian writes dates in full ("1° marzo",
// "5 marzo"). Quoted text is left as it stands.
QString ordinalFirstDay(const QString &pattern, const QDate &date)
{
    if (date.day() == 1 || !pattern.contains(u'°'))
        return pattern;
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'\'')
            quoted = !quoted;
        const bool loneDay = !quoted && c == u'd' && (i == 0 || pattern.at(i - 1) != u'd');
        result += c;
        if (loneDay && i + 1 < pattern.size() && pattern.at(i + 1) == u'°')
            ++i;
    }
    return result;
}

// The date and time as a value without a time zone, so that no date falls into
// a daylight-saving gap when it is formatted.
QString formatDateTime(const QDate &date, const QTime &time, const QString &pattern)
{
    return italian().toString(QDateTime(date, time, Qt::UTC), ordinalFirstDay(pattern, date));
}

} // namespace

QString ValueFormatter::format(const QVariant &value, ReportDataSet::ColumnType type,
                               const QVector<Placeholder::Format> &formats)
{
    QString text;
    bool formatted = false;
    for (const Placeholder::Format &format : formats) {
        if (isValueFormat(format.kind)) {
            text = applyValueFormat(value, type, format);
            formatted = true;
        }
    }
    if (!formatted)
        text = plain(value, type);
    for (const Placeholder::Format &format : formats) {
        if (!isValueFormat(format.kind))
            text = applyTextFormat(text, format);
    }
    return text;
}

bool ValueFormatter::readDateTime(const QVariant &value, QDate *date, QTime *time)
{
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime dateTime = value.toDateTime();
        *date = dateTime.date();
        *time = dateTime.time();
        return dateTime.isValid();
    }
    if (value.metaType().id() == QMetaType::QDate) {
        *date = value.toDate();
        *time = QTime(0, 0);
        return date->isValid();
    }
    const QString text = value.toString().trimmed();
    *date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    *time = text.size() > 10 ? QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss")) : QTime(0, 0);
    return date->isValid() && time->isValid() && (text.size() == 10 || text.at(10) == QLatin1Char(' '));
}

QString ValueFormatter::plain(const QVariant &value, ReportDataSet::ColumnType type)
{
    if (value.isNull())
        return QString();
    switch (type) {
    case ReportDataSet::ColumnType::DateTime: {
        QDate date;
        QTime time;
        if (!readDateTime(value, &date, &time))
            return value.toString();
        if (time == QTime(0, 0))
            return formatDateTime(date, time, QStringLiteral("dd/MM/yyyy"));
        return formatDateTime(date, time, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case ReportDataSet::ColumnType::Real: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        return ok ? italian().toString(number, 'g', QLocale::FloatingPointShortest) : value.toString();
    }
    case ReportDataSet::ColumnType::YesNo:
        return isYes(value) ? QStringLiteral("Sì") : QStringLiteral("No");
    case ReportDataSet::ColumnType::Bytes:
        return QString();
    case ReportDataSet::ColumnType::Integer:
    case ReportDataSet::ColumnType::Text:
        break;
    }
    return value.toString();
}

QString ValueFormatter::applyValueFormat(const QVariant &value, ReportDataSet::ColumnType type,
                                         const Placeholder::Format &format)
{
    if (value.isNull())
        return QString();
    if (format.kind == Kind::Date) {
        QDate date;
        QTime time;
        return readDateTime(value, &date, &time) ? formatDateTime(date, time, format.argument) : plain(value, type);
    }
    if (format.kind == Kind::Number) {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            return plain(value, type);
        QLocale locale(QLocale::Italian, QLocale::Italy);
        return locale.toString(number, 'f', format.argument.toInt());
    }
    const int slash = format.argument.indexOf(QLatin1Char('/'));
    return isYes(value) ? format.argument.left(slash) : format.argument.mid(slash + 1);
}

QString ValueFormatter::applyTextFormat(const QString &text, const Placeholder::Format &format)
{
    switch (format.kind) {
    case Kind::Upper:
        return italian().toUpper(text);
    case Kind::Lower:
        return italian().toLower(text);
    case Kind::Default:
        return text.isEmpty() ? format.argument : text;
    case Kind::Map:
        return mapped(text, format.argument);
    case Kind::Prefix:
        return text.isEmpty() ? text : format.argument + text;
    case Kind::Suffix:
        return text.isEmpty() ? text : text + format.argument;
    case Kind::Article: return withArticle(text, format.argument);
    case Kind::Place: return asPlace(text, format.argument);
    case Kind::Sex: return bySex(text, format.argument);
    case Kind::Date:
    case Kind::Number:
    case Kind::YesNo:
        break;
    }
    return text;
}

// "M=o;F=a;*=o/a": the text of the first key equal to the value (without regard
// to case), else the one of '*', else the value unchanged.
QString ValueFormatter::mapped(const QString &text, const QString &table)
{
    QString fallback = text;
    for (const QString &entry : table.split(QLatin1Char(';'))) {
        const int equals = entry.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = entry.left(equals).trimmed();
        if (key == QLatin1String("*"))
            fallback = entry.mid(equals + 1);
        else if (key.compare(text.trimmed(), Qt::CaseInsensitive) == 0)
            return entry.mid(equals + 1);
    }
    return fallback;
}

// "il 5 marzo", "il 1° marzo", but "l'8 marzo" and "l'11 ottobre": the day
// read aloud begins with a vowel (otto, undici). An articled preposition
// elides the same way: "dell'8", "all'11".
QString ValueFormatter::withArticle(const QString &date, const QString &article)
{
    if (date.isEmpty())
        return date;
    const QString word = article.isEmpty() ? QStringLiteral("il") : article;
    qsizetype digits = 0;
    while (digits < date.size() && date.at(digits).isDigit())
        ++digits;
    const QStringView day = QStringView(date).left(digits);
    if (day == u"8" || day == u"11") {
        const QString elided = word.compare(QLatin1String("il"), Qt::CaseInsensitive) == 0 ? QString() : word;
        return elided + (word.at(0).isUpper() && elided.isEmpty() ? QStringLiteral("L'") : QStringLiteral("l'")) + date;
    }
    return word + u' ' + date;
}

// A place where someone was born, baptised or lives, with its preposition:
// an Italian municipality "a Torino (TO)", "ad Ancona (AN)"; a foreign state
// (province "EE") "in Argentina", never "(EE)"; a city abroad, which the
// register writes with its state ("Madrid (Spagna)", "Madrid, Spagna"), "a
// Madrid (Spagna)" as it stands.
QString ValueFormatter::asPlace(const QString &place, const QString &province)
{
    const QString name = place.trimmed();
    if (name.isEmpty())
        return QString();
    const QString code = province.trimmed();
    if (code.compare(QLatin1String("EE"), Qt::CaseInsensitive) == 0) {
        const bool city = name.contains(u'(') || name.contains(u',');
        return (city ? QStringLiteral("a ") : QStringLiteral("in ")) + name;
    }
    const QChar first = name.at(0).toLower();
    const QString preposition = first == u'a' ? QStringLiteral("ad ") : QStringLiteral("a ");
    return preposition + name + (code.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(code.toUpper()));
}

// The words written with both endings ("Impiegato/a", "Vedovo/a",
// "Studente/ssa", "celibe/nubile") in the form of the person's sex: "M" the
// first, "F" the second. A single vowel replaces the last letter, a short
// ending is added to the word, a longer one is the whole word. Any other sex
// leaves the text as the table has it.
QString ValueFormatter::bySex(const QString &text, const QString &sex)
{
    const QString code = sex.trimmed().toUpper();
    const bool female = code.startsWith(u'F');
    if (!female && !code.startsWith(u'M'))
        return text;
    static const QRegularExpression pair(QStringLiteral("(\\p{L}+)\\s*/\\s*(\\p{L}+)"));
    QString result;
    qsizetype from = 0;
    for (auto it = pair.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        result += QStringView(text).mid(from, match.capturedStart() - from);
        const QString word = match.captured(1);
        const QString other = match.captured(2);
        if (!female)
            result += word;
        else if (other.size() == 1)
            result += word.chopped(1) + other;
        else if (other.size() <= 3)
            result += word + other;
        else
            result += other;
        from = match.capturedEnd();
    }
    result += QStringView(text).mid(from);
    return result;
}

// Yes/no columns hold -1 (yes) and 0 (no); any non-zero number is yes.
bool ValueFormatter::isYes(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    if (ok)
        return number != 0;
    const QString text = value.toString().trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("sì") || text == QLatin1String("si");
}
