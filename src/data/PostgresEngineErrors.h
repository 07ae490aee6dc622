#pragma once

#include "SqlError.h"

#include <QString>

// What a user reads when the archive's server refuses something or cannot be
// reached: the Italian counterpart of EngineErrorText for PostgreSQL, naming
// the server without any password, with the server's own words on a last line
// for the technician.
namespace PostgresEngineErrors {

// The kind of failure a SQLSTATE tells ("23505", "42P01" ...).
SqlError::Kind kindOf(const QString &sqlState);

// A statement the server refused, from its SQLSTATE and message.
SqlError refused(const QString &sqlState, const QString &serverText, const QString &server);

// The connection could not be made: the server is unreachable, refused the
// login, or has no such database.
SqlError cannotConnect(const QString &serverText, bool passwordRefused, const QString &server);

// The connection broke in the middle of work: nothing of the operation was kept.
SqlError connectionLost(const QString &serverText, const QString &server);

} // namespace PostgresEngineErrors
