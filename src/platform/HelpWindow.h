#pragma once

#include "HelpFile.h"

#include <QDialog>

class QListWidget;
class QTextBrowser;
class QUrl;

// The program's help window: the contents of the help file on the left, one
// topic at a time on the right. Links between topics stay in the window; links
// to web or mail addresses go to the desktop through the launcher.
class HelpWindow : public QDialog
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // Reads the help file and lists its topics; when it cannot be read the
    // window says so and lists nothing.
    bool load(const QString &path);
    QString path() const { return m_path; }
    const HelpFile &file() const { return m_file; }

    // Shows the topic of a context id; false, leaving the window as it was,
    // when the file has no such topic.
    bool showTopic(int contextId);
    int currentTopic() const { return m_current; }

private:
    void showRow(int row);
    void followLink(const QUrl &url);

    QListWidget *m_contents;
    QTextBrowser *m_browser;
    HelpFile m_file;
    QString m_path;
    int m_current = 0;
};
