/*
 * Builds the text of one SQL condition from a column, a comparison and a value typed by the user.
 * classOf reduces the field's type to a class, and compare uses that class to choose how the value
 * is written. Dates and numbers are parsed and written anew by dateLiteral and numberLiteral,
 * which throw SqlError when the text cannot be read.
 */
#include "FilterCondition.h"

#include "DateValue.h"
#include "SqlError.h"

#include <cmath>

FilterCondition::ColumnClass FilterCondition::classOf(FieldType type)
{
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo: return ColumnClass::Text;
    case FieldType::DateTime: return ColumnClass::Date;
    case FieldType::Boolean: return ColumnClass::YesNo;
    case FieldType::Integer:
    case FieldType::Real:
    case FieldType::Blob: break;
    }
    return ColumnClass::Number;
}

QString FilterCondition::compare(const QString &column, ColumnClass columnClass, const QString &comparison,
                                 const QString &value)
{
    const QString field = u'[' + column + u']';
    switch (columnClass) {
    case ColumnClass::Text: return field + u' ' + comparison + QStringLiteral(" '") + value + u'\'';
    case ColumnClass::Date: return field + u' ' + comparison + u' ' + dateLiteral(value);
    case ColumnClass::YesNo:
        // The comparison is not used here: exactly "Si" gives True, and any other value gives
        // False.
        return field + (value == QLatin1String("Si") ? QStringLiteral(" = True") : QStringLiteral(" = False"));
    case ColumnClass::Number: break;
    }
    return field + u' ' + comparison + u' ' + numberLiteral(value);
}

QString FilterCondition::dateLiteral(const QString &text)
{
    // The Italian form is tried first, and the storage form only if that fails.
    auto value = DateValue::fromItalian(text);
    if (!value)
        value = DateValue::fromStorage(QByteArrayView(text.trimmed().toLatin1()));
    if (!value)
        throw SqlError(QStringLiteral("«%1» non è una data valida: scrivere la data come gg/mm/aaaa.").arg(text));
    const QDateTime moment = DateValue::toDateTime(*value);
    const QDate date = moment.date();
    const QTime time = moment.time();
    // The month goes before the day and dots separate the time: midnight of 5 March 2024 becomes
    // #3/5/2024 0.0.0#.
    return QStringLiteral("#%1/%2/%3 %4.%5.%6#")
        .arg(date.month())
        .arg(date.day())
        .arg(date.year())
        .arg(time.hour())
        .arg(time.minute())
        .arg(time.second());
}

QString FilterCondition::numberLiteral(const QString &text)
{
    QString written = text.trimmed();
    // A comma is taken as the decimal mark only when there is no dot: "12,5" is read as 12.5,
    // while "1.234,5" keeps both marks and is rejected below.
    if (written.contains(u',') && !written.contains(u'.'))
        written.replace(u',', u'.');
    bool ok = false;
    const double number = written.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        throw SqlError(QStringLiteral("«%1» non è un numero.").arg(text));
    // Below 1e15 a double holds whole numbers exactly and the cast cannot overflow; "3,0" is
    // written as 3.
    if (number == std::trunc(number) && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
    // Fifteen significant digits keep binary rounding out of the text: 0.1 stays 0.1.
    // QString::number uses a dot whatever the locale.
    return QString::number(number, 'g', 15);
}
