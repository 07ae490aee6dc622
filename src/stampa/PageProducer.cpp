#include "PageProducer.h"

#include "ReportDocument.h"
#include "ReportLayout.h"
#include "StandardError.h"

PageProducer::PageProducer(std::unique_ptr<ReportLayout> layout, ReportDocument &document, QObject *parent)
    : QObject(parent), m_layout(std::move(layout)), m_document(document)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &PageProducer::timerTurn);
    m_document.clear();
    m_layout->begin(m_guess);
}

PageProducer::~PageProducer() = default;

void PageProducer::layOutFirstPages()
{
    turn();
}

void PageProducer::start()
{
    if (!isFinished() && !m_failed)
        m_timer.start();
}

// The timer's turn runs inside the error boundary: the timer stops before the
// error box opens, or the box's own event loop would run the failing turn again.
void PageProducer::timerTurn()
{
    bool stopped = false;
    guarded([this] { turn(); },
            [this, &stopped] {
                m_timer.stop();
                m_failed = true;
                stopped = true;
            });
    if (stopped)
        Q_EMIT failed();
}

bool PageProducer::isFinished() const
{
    return m_document.isComplete();
}

bool PageProducer::turn()
{
    if (isFinished())
        return false;
    bool more = true;
    for (int i = 0; i < pagesPerTurn && more; ++i) {
        ReportLayout::Page page;
        more = m_layout->nextPage(page);
        if (more) {
            const int number = m_document.pageCount() + 1;
            m_document.appendPage(std::move(page), m_layout->footer(number, number));
        }
    }
    if (!more)
        endPass();
    Q_EMIT pagesChanged();
    if (isFinished()) {
        m_timer.stop();
        Q_EMIT finished();
    }
    return !isFinished();
}

// A page header that prints the count may lay out otherwise once the count is
// known: then the pages are laid out again with it.
void PageProducer::endPass()
{
    const int count = m_document.pageCount();
    if (m_layout->headerPrintsPageValues() && count != m_guess && m_passes < ReportLayout::maximumPasses) {
        m_guess = count;
        ++m_passes;
        m_document.clear();
        m_layout->begin(m_guess);
        return;
    }
    for (int index = 0; index < count; ++index)
        m_document.setFooter(index, m_layout->footer(index + 1, count));
    m_document.setComplete(true);
}

int PageProducer::rowsDone() const
{
    return m_layout->rowsDone();
}

int PageProducer::rowCount() const
{
    return m_layout->rowCount();
}
