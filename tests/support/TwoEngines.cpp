/*
 * Gives a test its archive on either engine. prepare() must come before freshArchive(), because it
 * makes the database modello that the server row copies.
 */
#include "TwoEngines.h"

#include "PostgresCopy.h"

#include <QtTest>

void TwoEngines::addRows()
{
    QTest::addColumn<bool>("server");
    QTest::newRow("file") << false;
    QTest::newRow("server") << true;
}

bool TwoEngines::prepare()
{
    if (!m_server.isValid()) {
        m_error = m_server.error();
        return false;
    }
    TestArchive model;
    if (!model.isValid()) {
        m_error = QStringLiteral("no copy of the delivered archive");
        return false;
    }
    PostgresCopy::copy(model.path(), m_server.createDatabase(QStringLiteral("modello")));
    return true;
}

QString TwoEngines::freshArchive()
{
    QFETCH_GLOBAL(bool, server);
    m_file.reset();
    // Earlier databases stay on the server, so the counter gives each copy a new name: archivio1,
    // then archivio2.
    if (server)
        return m_server.createDatabase(QStringLiteral("archivio%1").arg(++m_databases), QStringLiteral("modello"));
    m_file = std::make_unique<TestArchive>();
    return m_file->isValid() ? m_file->path() : QString();
}
