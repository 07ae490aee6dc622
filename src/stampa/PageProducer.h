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
    int rowsDone() const;
    int rowCount() const;

Q_SIGNALS:
    // The document has more pages (or, when the layout started again, others).
    void pagesChanged();
    // The last page is laid out and every footer prints the final count.
    void finished();

private:
    void endPass();

    std::unique_ptr<ReportLayout> m_layout;
    ReportDocument &m_document;
    QTimer m_timer;
    int m_guess = 1;
    int m_passes = 1;
};
