#pragma once

#include <QString>

class Clock;
class ComputerName;
class Help;
class Launcher;
class Messages;
class Printers;
class ProgramFolder;
class SingleInstance;

// Where the program finds its seams to the desktop. The program's main installs
// the real ones (RealPlatform), a test the doubles (TestPlatform); the objects
// stay owned by whoever installed them. Asking for a seam nobody installed ends
// the program with a message naming it: a test that forgot to install the
// doubles stops at once instead of showing a real message box nobody answers.
class Platform
{
public:
    Platform() = delete;

    static Messages &messages();
    static Clock &clock();
    // This computer's name, "SenzaNome" when it has none.
    static QString computerName();
    // The program folder, with a trailing '/'.
    static QString programFolder();
    static SingleInstance &singleInstance();
    static Launcher &launcher();
    static Printers &printers();
    static Help &help();

    // Each setter installs one seam; nullptr uninstalls it.
    static void setMessages(Messages *messages);
    static void setClock(Clock *clock);
    static void setComputerName(ComputerName *computerName);
    static void setProgramFolder(ProgramFolder *programFolder);
    static void setSingleInstance(SingleInstance *singleInstance);
    static void setLauncher(Launcher *launcher);
    static void setPrinters(Printers *printers);
    static void setHelp(Help *help);
    // Uninstalls every seam.
    static void clear();
};
