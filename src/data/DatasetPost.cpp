// Writing a dataset's rows back to the archive: the table the changed columns
// come from, by that table's counter key, with an optimistic check on update.

#include "Dataset.h"

#include "Engine.h"
#include "SqlError.h"

namespace {

QString bracketed(const QString &name)
{
    return u'[' + name + u']';
}

const QString conflictMessage =
    QStringLiteral("Impossibile aggiornare il record: è stato modificato da un altro utente dopo la lettura.");

} // namespace

// The one table all the given fields come from.
QString Dataset::targetTable(const std::vector<int> &fields) const
{
    QString table;
    for (int f : fields) {
        const Field &field = *m_fields[size_t(f)];
        if (field.originTable().isEmpty())
            throw SqlError(QStringLiteral("Impossibile salvare il record: il campo %1 non è una colonna di una tabella.").arg(field.name()));
        if (table.isEmpty())
            table = field.originTable();
        else if (table.compare(field.originTable(), Qt::CaseInsensitive) != 0)
            throw SqlError(QStringLiteral("Impossibile salvare il record: i campi modificati appartengono a più tabelle (%1, %2).")
                               .arg(table, field.originTable()));
    }
    if (!table.isEmpty())
        return table;
    // Nothing assigned: the table of the columns, when there is just one.
    for (const auto &field : m_fields) {
        if (field->originTable().isEmpty())
            continue;
        if (table.isEmpty())
            table = field->originTable();
        else if (table.compare(field->originTable(), Qt::CaseInsensitive) != 0)
            throw SqlError(QStringLiteral("Impossibile salvare il record: la query legge più tabelle."));
    }
    if (table.isEmpty())
        throw SqlError(QStringLiteral("Impossibile salvare il record: la query non legge alcuna tabella."));
    return table;
}

Field *Dataset::keyField(const QString &table) const
{
    const QString key = m_connection->counterKey(table);
    if (key.isEmpty())
        return nullptr;
    for (const auto &f : m_fields)
        if (f->originTable().compare(table, Qt::CaseInsensitive) == 0 && f->originColumn().compare(key, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

void Dataset::postInsert()
{
    const int row = currentRow();
    std::vector<int> assigned;
    for (int f = 0; f < fieldCount(); ++f)
        if (m_changed[size_t(f)] && !m_store.isNull(row, f))
            assigned.push_back(f);
    const QString table = targetTable(assigned);
    // The values a new row starts with (no for a yes/no) go in with it.
    for (int f = 0; f < fieldCount(); ++f)
        if (!m_changed[size_t(f)] && !m_store.isNull(row, f) && m_fields[size_t(f)]->originTable().compare(table, Qt::CaseInsensitive) == 0)
            assigned.push_back(f);

    QStringList columns, marks;
    QVariantList values;
    for (int f : assigned) {
        columns.append(bracketed(m_fields[size_t(f)]->originColumn()));
        marks.append(QStringLiteral("?"));
        values.append(storedValue(row, f));
    }
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(bracketed(table))
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(bracketed(table), columns.join(u','), marks.join(u','));
    m_connection->execute(sql, values);

    Field *key = keyField(table);
    if (key && m_readsInsertedKey && m_store.isNull(row, key->index()))
        m_store.setInteger(row, key->index(), m_connection->lastInsertId());
}

void Dataset::postUpdate()
{
    const int row = currentRow();
    std::vector<int> changed;
    for (int f = 0; f < fieldCount(); ++f)
        if (m_changed[size_t(f)])
            changed.push_back(f);
    const QString table = targetTable(changed);
    Field *key = keyField(table);
    if (!key || m_store.isNull(row, key->index()))
        throw SqlError(QStringLiteral("Impossibile salvare il record: la query non contiene la chiave della tabella %1.").arg(table));

    QStringList assignments, checks;
    QVariantList values, originals;
    for (int f : changed) {
        const QString column = bracketed(m_fields[size_t(f)]->originColumn());
        assignments.append(column + QStringLiteral(" = ?"));
        values.append(storedValue(row, f));
        // The column must still hold what was read: otherwise another computer
        // changed it meanwhile, and its change must not be overwritten. Byte for
        // byte: the column's own comparison ignores capitals, which are a change.
        checks.append(column + QStringLiteral(" IS ? COLLATE BINARY"));
        originals.append(m_original[size_t(f)]);
    }
    values.append(m_original[size_t(key->index())]);
    values += originals;
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ? AND %4")
                            .arg(bracketed(table), assignments.join(QStringLiteral(", ")), bracketed(key->originColumn()),
                                 checks.join(QStringLiteral(" AND ")));
    if (m_connection->execute(sql, values) == 0)
        throw SqlError(conflictMessage);
}

void Dataset::deleteInTable()
{
    // The table whose key the query reads; with several, the first column's.
    Field *key = nullptr;
    for (const auto &f : m_fields) {
        if (f->originTable().isEmpty())
            continue;
        key = keyField(f->originTable());
        if (key)
            break;
    }
    const int row = currentRow();
    if (!key || m_store.isNull(row, key->index()))
        throw SqlError(QStringLiteral("Impossibile eliminare il record: la query non contiene la chiave della sua tabella."));
    m_connection->execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(bracketed(key->originTable()), bracketed(key->originColumn())),
                          {storedValue(row, key->index())});
}
