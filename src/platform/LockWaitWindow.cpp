/*
 * Lets the user abandon a wait for the archive. The waiting code calls keepWaiting() repeatedly
 * until it returns false; the button and reject() only set m_givenUp, which keepWaiting() reports.
 * waitEnded() must follow each wait: it clears the flag, which would otherwise refuse the next
 * wait at once.
 */
#include "LockWaitWindow.h"

#include "EngineErrorText.h"

#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

LockWaitWindow::LockWaitWindow(QWidget *parent)
    : QDialog(parent), m_archive(new QLabel(this)), m_cancel(new QPushButton(QStringLiteral("Annulla"), this))
{
    setObjectName(QStringLiteral("frmAttesaArchivio"));
    setWindowTitle(QStringLiteral("Pievario"));
    setWindowModality(Qt::ApplicationModal);
    auto *text = new QLabel(QStringLiteral("L'archivio è in uso da un altro computer, attendo…"), this);
    m_archive->setWordWrap(true);
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0); // no end known: the bar just moves
    bar->setTextVisible(false);
    m_cancel->setObjectName(QStringLiteral("btnAnnulla"));
    connect(m_cancel, &QPushButton::clicked, this, &LockWaitWindow::giveUp);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_archive);
    layout->addWidget(bar);
    layout->addLayout(buttons);
}

bool LockWaitWindow::keepWaiting(int waitedMs, const QString &archive)
{
    if (m_givenUp)
        return false;
    if (!isVisible()) {
        // A call at 999 ms returns here with no window and no events processed; at 1000 ms the
        // window appears.
        if (waitedMs < showAfterMs)
            return true;
        m_archive->setText(EngineErrorText::shortened(QDir::toNativeSeparators(archive)));
        show();
        raise();
        activateWindow();
    }
    // A click on the button is delivered in here, so the flag is read again afterwards.
    QCoreApplication::processEvents();
    return !m_givenUp;
}

void LockWaitWindow::waitEnded()
{
    hide();
    m_givenUp = false;
}

void LockWaitWindow::reject()
{
    // QDialog::reject() is not called, so the window stays visible until waitEnded() hides it.
    giveUp();
}

void LockWaitWindow::giveUp()
{
    m_givenUp = true;
}
