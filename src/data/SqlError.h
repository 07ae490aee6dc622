#pragma once

#include "UserError.h"

// The error every data-layer operation raises: a message a user can read (in
// Italian, naming the archive and saying what to do; the engine's own text, when
// there is one, follows on a line of its own for the technician), what kind of
// failure it was, and the engine's result code.
class SqlError : public UserError
{
public:
    enum class Kind {
        Other,
        NoArchive,    // no archive is open
        NotAnArchive, // the file is not an archive
        Damaged,
        ReadOnly,     // the file, its folder or the connection cannot be written
        CannotOpen,   // missing file, a folder, an unreachable place
        Busy,         // another computer held the archive past the wait
        DiskFull,
        DiskError,
        OtherVersion, // a table or column the program expects is missing
        Refused,      // a constraint refused the values
        Statement,    // the statement's text is wrong
    };

    explicit SqlError(const QString &message, Kind kind = Kind::Other, int code = 0)
        : UserError(message), m_kind(kind), m_code(code)
    {
    }

    Kind kind() const { return m_kind; }
    // The engine's extended result code; 0 when the error is not the engine's.
    int code() const { return m_code; }

private:
    Kind m_kind;
    int m_code;
};
