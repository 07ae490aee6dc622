/*
 * Builds the data module over the archive copy, opens its connection before its standing queries,
 * and publishes it in form_DB. The SQL helpers run on that same connection, so they need isValid()
 * to be true first.
 */
#include "FormsArchive.h"

#include "Tform_DB.h"

#include <QStringList>

FormsArchive::FormsArchive(const QString &computerName)
{
    if (!m_archive.isValid())
        return;
    m_db = std::make_unique<Tform_DB>(computerName);
    m_db->Connessione.open(m_archive.path(), Engine::Mode::ReadWrite);
    for (Dataset *query : m_db->standingQueries())
        query->open();
    form_DB = m_db.get();
    m_valid = true;
}

FormsArchive::~FormsArchive()
{
    // A newer instance may already have set form_DB, as when a test replaces its archive, and its
    // pointer must survive.
    if (form_DB == m_db.get())
        form_DB = nullptr;
}

void FormsArchive::execute(const QString &sql) const
{
    m_db->Connessione.execute(sql);
}

QString FormsArchive::value(const QString &sql) const
{
    auto rows = m_db->Connessione.query(sql);
    return rows->next() ? rows->text(0) : QStringLiteral("<none>");
}

QStringList FormsArchive::column(const QString &sql) const
{
    QStringList values;
    auto rows = m_db->Connessione.query(sql);
    while (rows->next())
        values.append(rows->text(0));
    return values;
}
