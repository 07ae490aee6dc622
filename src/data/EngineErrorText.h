#pragma once

#include "SqlError.h"

#include <QString>

// What a user reads when the archive's engine refuses something: one place that
// turns the engine's result code and English text into an Italian message that
// names the archive and says what to do, with the engine's text on a last line
// of its own for the technician.
namespace EngineErrorText {

// The kind of failure an SQLite result code (primary or extended) and its text tell.
SqlError::Kind kindOf(int code, const QString &engineText);

// The error for an engine failure on the archive at 'archive'.
SqlError error(int code, const QString &engineText, const QString &archive);

// The Italian text for a kind of failure, without the engine's line.
QString explanation(SqlError::Kind kind, int code, const QString &engineText, const QString &archive);

// The last line of a message: the engine's own words.
QString detailLine(const QString &engineText);

// Nothing is open: where to choose the archive.
SqlError noArchiveOpen();
// Opening a path that names no file, or names a folder.
SqlError missingArchive(const QString &path);

// A path or a text shortened for a message: a whole megabyte of it helps nobody.
QString shortened(const QString &text, int length = 200);

} // namespace EngineErrorText
