#pragma once

#include "ProgramFolder.h"

// The folder of the running executable.
class ExecutableProgramFolder : public ProgramFolder
{
public:
    QString path() const override;
};
