#pragma once

#include <functional>
#include <vector>

// One picture button of the main window's launcher.
struct LauncherButton
{
    const char *name;    // the button's object name
    const char *caption; // UTF-8
    int tab;             // 0 Archivio, 1 Attività, 2 Stampe
    const char *icon;    // a picture of the program's resources
    std::function<void()> action; // empty while its window is not part of the program
    bool needsArchive = true;     // refused, with a word, while no archive is open
};

// Every launcher button, tab by tab in the order they appear.
const std::vector<LauncherButton> &launcherButtons();
