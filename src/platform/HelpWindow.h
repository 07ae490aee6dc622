#pragma once

#include "HelpFile.h"

#include <QDialog>
#include <QRect>

class QListWidget;
class QSplitter;
class QTextBrowser;
class QUrl;
class QWindow;

// The program's help window: the contents of the help file on the left, one
// topic at a time on the right. Links between topics stay in the window; links
// to web or mail addresses go to the desktop through the launcher.
//
// The program's windows are modal, and a modal window blocks every window that
// is not its own. The help therefore makes itself a transient of the modal
// window running, so that it takes clicks and keys while that window is open;
// never the child of a widget, so that it is destroyed with no window but the
// program. It follows by itself when a modal window opens over it or the one it
// followed is destroyed.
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

    // Shows the window in front of every other, above the modal window running,
    // where it was and as large as it was when last hidden, and no longer
    // minimised.
    void bringToFront();
    // The window the help follows: the modal window running when the help was
    // last shown or blocked; nullptr when it was shown outside modal windows.
    QWindow *owner() const;

protected:
    bool event(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showRow(int row);
    void followLink(const QUrl &url);
    // Links the help to the modal window running, or to none.
    void followModalWindow();
    void ownerDestroyed();
    // Widens the topic list to its longest title (the window too, when the
    // list would leave the topic less than half of it).
    void fitContents();

    QListWidget *m_contents;
    QTextBrowser *m_browser;
    QSplitter *m_splitter;
    HelpFile m_file;
    QString m_path;
    int m_current = 0;
    QMetaObject::Connection m_ownerWatch;
    // Where the window was, and how large, when it was last hidden.
    QRect m_placement;
};
