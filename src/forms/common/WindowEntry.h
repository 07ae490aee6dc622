#pragma once

#include <QString>

#include <functional>
#include <vector>

// One of the program's windows as the window list creates and destroys it: its
// instance name ("frmGrigliaDiocesi"), how it is made into its global pointer,
// and how it is freed again.
struct WindowEntry
{
    QString name;
    std::function<void()> create;
    std::function<void()> destroy;
};

using WindowEntries = std::vector<WindowEntry>;

// The entry of a window held in a global pointer: 'make' returns the new window.
template <typename Window, typename Make>
WindowEntry windowEntry(const char *name, Window *&global, Make make)
{
    return {QString::fromLatin1(name), [&global, make] { global = make(); }, [&global] {
                delete global;
                global = nullptr;
            }};
}

// The entry of a window made on the data module: 'module' is the pointer the
// module is held in (form_DB), read when the window is made, since the window
// list makes the data module just before the windows.
template <typename Window, typename Module>
WindowEntry moduleWindowEntry(const char *name, Window *&global, Module *const &module)
{
    Module *const *held = &module;
    return windowEntry(name, global, [held] { return new Window(**held); });
}

// Creates the entries in their order; destroys them in the reverse order.
void createWindows(const WindowEntries &entries);
void destroyWindows(const WindowEntries &entries);
