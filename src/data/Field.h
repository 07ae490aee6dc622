#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

class Dataset;

enum class FieldType { Integer, Real, Text, Memo, DateTime, Boolean, Blob };

// One column of a dataset, reading and writing the dataset's current row.
// Writing needs the dataset in edit or insert state.
class Field
{
public:
    // Fills 'text' with what a control shows for the field; 'forDisplay' is false
    // when the text is wanted for editing.
    using GetTextHandler = std::function<void(Field &field, QString &text, bool forDisplay)>;

    Field(Dataset *dataset, int index, const QString &name, FieldType type, const QString &originTable,
          const QString &originColumn);

    QString name() const { return m_name; }
    int index() const { return m_index; }
    FieldType type() const { return m_type; }
    QString originTable() const { return m_originTable; }
    QString originColumn() const { return m_originColumn; }
    Dataset *dataset() const { return m_dataset; }

    bool isNull() const;
    QVariant value() const;
    // The value the current row had when it was read (before this edit).
    QVariant oldValue() const;
    QString asString() const;
    qint64 asInteger() const;
    double asFloat() const;
    QDateTime asDateTime() const;
    bool asBoolean() const;
    QByteArray asBytes() const;
    // The text a control shows: the handler's when one is set, else asString().
    QString displayText(bool forDisplay = true);

    // Each converts to the field's type; a value that cannot be converted raises
    // SqlError naming the field.
    void setValue(const QVariant &value);
    void setAsString(const QString &text) { setValue(text); }
    void setAsInteger(qint64 v) { setValue(v); }
    void setAsFloat(double v) { setValue(v); }
    void setAsDateTime(const QDateTime &v) { setValue(v); }
    void setAsBoolean(bool v) { setValue(v); }
    void setAsBytes(const QByteArray &v) { setValue(v); }
    void clear() { setValue(QVariant()); }

    // The most characters the column holds (VARCHAR(n)); 0 when it sets no limit.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; }

    void setOnGetText(GetTextHandler handler) { m_onGetText = std::move(handler); }
    bool hasGetTextHandler() const { return bool(m_onGetText); }

private:
    Dataset *m_dataset;
    int m_index;
    QString m_name;
    FieldType m_type;
    QString m_originTable;
    QString m_originColumn;
    GetTextHandler m_onGetText;
    int m_maxLength = 0;
};

// The field type of a column, from its declared type.
FieldType fieldTypeFromDeclared(const QString &declaredType, bool *known = nullptr);
// The length a declared type gives ("VARCHAR(100) COLLATE ITALIANO": 100); 0 for none.
int declaredLength(const QString &declaredType);
