#pragma once

#include "ProgramFolder.h"

#include <QTemporaryDir>

#include <memory>

// A program folder of its own for each test: an empty temporary folder, removed
// with everything in it when the next one replaces it or this object ends.
class TemporaryProgramFolder : public ProgramFolder
{
public:
    TemporaryProgramFolder();

    QString path() const override;
    // Replaces the folder with a new, empty one.
    void renew();

private:
    std::unique_ptr<QTemporaryDir> m_folder;
};
