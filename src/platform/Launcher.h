#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

// Starting other programs and handing folders, files and addresses to the
// desktop. Each call tells whether it worked, so that a caller can report it.
class Launcher
{
public:
    virtual ~Launcher() = default;

    // Variables set for a started program on top of this program's environment.
    using Environment = QMap<QString, QString>;

    // Starts a program without waiting for it (the report program, an image
    // editor). What it must be told that others may not read goes in its
    // environment: its command line is visible to every user of the computer.
    virtual bool startDetached(const QString &program, const QStringList &arguments = {}, const QString &workingFolder = {},
                               const Environment &environment = {}) = 0;
    // The full path of an installed program found on the search path; empty when
    // there is none.
    virtual QString findProgram(const QString &name) const = 0;
    // Opens an address in the desktop's program for it.
    virtual bool openUrl(const QUrl &url) = 0;

    // A folder or a file, in the desktop's file manager or default program.
    bool openPath(const QString &path);
    // A new mail to the address ("mailto:" is added when missing).
    bool openMail(const QString &address);
    // A web address as a user writes it ("www.parrocchia.it"): http is assumed
    // when no scheme is given.
    bool openWeb(const QString &address);

    static QUrl mailUrl(const QString &address);
    static QUrl webUrl(const QString &address);
};
