#pragma once

#include <QString>
#include <stdexcept>

// The error every data-layer operation raises: the engine's (or the translator's)
// message, in the form a user or a technician can read.
class SqlError : public std::runtime_error
{
public:
    explicit SqlError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    QString message() const { return m_message; }

private:
    QString m_message;
};
