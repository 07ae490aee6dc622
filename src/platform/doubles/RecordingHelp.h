#pragma once

#include "Help.h"

#include <QList>

// Records the help requests instead of opening a window.
class RecordingHelp : public Help
{
public:
    void setHelpFile(const QString &path) override { m_helpFile = path; }
    void showContext(int contextId) override { m_contexts.append(contextId); }
    void closeAll() override { ++m_closeAlls; }

    QString helpFile() const { return m_helpFile; }
    // The context ids asked for, in order.
    const QList<int> &contexts() const { return m_contexts; }
    int closeAlls() const { return m_closeAlls; }

    void reset();

private:
    QString m_helpFile;
    QList<int> m_contexts;
    int m_closeAlls = 0;
};
