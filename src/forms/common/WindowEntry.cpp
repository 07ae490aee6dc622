#include "WindowEntry.h"

void createWindows(const WindowEntries &entries)
{
    for (const WindowEntry &entry : entries)
        entry.create();
}

void destroyWindows(const WindowEntries &entries)
{
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        entry->destroy();
}
