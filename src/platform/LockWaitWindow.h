#pragma once

#include "LockWait.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The window that tells the user another computer holds the archive while this
// one waits for it: it appears after about a second of waiting, offers
// "Annulla" to give up, and goes as soon as the lock is taken.
//
// It has no event loop of its own: the engine's wait calls keepWaiting over and
// over, and each call lets the program's events through, so that the window
// paints and its button answers. While shown it is application-modal, so that
// no other window starts something on the archive in the middle of the wait.
// Installed on the connection with SqliteEngine::setLockWait; it must outlive
// the connection's use.
class LockWaitWindow : public QDialog, public LockWait
{
    Q_OBJECT

public:
    // How long a wait lasts before the window shows.
    static constexpr int showAfterMs = 1000;

    explicit LockWaitWindow(QWidget *parent = nullptr);

    bool keepWaiting(int waitedMs, const QString &archive) override;
    void waitEnded() override;

    // Closing the window, or Esc, gives up as "Annulla" does.
    void reject() override;

private:
    void giveUp();

    QLabel *m_archive;
    QPushButton *m_cancel;
    bool m_givenUp = false;
};
