/*
 * Returns the recorder to its initial state, with nothing recorded.
 */
#include "RecordingHelp.h"

void RecordingHelp::reset()
{
    m_helpFile.clear();
    m_contexts.clear();
    m_closeAlls = 0;
}
