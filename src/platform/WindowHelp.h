#pragma once

#include "Help.h"

#include <memory>

class HelpWindow;

// The program's help: one help window, created at the first request, brought
// to the front at the topic asked for.
class WindowHelp : public Help
{
public:
    WindowHelp();
    ~WindowHelp() override;

    void setHelpFile(const QString &path) override;
    void showContext(int contextId) override;
    void closeAll() override;

    // The window, once a request has created it.
    HelpWindow *window() const { return m_window.get(); }

private:
    QString m_path;
    bool m_loaded = false;
    std::unique_ptr<HelpWindow> m_window;
};
