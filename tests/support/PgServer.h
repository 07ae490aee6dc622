#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class QProcess;

// A PostgreSQL 15 server of its own for a test or a benchmark: a new cluster in
// a temporary folder (initdb), listening on a Unix socket in that folder and,
// when asked, on TCP at 127.0.0.1 with passwords (scram-sha-256); stopped and
// removed with the object. Run as root, the server runs as the user nobody,
// which owns the folder (the server refuses to run as root). The server is a
// child that the system ends with the test: a test that crashes leaves no
// server behind.
class PgServer
{
public:
    enum class Listen { Socket, SocketAndTcp };
    enum class Durability { Fast, AsDelivered }; // fsync off for tests; on for measuring

    explicit PgServer(Listen listen = Listen::Socket, Durability durability = Durability::Fast);
    ~PgServer();
    PgServer(const PgServer &) = delete;
    PgServer &operator=(const PgServer &) = delete;

    bool isValid() const { return m_running; }
    // What went wrong starting it (the tools' output).
    QString error() const { return m_error; }

    // The URI of the database through the Unix socket, as the superuser.
    QString socketUri(const QString &database) const;
    // The URI of the database through TCP on 127.0.0.1, as the user given.
    QString tcpUri(const QString &database, const QString &user) const;
    int port() const { return m_port; }

    // Runs the server's own SQL on a database as the superuser; raises
    // std::runtime_error with the server's message on failure.
    void run(const QString &sql, const QString &database = QStringLiteral("postgres")) const;
    // A new database, empty or a copy of another; its socket URI.
    QString createDatabase(const QString &name, const QString &copyOf = QString()) const;

    // Stops the server (a connection open then breaks); start() again.
    void stop();
    bool start();

private:
    bool tool(const QString &program, const QStringList &arguments);
    bool initialise(Listen listen, Durability durability);
    bool ready() const;

    QTemporaryDir m_dir;
    QString m_data;
    int m_port = 0;
    bool m_asNobody = false;
    unsigned m_uid = 0, m_gid = 0;
    bool m_running = false;
    std::unique_ptr<QProcess> m_postgres;
    QString m_error;
};
