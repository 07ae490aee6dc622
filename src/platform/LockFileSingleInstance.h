#pragma once

#include "SingleInstance.h"

#include <QString>

#include <memory>

class QLockFile;

// The claim is a lock file named after the program, "Pievario.lock", in the
// user's runtime folder. A lock file left behind by a process that no longer
// runs is taken over; one held by a running instance blocks however old it is.
class LockFileSingleInstance : public SingleInstance
{
public:
    // The folder is the user's runtime folder unless given (tests give their own).
    explicit LockFileSingleInstance(const QString &folder = defaultFolder());
    ~LockFileSingleInstance() override;

    bool claim() override;
    void release() override;

    QString lockFilePath() const;
    static QString defaultFolder();

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};
