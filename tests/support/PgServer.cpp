/*
 * Runs a private PostgreSQL cluster for the lifetime of one object. The constructor prepares the
 * temporary folder, creates the cluster with initdb, appends the settings and then launches the
 * server; a step that returns early leaves the object not valid. Queries go through libpq on the
 * Unix socket in that same folder, so the folder's path and m_port together identify the server in
 * a socket URI. stop() and start() can alternate on the same data, because the settings are
 * written once, before the first start.
 */
#include "PgServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include <libpq-fe.h>

#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

const QString binaries = QStringLiteral("/usr/lib/postgresql/15/bin/");

// A TCP port nobody listens on now.
int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // Port 0 in the address makes the kernel choose a free port, which getsockname reads back. If
    // either call fails the result stays 0. Closing the socket frees the number for the server to
    // bind.
    if (::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(s);
    return port;
}

bool append(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(text) == text.size();
}

} // namespace

PgServer::PgServer(Listen listen, Durability durability) : m_dir(QDir::tempPath() + QStringLiteral("/pievario-pg-XXXXXX"))
{
    m_data = m_dir.path() + QStringLiteral("/data");
    m_asNobody = ::geteuid() == 0;
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    if (m_asNobody) {
        const passwd *nobody = ::getpwnam("nobody");
        // QTemporaryDir opens the folder to its owner alone, and initdb and the server, running as
        // nobody, must create their files in it.
        if (!nobody || ::chown(QFile::encodeName(m_dir.path()).constData(), nobody->pw_uid, nobody->pw_gid) != 0) {
            m_error = QStringLiteral("cannot give the folder to nobody");
            return;
        }
        // Copied because getpwnam's record may be overwritten by a later call; start() hands these
        // numbers to setpriv.
        m_uid = nobody->pw_uid;
        m_gid = nobody->pw_gid;
    }
    if (initialise(listen, durability))
        start();
}

PgServer::~PgServer()
{
    // The server must be down before the members go, since m_dir then deletes the folder it runs
    // in.
    stop();
}

bool PgServer::tool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    // The test's current folder may be closed to the user nobody; this one is not.
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (m_asNobody)
        process.start(QStringLiteral("runuser"),
                      QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), binaries + program}
                          + arguments);
    else
        process.start(binaries + program, arguments);
    // A crash counts as a failure too: the exit code means nothing unless the exit was normal. The
    // limit is two minutes.
    const bool done = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!done)
        m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(process.readAll()) + process.errorString();
    return done;
}

