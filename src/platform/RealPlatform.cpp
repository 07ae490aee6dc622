/*
 * Points each Platform slot at a member of this object, and empties the slots before those members
 * are destroyed.
 */
#include "RealPlatform.h"

#include "Platform.h"

RealPlatform::RealPlatform()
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

RealPlatform::~RealPlatform()
{
    // The members outlive this body, so the help window can still be hidden here.
    m_help.closeAll();
    Platform::clear();
}
