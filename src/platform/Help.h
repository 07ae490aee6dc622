#pragma once

#include <QString>

// The help: opens the help file at the topic of a context id. The F1 routing
// (HelpRouter) asks through here, so a test sees which context was asked.
class Help
{
public:
    virtual ~Help() = default;

    // The help file requests are served from (the start-up sets it once).
    virtual void setHelpFile(const QString &path) = 0;
    virtual void showContext(int contextId) = 0;
    // Closes whatever help the program opened (when the program ends).
    virtual void closeAll() = 0;
};
