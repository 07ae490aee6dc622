/*
 * Hands the command's text, unchanged, to the connection to run.
 */
#include "SqlCommand.h"

#include "Engine.h"

int SqlCommand::execute()
{
    return m_connection.execute(m_text);
}
