#pragma once

#include <QFile>

// A memory figure of this process from /proc/self/status, in megabytes:
// "VmRSS" (resident now) or "VmHWM" (the peak); 0 when it cannot be read.
inline double processMegabytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}
