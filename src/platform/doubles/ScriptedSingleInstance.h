#pragma once

#include "SingleInstance.h"

// A guard whose answer the test chooses: another instance running or not.
class ScriptedSingleInstance : public SingleInstance
{
public:
    bool claim() override;
    void release() override { m_held = false; }

    void setOtherInstanceRunning(bool running) { m_otherRunning = running; }
    bool held() const { return m_held; }
    int claims() const { return m_claims; }

    void reset();

private:
    bool m_otherRunning = false;
    bool m_held = false;
    int m_claims = 0;
};
