#pragma once

#include <QString>
#include <stdexcept>

// The one error of the report engine: a template that cannot be read, data that
// do not fit it, a font that is not installed, a file that cannot be written.
// The message is Italian and complete, ready for the user's message box.
class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString &message);

    QString message() const { return m_message; }

    // A fault at a line of a template file: the message names the file, the line
    // and what is wrong there.
    static ReportError atLine(const QString &fileName, int line, const QString &what);

private:
    QString m_message;
};
