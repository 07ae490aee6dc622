#pragma once

#include <QString>

#include <functional>
#include <vector>

// One of the program's windows as the window list creates and destroys it: its
// instance name ("frmGrigliaDiocesi"), how it is made into its global pointer,
// how it is freed again, and the global pointer it is held in.
//
// A window is registered once: in the windowEntries() of its module (the
// program's own windows in Finestre.cpp). The program's list is those lists in
// their order, and that order is the order of creation: there is no list of
// names beside it.
struct WindowEntry
{
    QString name;
    std::function<void()> create;
    std::function<void()> destroy;
    // The address of the global pointer the window is held in (&frmGrigliaDiocesi).
    const void *held = nullptr;
    // Made at the start of the run (the main window, the data module); every
    // other window is made when first opened.
    bool atStart = false;
};

using WindowEntries = std::vector<WindowEntry>;

// The entry of a window held in a global pointer: 'make' returns the new window.
template <typename Window, typename Make>
WindowEntry windowEntry(const char *name, Window *&global, Make make)
{
    return {QString::fromLatin1(name), [&global, make] { global = make(); },
            [&global] {
                delete global;
                global = nullptr;
            },
            &global};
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

// Creates the entries in their order; destroys them in the reverse order
// (a window never made is passed over).
void createWindows(const WindowEntries &entries);
// Creates only the entries made at the start, in their order.
void createStartWindows(const WindowEntries &entries);
void destroyWindows(const WindowEntries &entries);

// The list the program's windows are opened from (nullptr: none, as in a test
// that makes a few windows by hand). The list must outlive its use here.
void setOpenableWindows(const WindowEntries *entries);
// The name of the entry holding 'held' in that list; empty when none does.
QString openableWindowName(const void *held);
// Makes the window of the entry holding 'held', which must not exist yet; a
// window no entry holds is a fault of the program and raises std::logic_error.
void makeOnFirstOpening(const void *held);

// The window an opener shows (a launcher button, another window's button):
// every opener reaches its window through here. A window not made yet is made
// from its entry (a window nobody opens costs nothing at the start) and takes
// this computer's grid layout as the start-up would have given it. A window
// held by no entry is told as an error, not opened through a null pointer.
template <typename Window>
Window &openedWindow(Window *&global)
{
    if (!global)
        makeOnFirstOpening(&global);
    return *global;
}
