/*
 * Connects one column to the current row of its dataset, and reads a column's declared SQL type
 * for its field type and length. A field keeps no cell value: each read asks the dataset again and
 * each write goes through setCurrentValue, so one object serves whichever row is current. The
 * number, date, yes/no and byte readers start from value() and convert with QVariant, so a null
 * reads as 0, false or empty.
 */
#include "Field.h"

#include "Dataset.h"

Field::Field(Dataset *dataset, int index, const QString &name, FieldType type, const QString &originTable,
             const QString &originColumn)
    : m_dataset(dataset), m_index(index), m_name(name), m_type(type), m_originTable(originTable), m_originColumn(originColumn)
{
}

bool Field::isNull() const
{
    return m_dataset->currentValue(m_index).isNull();
}

QVariant Field::value() const
{
    return m_dataset->currentValue(m_index);
}

QVariant Field::oldValue() const
{
    return m_dataset->originalValue(m_index);
}

QString Field::asString() const
{
    return m_dataset->textAt(m_dataset->currentRow(), m_index);
}

qint64 Field::asInteger() const
{
    // A real cell is rounded to the nearest whole number: 2.6 reads as 3.
    const QVariant v = value();
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    return v.toLongLong();
}

double Field::asFloat() const
{
    return value().toDouble();
}

QDateTime Field::asDateTime() const
{
    return value().toDateTime();
}

bool Field::asBoolean() const
{
    // A text is true when it says "true" in any case or is a whole number other than 0: "-1" is
    // true, "yes" is false.
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || v.toString().toLongLong() != 0;
    return v.toLongLong() != 0;
}

QByteArray Field::asBytes() const
{
    return value().toByteArray();
}

QString Field::displayText(bool forDisplay)
{
    // The handler receives the plain text already filled in, so one that changes nothing leaves it
    // as it is.
    QString text = asString();
    if (m_onGetText)
        m_onGetText(*this, text, forDisplay);
    return text;
}

void Field::setValue(const QVariant &value)
{
    m_dataset->setCurrentValue(m_index, value);
}

FieldType fieldTypeFromDeclared(const QString &declaredType, bool *known)
{
    const QString t = declaredType.trimmed().toUpper();
    if (known)
        *known = true;
    // The first match wins, so the order of these tests decides for names that fit several.
    if (t.startsWith(QLatin1String("BOOL")) || t == QLatin1String("BIT") || t == QLatin1String("YESNO"))
        return FieldType::Boolean;
    if (t.startsWith(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIME")))
        return FieldType::DateTime;
    if (t.contains(QLatin1String("INT")) || t == QLatin1String("COUNTER"))
        return FieldType::Integer;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))
        || t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL")) || t.startsWith(QLatin1String("CURRENCY")))
        return FieldType::Real;
    if (t == QLatin1String("TEXT") || t == QLatin1String("MEMO") || t.contains(QLatin1String("CLOB")))
        return FieldType::Memo;
    if (t.contains(QLatin1String("CHAR")))
        return FieldType::Text;
    if (t.contains(QLatin1String("BLOB")) || t == QLatin1String("IMAGE") || t == QLatin1String("LONGBINARY"))
        return FieldType::Blob;
    // An unrecognised type still becomes Text; only 'known' tells the caller so.
    if (known)
        *known = false;
    return FieldType::Text;
}

int declaredLength(const QString &declaredType)
{
    const int open = declaredType.indexOf(u'(');
    const int close = declaredType.indexOf(u')', open + 1);
    // Only text types have a length: "VARCHAR(100)" goes on to give 100, "DECIMAL(10)" stops here
    // with 0.
    if (open < 0 || close < 0 || fieldTypeFromDeclared(declaredType.left(open)) != FieldType::Text)
        return 0;
    bool ok = false;
    const int length = declaredType.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    return ok && length > 0 ? length : 0;
}
