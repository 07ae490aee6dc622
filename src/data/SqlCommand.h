#pragma once

#include <QString>

class Engine;

// A command bound to a connection: one statement that returns no rows.
class SqlCommand
{
public:
    explicit SqlCommand(Engine &connection) : m_connection(connection) {}

    void setCommandText(const QString &text) { m_text = text; }
    QString commandText() const { return m_text; }

    // Runs the text; the number of rows it changed. Raises SqlError.
    int execute();

private:
    Engine &m_connection;
    QString m_text;
};
