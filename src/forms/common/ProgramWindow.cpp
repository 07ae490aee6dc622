/*
 * Builds the common frame of the program's dialogs and governs how they show and close. The
 * constructor applies the Frame and puts the tool bar on top of the layout; setVisible() maximises
 * before showing, showEvent() centres the other windows, and reject() hands closing to the
 * subclass's leave().
 */
#include "ProgramWindow.h"

#include "HelpContext.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

ProgramWindow::ProgramWindow(const Frame &frame, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint),
      m_maximised(frame.maximised)
{
    setObjectName(frame.objectName);
    setWindowTitle(frame.caption);
    if (frame.helpContext)
        HelpContext::set(this, frame.helpContext);
    if (frame.resizable || frame.maximised) {
        resize(frame.size);
        // A resizable window of 800 x 600 can shrink to 400 x 300.
        setMinimumSize(frame.size / 2);
    } else {
        setFixedSize(frame.size);
    }

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(6, 4, 6, 6);
    m_layout->setSpacing(6);
    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setFrameShape(QFrame::StyledPanel);
    m_toolBar = new QHBoxLayout(bar);
    m_toolBar->setContentsMargins(2, 2, 2, 2);
    m_toolBar->setSpacing(2);
    m_layout->addWidget(bar);
}

// QDialog turns a close request into reject(). The base version is not called, so the window stays
// open unless leave() closes it.
void ProgramWindow::reject()
{
    leave();
}

void ProgramWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QScreen *shown = screen();
    if (shown && !m_maximised)
        move(shown->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void ProgramWindow::setVisible(bool visible)
{
    // Maximised at every showing, even when the user made it smaller the last
    // time; the whole screen also where no window manager maximises windows.
    if (visible && m_maximised && !isVisible()) {
        if (const QScreen *place = screen())
            setGeometry(place->availableGeometry());
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    QDialog::setVisible(visible);
}

// QDialog would answer Escape with reject(), which here runs leave(); the key is therefore
// accepted and dropped.
void ProgramWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
