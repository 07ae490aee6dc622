#include "WindowHelp.h"

#include "HelpWindow.h"

WindowHelp::WindowHelp() = default;

WindowHelp::~WindowHelp() = default;

void WindowHelp::setHelpFile(const QString &path)
{
    if (path != m_path) {
        m_path = path;
        m_loaded = false;
    }
}

void WindowHelp::showContext(int contextId)
{
    if (!m_window)
        m_window = std::make_unique<HelpWindow>();
    // A file that could not be read is tried again at the next request: it may
    // have been put in place since.
    if (!m_loaded)
        m_loaded = m_window->load(m_path);
    // A context without a topic leaves the window on the topic it showed, or on
    // the first one when it showed none; the contents stay there to choose from.
    if (!m_window->showTopic(contextId) && m_window->currentTopic() == 0 && !m_window->file().topics().isEmpty())
        m_window->showTopic(m_window->file().topics().constFirst().contextId);
    m_window->bringToFront();
}

void WindowHelp::closeAll()
{
    if (m_window)
        m_window->hide();
}
