/*
 * Shows how far a long print or export has come and carries the user's wish to stop back to the
 * work. The step methods word their own texts and hand them to update, which decides whether to
 * draw, lets events through and returns false once stopped. The work must therefore call regularly
 * and end when it gets false. m_started delays the window's appearance, m_shownAt spaces the
 * redraws, and m_stopped holds until start clears it.
 */
#include "ProgressWindow.h"

#include "Clock.h"
#include "Platform.h"
#include "StandardError.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ProgressWindow::ProgressWindow(QWidget *parent)
    : QDialog(parent), m_heading(new QLabel(this)), m_page(new QLabel(this)), m_rows(new QLabel(this)),
      m_bar(new QProgressBar(this)), m_cancel(new QPushButton(QStringLiteral("Annulla"), this))
{
    setObjectName(QStringLiteral("frmAvanzamento"));
    setWindowTitle(QStringLiteral("Stampa"));
    setWindowModality(Qt::ApplicationModal);
    m_heading->setObjectName(QStringLiteral("lblPreparazione"));
    m_page->setObjectName(QStringLiteral("lblPagina"));
    m_rows->setObjectName(QStringLiteral("lblRighe"));
    m_bar->setObjectName(QStringLiteral("barAvanzamento"));
    m_bar->setTextVisible(false);
    m_cancel->setObjectName(QStringLiteral("btnAnnulla"));
    m_cancel->setToolTip(QStringLiteral("Interrompe la stampa: non viene scritto nulla"));
    connectGuarded(m_cancel, &QPushButton::clicked, this, &ProgressWindow::stop);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_page);
    layout->addWidget(m_rows);
    layout->addWidget(m_bar);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    start();
}

void ProgressWindow::start()
{
    m_started = Platform::clock().now();
    m_stopped = false;
}

// The number of pages is not passed here, so the rows drive the bar: 120 of 400 rows fill 30% of
// it, whatever the page.
bool ProgressWindow::keepGoing(int page, int rowsDone, int rowCount)
{
    return update(QStringLiteral("Preparazione della stampa…"), QStringLiteral("Pagina %1").arg(page),
                  QStringLiteral("Righe %1 di %2").arg(rowsDone).arg(rowCount), rowsDone, rowCount);
}

bool ProgressWindow::pagePainted(int page, int pageCount)
{
    return update(QStringLiteral("Preparazione della stampa…"),
                  QStringLiteral("Pagina %1 di %2").arg(page).arg(pageCount), QString(), page, pageCount);
}

bool ProgressWindow::rowsWritten(int rowsDone, int rowCount)
{
    return update(QStringLiteral("Esportazione dell'elenco in Excel…"), QString(),
                  QStringLiteral("Righe %1 di %2").arg(rowsDone).arg(rowCount), rowsDone, rowCount);
}

bool ProgressWindow::readingData()
{
    return update(QStringLiteral("Lettura dei dati della stampa…"), QString(), QString(), 0, 0);
}

bool ProgressWindow::pageSent(int page, int pageCount)
{
    return update(QStringLiteral("Invio alla stampante…"), QStringLiteral("Pagina %1 di %2").arg(page).arg(pageCount),
                  QString(), page, pageCount);
}

bool ProgressWindow::update(const QString &heading, const QString &page, const QString &rows, int done, int total)
{
    // Once stopped, further calls neither draw nor process events.
    if (m_stopped)
        return false;
    const QDateTime now = Platform::clock().now();
    // Measured from start: at 499 ms the work goes on unseen, at 500 ms the window appears.
    if (!isVisible() && m_started.msecsTo(now) < showAfterMs)
        return true;
    // The figures change a few times a second at most: drawing them after
    // every page would cost a long list more than its pages.
    if (isVisible() && m_shownAt.msecsTo(now) < refreshMs) {
        // Events run even when the redraw is skipped, or the button would be deaf between
        // refreshes. The click may arrive in this very call, so the flag is read afterwards.
        QCoreApplication::processEvents();
        return !m_stopped;
    }
    m_shownAt = now;
    m_heading->setText(heading);
    m_page->setText(page);
    m_page->setVisible(!page.isEmpty());
    m_rows->setText(rows);
    m_rows->setVisible(!rows.isEmpty());
    // A range of 0 to 0 would turn the bar into Qt's busy indicator; a total of 0 gives 0 to 1, an
    // empty bar.
    m_bar->setRange(0, std::max(1, total));
    m_bar->setValue(done);
    if (!isVisible()) {
        show();
        raise();
        activateWindow();
        Q_EMIT shown();
    }
    QCoreApplication::processEvents();
    return !m_stopped;
}

void ProgressWindow::finish()
{
    // Unlike close, hide does not pass through reject, so finished work is not marked as stopped.
    hide();
}

void ProgressWindow::reject()
{
    // QDialog::reject is not called: the window stays up until the work notices the stop and calls
    // finish.
    stop();
}

void ProgressWindow::stop()
{
    m_stopped = true;
}
