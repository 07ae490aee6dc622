/*
 * Gives a test its archive and reads it back as plain text; apri() must come before any reading,
 * as the data module exists only from there to chiudi().
 */
#include "ArchivioDiProva.h"

#include "Tform_DB.h"

ArchivioDiProva::ArchivioDiProva()
{
    try {
        m_valid = m_engines.prepare();
        m_error = m_engines.error();
    } catch (const std::exception &e) {
        m_error = QString::fromUtf8(e.what());
    }
}

// Defined here, where Tform_DB is a complete type, as the unique_ptr needs to delete it.
ArchivioDiProva::~ArchivioDiProva() = default;

Tform_DB &ArchivioDiProva::apri(const QStringList &fixture)
{
    // The old module goes before a new copy is made, so references from an earlier apri() are no
    // longer valid.
    chiudi();
    m_db = std::make_unique<Tform_DB>(QStringLiteral("PC"));
    m_db->Connessione.open(m_engines.freshArchive(), Engine::Mode::ReadWrite);
    for (const QString &sql : fixture)
        m_db->Connessione.execute(sql);
    return *m_db;
}

void ArchivioDiProva::chiudi()
{
    m_db.reset();
}

QStringList ArchivioDiProva::righe(const QString &sql)
{
    QStringList out;
    auto rows = m_db->Connessione.query(sql);
    while (rows->next()) {
        QStringList values;
        for (int i = 0; i < rows->columnCount(); ++i)
            values << (rows->kind(i) == ValueKind::Null ? QStringLiteral("-") : rows->text(i));
        out << values.join(u'|');
    }
    return out;
}

qint64 ArchivioDiProva::numero(const QString &sql)
{
    auto rows = m_db->Connessione.query(sql);
    return rows->next() ? rows->integer(0) : -1;
}
