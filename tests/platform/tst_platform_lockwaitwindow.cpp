// The window shown while another computer holds the archive: hidden for the
// first second, then shown and painting while the engine waits; "Annulla" or
// Esc give up; gone when the wait ends.

#include "LockWaitWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

const QString archive = QStringLiteral("/srv/parrocchia/archivio.mdb");

} // namespace

class TestLockWaitWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void staysHiddenForTheFirstSecond();
    void showsTheWaitAndKeepsTheEventsGoing();
    void givesUp_data();
    void givesUp();

private:
    std::unique_ptr<LockWaitWindow> m_window;
};

void TestLockWaitWindow::init()
{
    m_window = std::make_unique<LockWaitWindow>();
}

void TestLockWaitWindow::staysHiddenForTheFirstSecond()
{
    bool delivered = false;
    // The handler goes with this test: it never runs into the next one's stack.
    QObject scope;
    QTimer::singleShot(0, &scope, [&] { delivered = true; });
    for (int waited : {0, 1, 500, LockWaitWindow::showAfterMs - 1})
        QVERIFY(m_window->keepWaiting(waited, archive));
    QVERIFY(!m_window->isVisible());
    QVERIFY(!delivered); // a short wait runs no other handler
}

void TestLockWaitWindow::showsTheWaitAndKeepsTheEventsGoing()
{
    bool delivered = false;
    QTimer::singleShot(0, this, [&] { delivered = true; });
    QVERIFY(m_window->keepWaiting(LockWaitWindow::showAfterMs, archive));
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->windowModality(), Qt::ApplicationModal);
    QVERIFY(delivered);
    QStringList texts;
    for (const QLabel *label : m_window->findChildren<QLabel *>())
        texts.append(label->text());
    QVERIFY2(texts.contains(QStringLiteral("L'archivio è in uso da un altro computer, attendo…")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(archive), qPrintable(texts.join(u'|')));

    QVERIFY(m_window->keepWaiting(5000, archive));
    m_window->waitEnded();
    QVERIFY(!m_window->isVisible());
}

void TestLockWaitWindow::givesUp_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Annulla") << false;
    QTest::newRow("Esc") << true;
}

void TestLockWaitWindow::givesUp()
{
    QFETCH(bool, byEscape);
    QVERIFY(m_window->keepWaiting(1200, archive));
    // The press arrives through the event loop, as the user's would, during a
    // later step of the wait.
    auto *cancel = m_window->findChild<QPushButton *>(QStringLiteral("btnAnnulla"));
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Annulla"));
    if (byEscape)
        QTimer::singleShot(0, m_window.get(), [this] { QTest::keyClick(m_window.get(), Qt::Key_Escape); });
    else
        QMetaObject::invokeMethod(cancel, &QPushButton::click, Qt::QueuedConnection);
    QVERIFY(!m_window->keepWaiting(1250, archive));
    QVERIFY(!m_window->keepWaiting(1300, archive));
    m_window->waitEnded();
    QVERIFY(!m_window->isVisible());

    // The next wait starts afresh.
    QVERIFY(m_window->keepWaiting(0, archive));
}

QTEST_MAIN(TestLockWaitWindow)
#include "tst_platform_lockwaitwindow.moc"
