#pragma once

#include "WindowEntry.h"

#include <QStringList>

#include <functional>
#include <vector>

// One picture button of the main window's launcher.
struct LauncherButton
{
    const char *name;    // the button's object name
    const char *caption; // UTF-8
    int tab;             // 0 Archivio, 1 Attività, 2 Stampe
    const char *icon;    // a picture of the program's resources
    const char *window;  // the instance name of the window it opens; nullptr for a command
    std::function<void()> action; // empty while its window is not part of the program
    bool needsArchive = true;     // refused, with a word, while no archive is open
};

// Every launcher button, tab by tab in the order they appear.
const std::vector<LauncherButton> &launcherButtons();

// The windows the launcher opens that 'windows' does not make: empty for the
// program's window list, or a window would be opened that was never created.
QStringList launcherWindowsMissingFrom(const WindowEntries &windows);
