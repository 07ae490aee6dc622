/*
 * Runs the create and destroy callbacks of a window list, forwards to create and backwards to
 * destroy, and makes single windows on demand. The on-demand path searches a list that is only
 * pointed to, so setOpenableWindows must be called before makeOnFirstOpening, which throws when no
 * entry matches.
 */
#include "WindowEntry.h"

#include "GridLayoutMenu.h"

#include <algorithm>
#include <stdexcept>

namespace {

const WindowEntries *openable = nullptr;

const WindowEntry *entryHolding(const void *held)
{
    if (!openable)
        return nullptr;
    // Compares the addresses of the global pointers, not the windows in them, so an entry is found
    // while its window is still null.
    const auto found = std::find_if(openable->begin(), openable->end(), [held](const WindowEntry &e) { return e.held == held; });
    return found == openable->end() ? nullptr : &*found;
}

} // namespace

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

void setOpenableWindows(const WindowEntries *entries)
{
    openable = entries;
}

QString openableWindowName(const void *held)
{
    const WindowEntry *entry = entryHolding(held);
    return entry ? entry->name : QString();
}

void makeOnFirstOpening(const void *held)
{
    const WindowEntry *entry = entryHolding(held);
    if (!entry)
        throw std::logic_error("a window is opened that no entry of the window list makes");
    entry->create();
    GridLayoutMenu::loadLayoutsOfNewGrids();
}

void createStartWindows(const WindowEntries &entries)
{
    for (const WindowEntry &entry : entries)
        if (entry.atStart)
            entry.create();
}
