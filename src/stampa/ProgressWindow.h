#pragma once

#include "LayoutProgress.h"

#include <QDateTime>
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The small window of a report that takes a while: "Preparazione della
// stampa…" with the page reached and the rows done out of all the rows while
// the pages are laid out, the pages sent while they go to a printer, or the
// rows written while a list goes to a workbook, and
// "Annulla", which stops the work at the next page.
//
// It has no event loop of its own and no thread: the work calls keepGoing (or
// pageSent) after each page, and each call lets the program's events through,
// so that the window paints and its button answers. It shows only once the work
// has lasted showAfterMs by the program's clock, so a short report never
// flashes it. While shown it is application-modal: nothing else starts in the
// middle of the work.
class ProgressWindow : public QDialog, public LayoutProgress
{
    Q_OBJECT

public:
    static constexpr int showAfterMs = 500;
    static constexpr int refreshMs = 100;

    explicit ProgressWindow(QWidget *parent = nullptr);

    // The work starts now: the time the window waits from, the stop forgotten.
    void start();
    bool keepGoing(int page, int rowsDone, int rowCount) override;
    bool pagePainted(int page, int pageCount) override;
    bool rowsWritten(int rowsDone, int rowCount) override;
    // While the archive works on the report's data.
    bool readingData();
    // While pages go to a printer: `page` of `pageCount` sent.
    bool pageSent(int page, int pageCount);
    // The work is over: the window goes.
    void finish();
    bool stopped() const { return m_stopped; }

    // Closing the window, or Esc, stops as "Annulla" does.
    void reject() override;

Q_SIGNALS:
    // The window has just appeared.
    void shown();

private:
    bool update(const QString &heading, const QString &page, const QString &rows, int done, int total);
    void stop();

    QLabel *m_heading;
    QLabel *m_page;
    QLabel *m_rows;
    QProgressBar *m_bar;
    QPushButton *m_cancel;
    QDateTime m_started;
    QDateTime m_shownAt;
    bool m_stopped = false;
};
