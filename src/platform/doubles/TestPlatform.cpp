/*
 * Hands Platform the addresses of its own members and clears them in the destructor body, which
 * runs before those members are destroyed. A reset works on the doubles in place, so the installed
 * pointers stay valid.
 */
#include "TestPlatform.h"

#include "Platform.h"

TestPlatform::TestPlatform()
{
    Platform::setMessages(&m_messages);
    Platform::setClock(&m_clock);
    Platform::setComputerName(&m_computerName);
    Platform::setProgramFolder(&m_programFolder);
    Platform::setSingleInstance(&m_singleInstance);
    Platform::setLauncher(&m_launcher);
    Platform::setPrinters(&m_printers);
    Platform::setHelp(&m_help);
}

TestPlatform::~TestPlatform()
{
    Platform::clear();
}

void TestPlatform::reset()
{
    m_messages.reset();
    m_clock.reset();
    m_computerName.reset();
    m_programFolder.renew();
    m_singleInstance.reset();
    m_launcher.reset();
    m_printers.reset();
    m_help.reset();
}
