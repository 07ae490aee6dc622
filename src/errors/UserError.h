#pragma once

#include <QString>

#include <stdexcept>

// An error written for the user: message() is the Italian text the message box
// shows, complete (what the failure was, what to do). what() holds the same
// text in UTF-8, for a log or a debugger.
//
// A standard exception (std::runtime_error, std::out_of_range, ...) is a fault
// of the program, not a message: its what() is a programmer's English text,
// and the error boundary shows it only as a detail under its own Italian
// sentence. Anything the user is meant to read is thrown as a UserError or as
// an error derived from it (SqlError, ReportError).
class UserError : public std::runtime_error
{
public:
    explicit UserError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

    QString message() const { return m_message; }

private:
    QString m_message;
};
