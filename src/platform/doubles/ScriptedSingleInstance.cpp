/*
 * Answers each claim from the flag the test sets, and counts the claims.
 */
#include "ScriptedSingleInstance.h"

bool ScriptedSingleInstance::claim()
{
    ++m_claims;
    if (!m_otherRunning)
        m_held = true;
    return m_held;
}

void ScriptedSingleInstance::reset()
{
    m_otherRunning = false;
    m_held = false;
    m_claims = 0;
}
