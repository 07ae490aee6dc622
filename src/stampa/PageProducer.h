#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

class ReportDocument;
class ReportLayout;

// Lays out the pages of a report into a document while the program's event
// loop runs: a few pages at each turn, so that the preview opens on the first
// page at once and adds the others as they come, and stays responsive in the
// meantime. The footers print the page count known so far, and the final one
// once the last page is there. One thread: each turn is a zero-delay timer.
// A turn that fails (data the layout cannot print, a fault of the program)
// stops the timer and shows the standard error box: the pages laid out so far
// stay in the document, which is never complete.
class PageProducer : public QObject
{
    Q_OBJECT

public:
    static constexpr int pagesPerTurn = 4;

    // The layout is taken over; the document, empty, is the caller's and must
    // outlive this producer.
    PageProducer(std::unique_ptr<ReportLayout> layout, ReportDocument &document, QObject *parent = nullptr);
    ~PageProducer() override;

    // One turn now: the first pages (every page of a short report).
    void layOutFirstPages();
    // The other pages, turn after turn in the event loop.
    void start();
    // One turn: up to pagesPerTurn pages; false once the document is complete.
    bool turn();
    bool isFinished() const;
    // A turn of the timer failed: no further turn runs.
    bool hasFailed() const { return m_failed; }
    int rowsDone() const;
    int rowCount() const;

Q_SIGNALS:
    // The document has more pages (or, when the layout started again, others).
    void pagesChanged();
    // The last page is laid out and every footer prints the final count.
    void finished();
    // A turn of the timer failed, after its error was shown.
    void failed();

private:
    void timerTurn();
    void endPass();

    std::unique_ptr<ReportLayout> m_layout;
    ReportDocument &m_document;
    QTimer m_timer;
    int m_guess = 1;
    int m_passes = 1;
    bool m_failed = false;
};
