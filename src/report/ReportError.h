#pragma once

#include "UserError.h"

// The one error of the report engine: a template that cannot be read, data that
// do not fit it, a font that is not installed, a file that cannot be written.
// The message is Italian and complete, ready for the user's message box.
class ReportError : public UserError
{
public:
    explicit ReportError(const QString &message);

    // A fault at a line of a template file: the message names the file, the line
    // (and the column, when given) and what is wrong there.
    static ReportError atLine(const QString &fileName, int line, const QString &what, int column = 0);
    // The same for a line of a fragment that the template includes: the message
    // names the fragment, the template and the fragment's line.
    static ReportError inFragment(const QString &templateFile, const QString &fragmentFile, int line,
                                  const QString &what, int column = 0);
    // One of the two, by the file the line belongs to (empty: the template).
    static ReportError atSource(const QString &templateFile, const QString &sourceFile, int line,
                                const QString &what, int column = 0);
};
