#pragma once

#include "FixedComputerName.h"
#include "FixedPrinters.h"
#include "RecordingHelp.h"
#include "RecordingLauncher.h"
#include "ScriptedMessages.h"
#include "ScriptedSingleInstance.h"
#include "TemporaryProgramFolder.h"
#include "TestClock.h"

// Every seam's double, installed for as long as this object lives. A test keeps
// one as a member and resets it in init(), so each test starts with an empty
// script, the clock at its start time, "PC-PROVA" as computer name, a new empty
// program folder, a printer, and nothing recorded:
//
//     class TestFedeli : public QObject {
//         ...
//         void init() { m_platform.reset(); }
//         TestPlatform m_platform;
//     };
class TestPlatform
{
public:
    TestPlatform();
    ~TestPlatform();

    TestPlatform(const TestPlatform &) = delete;
    TestPlatform &operator=(const TestPlatform &) = delete;

    void reset();

    ScriptedMessages &messages() { return m_messages; }
    TestClock &clock() { return m_clock; }
    FixedComputerName &computerName() { return m_computerName; }
    TemporaryProgramFolder &programFolder() { return m_programFolder; }
    ScriptedSingleInstance &singleInstance() { return m_singleInstance; }
    RecordingLauncher &launcher() { return m_launcher; }
    FixedPrinters &printers() { return m_printers; }
    RecordingHelp &help() { return m_help; }

private:
    ScriptedMessages m_messages;
    TestClock m_clock;
    FixedComputerName m_computerName;
    TemporaryProgramFolder m_programFolder;
    ScriptedSingleInstance m_singleInstance;
    RecordingLauncher m_launcher;
    FixedPrinters m_printers;
    RecordingHelp m_help;
};
