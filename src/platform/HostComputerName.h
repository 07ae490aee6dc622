#pragma once

#include "ComputerName.h"

#include <functional>

// The host name of the machine, whole (a domain part included), as the system
// gives it; "SenzaNome" when it gives nothing. The reading itself can be handed
// in, so that the fallback is checked without depending on the machine.
class HostComputerName : public ComputerName
{
public:
    using Reader = std::function<QString()>;

    HostComputerName();
    explicit HostComputerName(Reader read);

    QString name() const override;

private:
    Reader m_read;
};
