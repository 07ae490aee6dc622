/*
 * Passes the reader's result, or an empty string without a reader, through orFallback().
 */
#include "HostComputerName.h"

#include <QSysInfo>

HostComputerName::HostComputerName()
    : m_read(&QSysInfo::machineHostName)
{
}

HostComputerName::HostComputerName(Reader read)
    : m_read(std::move(read))
{
}

QString HostComputerName::name() const
{
    return orFallback(m_read ? m_read() : QString());
}
