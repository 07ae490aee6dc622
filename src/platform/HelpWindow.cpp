#include "HelpWindow.h"

#include "Launcher.h"
#include "Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>

#include <algorithm>

HelpWindow::HelpWindow(QWidget *parent)
    : QDialog(parent)
    , m_contents(new QListWidget)
    , m_browser(new QTextBrowser)
    , m_splitter(new QSplitter(Qt::Horizontal))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Guida"));
    // A help window stays open beside the program's windows.
    setModal(false);

    m_contents->setObjectName(QStringLiteral("contents"));
    m_browser->setObjectName(QStringLiteral("topic"));
    // Every link passes through followLink(), so that none leaves the program
    // except through the launcher.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);

    m_splitter->addWidget(m_contents);
    m_splitter->addWidget(m_browser);
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 3);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);
    resize(800, 560);

    connect(m_contents, &QListWidget::currentRowChanged, this, &HelpWindow::showRow);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
}

bool HelpWindow::load(const QString &path)
{
    m_path = path;
    m_current = 0;
    const bool read = m_file.read(path);

    const QSignalBlocker blocker(m_contents);
    m_contents->clear();
    m_browser->clear();
    if (!read) {
        setWindowTitle(QStringLiteral("Guida"));
        m_browser->setPlainText(QStringLiteral("Impossibile aprire la guida\n") + path + QLatin1Char('\n')
                                + m_file.errorString());
        return false;
    }

    setWindowTitle(m_file.title().isEmpty() ? QStringLiteral("Guida") : m_file.title());
    m_browser->document()->setDefaultStyleSheet(m_file.styleSheet());
    // Pictures of the topics are named relative to the help file.
    m_browser->setSearchPaths({QFileInfo(path).absolutePath()});
    for (const HelpFile::Topic &topic : m_file.topics()) {
        auto *item = new QListWidgetItem(topic.title, m_contents);
        item->setData(Qt::UserRole, topic.contextId);
        item->setToolTip(topic.title);
    }
    fitContents();
    return true;
}

void HelpWindow::fitContents()
{
    const int titles = m_contents->sizeHintForColumn(0) + 2 * m_contents->frameWidth()
                       + m_contents->verticalScrollBar()->sizeHint().width() + 8;
    m_contents->setMinimumWidth(std::min(titles, 480));
    const int room = std::max(width(), 2 * m_contents->minimumWidth() + m_splitter->handleWidth());
    if (room > width())
        resize(room, height());
    m_splitter->setSizes({m_contents->minimumWidth(), room - m_contents->minimumWidth() - m_splitter->handleWidth()});
}

bool HelpWindow::showTopic(int contextId)
{
    const QList<HelpFile::Topic> &topics = m_file.topics();
    for (int row = 0; row < topics.size(); ++row) {
        if (topics.at(row).contextId == contextId) {
            // Selecting the row shows the topic (showRow); the topic already
            // selected is shown again from its start.
            if (m_contents->currentRow() == row)
                showRow(row);
            else
                m_contents->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

void HelpWindow::showRow(int row)
{
    const QList<HelpFile::Topic> &topics = m_file.topics();
    if (row < 0 || row >= topics.size())
        return;
    const HelpFile::Topic &topic = topics.at(row);
    m_current = topic.contextId;
    m_browser->setHtml(HelpFile::topicHtml(topic));
}

void HelpWindow::followLink(const QUrl &url)
{
    // A link to a topic: "#topic-2200", or the help file's own name before it.
    const bool sameDocument = url.isRelative()
        && (url.path().isEmpty() || QFileInfo(url.path()).fileName() == QFileInfo(m_path).fileName());
    if (sameDocument) {
        if (const int contextId = HelpFile::contextOfAnchor(url.fragment()))
            showTopic(contextId);
        return;
    }
    const QUrl target = url.isRelative()
        ? QUrl::fromLocalFile(QFileInfo(m_path).absolutePath() + QLatin1Char('/')).resolved(url)
        : url;
    Platform::launcher().openUrl(target);
}

void HelpWindow::bringToFront()
{
    followModalWindow();
    // A dialog shown again without a position of its own is placed over the
    // window it follows; the help goes back where the user left it.
    if (!isVisible() && m_placement.isValid() && windowState() == Qt::WindowNoState)
        setGeometry(m_placement);
    // Minimised by the user, it is brought back as it was before.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

QWindow *HelpWindow::owner() const
{
    const QWindow *handle = windowHandle();
    return handle ? handle->transientParent() : nullptr;
}

bool HelpWindow::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // A modal window opened while the help exists blocks it; the help follows
    // that window instead, and takes input again.
    if (event->type() == QEvent::WindowBlocked)
        followModalWindow();
    return handled;
}

void HelpWindow::hideEvent(QHideEvent *event)
{
    m_placement = normalGeometry();
    QDialog::hideEvent(event);
}

void HelpWindow::followModalWindow()
{
    winId(); // creates the window handle the link lives on
    QWindow *handle = windowHandle();
    QWindow *modal = QGuiApplication::modalWindow();
    // A modal window opened from the help itself blocks it, as any modal window
    // blocks its opener: following it would make each the other's transient.
    if (modal && (modal == handle || handle->isAncestorOf(modal, QWindow::IncludeTransients)))
        return;
    if (modal == handle->transientParent())
        return;
    disconnect(m_ownerWatch);
    handle->setTransientParent(modal);
    if (modal)
        m_ownerWatch = connect(modal, &QObject::destroyed, this, &HelpWindow::ownerDestroyed);
}

void HelpWindow::ownerDestroyed()
{
    // The link to the destroyed window is already empty: the modal window still
    // running, if any, takes its place, so that the help is not left blocked.
    followModalWindow();
}
