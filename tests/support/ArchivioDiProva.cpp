#include "ArchivioDiProva.h"

#include "PostgresCopy.h"
#include "SqlError.h"
#include "Tform_DB.h"

ArchivioDiProva::ArchivioDiProva()
{
    if (!m_server.isValid()) {
        m_error = m_server.error();
        return;
    }
    TestArchive model;
    if (!model.isValid()) {
        m_error = QStringLiteral("no copy of the delivered archive");
        return;
    }
    try {
        PostgresCopy::copy(model.path(), m_server.createDatabase(QStringLiteral("modello")));
        m_valid = true;
    } catch (const std::exception &e) {
        m_error = QString::fromUtf8(e.what());
    }
}

ArchivioDiProva::~ArchivioDiProva() = default;

Tform_DB &ArchivioDiProva::apri(bool server, const QStringList &fixture)
{
    chiudi();
    m_db = std::make_unique<Tform_DB>(QStringLiteral("PC"));
    if (server) {
        m_db->Connessione.open(
            m_server.createDatabase(QStringLiteral("archivio%1").arg(++m_databases), QStringLiteral("modello")),
            Engine::Mode::ReadWrite);
    } else {
        m_archive = std::make_unique<TestArchive>();
        m_db->Connessione.open(m_archive->path(), Engine::Mode::ReadWrite);
    }
    for (const QString &sql : fixture)
        m_db->Connessione.execute(sql);
    return *m_db;
}

void ArchivioDiProva::chiudi()
{
    m_db.reset();
    m_archive.reset();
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