bool PgServer::initialise(Listen listen, Durability durability)
{
    // Without TCP the number only names the socket file in this object's own folder, so several
    // servers can use 5432 at once.
    m_port = listen == Listen::SocketAndTcp ? freePort() : 5432;
    // -U makes pievario the superuser that socketUri() names, the fixed locale keeps the cluster
    // independent of the machine's own, and -N skips the wait for the files to reach the disk.
    if (!tool(QStringLiteral("initdb"), {QStringLiteral("-D"), m_data, QStringLiteral("-U"), QStringLiteral("pievario"),
                                         QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-E"),
                                         QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"), QStringLiteral("-N")}))
        return false;
    const QByteArray tcp = listen == Listen::SocketAndTcp ? "127.0.0.1" : "";
    // PostgreSQL takes the last value of a repeated setting, so lines appended here win over those
    // initdb wrote. An empty listen_addresses turns TCP off.
    const QByteArray settings =
        "\nlisten_addresses = '" + tcp + "'\nport = " + QByteArray::number(m_port) + "\nunix_socket_directories = '"
        + QFile::encodeName(m_dir.path()) + "'\n"
        + (durability == Durability::Fast ? "fsync = off\nsynchronous_commit = off\nfull_page_writes = off\n" : "");
    // The socket trusts the local user; TCP wants a password.
    const QByteArray access = "local all all trust\nhost all all 127.0.0.1/32 scram-sha-256\n";
    // In pg_hba.conf the first matching line decides, so initdb's own lines must go; appended
    // after them, the password rule for TCP would never be reached.
    QFile::resize(m_data + QStringLiteral("/pg_hba.conf"), 0);
    if (!append(m_data + QStringLiteral("/postgresql.conf"), settings)
        || !append(m_data + QStringLiteral("/pg_hba.conf"), access)) {
        m_error = QStringLiteral("cannot write the server's settings");
        return false;
    }
    return true;
}

// The server runs in the foreground as this process's child, through setpriv:
// as nobody when run as root, and killed by the system when this process ends.
bool PgServer::start()
{
    QStringList arguments = {QStringLiteral("--pdeathsig=KILL")};
    // setpriv refuses to change the primary group unless told what to do with the supplementary
    // ones, hence --clear-groups.
    if (m_asNobody)
        arguments +=
            {QStringLiteral("--reuid=%1").arg(m_uid), QStringLiteral("--regid=%1").arg(m_gid), QStringLiteral("--clear-groups")};
    arguments += {binaries + QStringLiteral("postgres"), QStringLiteral("-D"), m_data};
    m_postgres = std::make_unique<QProcess>();
    m_postgres->setWorkingDirectory(m_dir.path());
    m_postgres->setStandardOutputFile(m_dir.path() + QStringLiteral("/log"), QIODevice::Append);
    m_postgres->setStandardErrorFile(m_dir.path() + QStringLiteral("/log"), QIODevice::Append);
    m_postgres->start(QStringLiteral("setpriv"), arguments);
    m_running = m_postgres->waitForStarted(10000);
    // Ready when it answers: a minute at most (a loaded machine starts slowly).
    for (int wait = 0; m_running && !ready(); ++wait) {
        // The wait of 100 ms is both the pause between two pings and the check that the server has
        // died; 600 of them make the minute. The log is read before stop(), which clears m_running
        // and so ends the loop with false.
        if (wait == 600 || m_postgres->waitForFinished(100)) {
            QFile log(m_dir.path() + QStringLiteral("/log"));
            m_error = QStringLiteral("the server did not start: ")
                      + (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString());
            stop();
        }
    }
    return m_running;
}

bool PgServer::ready() const
{
    // PQping needs no login, and the database postgres exists in every new cluster.
    return PQping(socketUri(QStringLiteral("postgres")).toUtf8().constData()) == PQPING_OK;
}

void PgServer::stop()
{
    // SIGINT: the fast shutdown, which ends every connection.
    if (m_postgres && m_postgres->state() != QProcess::NotRunning) {
        ::kill(pid_t(m_postgres->processId()), SIGINT);
        if (!m_postgres->waitForFinished(60000))
            m_postgres->kill();
    }
    m_postgres.reset();
    m_running = false;
}

QString PgServer::socketUri(const QString &database) const
{
    // The three values go in with one arg() call: the encoded folder contains %2F, which a later
    // call would take for the placeholder %2. libpq decodes the host and, as it begins with a
    // slash, treats it as a socket folder.
    return QStringLiteral("postgresql:///%1?host=%2&port=%3&user=pievario")
        .arg(database, QString::fromUtf8(QUrl::toPercentEncoding(m_dir.path())), QString::number(m_port));
}

QString PgServer::tcpUri(const QString &database, const QString &user) const
{
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3").arg(user).arg(m_port).arg(database);
}

void PgServer::run(const QString &sql, const QString &database) const
{
    PGconn *conn = PQconnectdb(socketUri(database).toUtf8().constData());
    // Without a connection the result is null, which PQresultStatus reports as a fatal error and
    // PQclear accepts, so both failures take the same way out.
    PGresult *result = PQstatus(conn) == CONNECTION_OK ? PQexec(conn, sql.toUtf8().constData()) : nullptr;
    const ExecStatusType status = PQresultStatus(result);
    // Copied into a string because PQclear and PQfinish free the text it comes from.
    const std::string message = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    PQclear(result);
    PQfinish(conn);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(message);
}

QString PgServer::createDatabase(const QString &name, const QString &copyOf) const
{
    // The name goes in unquoted and the server folds it to lower case, while the URI keeps it as
    // given: pass plain lower-case names. The server refuses to copy a database that has other
    // connections open.
    run(QStringLiteral("CREATE DATABASE %1").arg(name) + (copyOf.isEmpty() ? QString() : QStringLiteral(" TEMPLATE ") + copyOf));
    return socketUri(name);
}
