#pragma once

#include "DesktopLauncher.h"
#include "ExecutableProgramFolder.h"
#include "HostComputerName.h"
#include "LockFileSingleInstance.h"
#include "QtMessages.h"
#include "QtPrinters.h"
#include "SystemClock.h"
#include "WindowHelp.h"

// The real seams, installed for as long as this object lives. A program's main
// creates one after its QApplication, before any window:
//
//     QApplication app(argc, argv);
//     RealPlatform platform;
//     HelpRouter helpRouter; // Pievario only: F1 opens the help
class RealPlatform
{
public:
    RealPlatform();
    ~RealPlatform();

    RealPlatform(const RealPlatform &) = delete;
    RealPlatform &operator=(const RealPlatform &) = delete;

    WindowHelp &help() { return m_help; }

private:
    QtMessages m_messages;
    SystemClock m_clock;
    HostComputerName m_computerName;
    ExecutableProgramFolder m_programFolder;
    LockFileSingleInstance m_singleInstance;
    DesktopLauncher m_launcher;
    QtPrinters m_printers;
    WindowHelp m_help;
};
