#include "ComputerName.h"

QString ComputerName::orFallback(const QString &read)
{
    // A name of blanks is as good as none: no row could be told apart by it.
    return read.trimmed().isEmpty() ? fallback() : read;
}
