// The help beside modal windows: opened by F1 in a modal window it comes in
// front of it and takes clicks and keys; opened before, it stays usable when a
// modal window opens over the program; it survives the modal windows closing
// and being destroyed, keeps its place, and a modal window opened from the
// help itself still blocks it.

#include "HelpContext.h"
#include "HelpFile.h"
#include "HelpRouter.h"
#include "HelpWindow.h"
#include "Platform.h"
#include "QtMessages.h"
#include "TestPlatform.h"
#include "WindowHelp.h"

#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A window of the program, with the help context it declares and an edit that
// takes the focus.
class Window : public QDialog
{
public:
    explicit Window(const QString &name, int contextId, QWidget *parent = nullptr)
        : QDialog(parent), m_edit(new QLineEdit(this))
    {
        setObjectName(name);
        if (contextId)
            HelpContext::set(this, contextId);
        (new QVBoxLayout(this))->addWidget(m_edit);
    }

    void activate()
    {
        show();
        QApplication::setActiveWindow(this);
        m_edit->setFocus();
    }

    QLineEdit *m_edit;
};

const QList<HelpFile::Topic> &topics()
{
    static const QList<HelpFile::Topic> topics = {
        {100, QStringLiteral("Pievario"), QStringLiteral("<p>La finestra principale.</p>")},
        {1450, QStringLiteral("Opzioni"), QStringLiteral("<p>Le opzioni del programma.</p>")},
        {1750, QStringLiteral("Fedeli"), QStringLiteral("<p>Elenco dei fedeli.</p>")},
        {2200, QStringLiteral("Scheda del fedele"), QStringLiteral("<p>Dati anagrafici.</p>")},
    };
    return topics;
}

} // namespace

class TestHelpModal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void f1InAModalWindowBringsTheHelpInFrontOfIt();
    void helpOpenedBeforeAModalWindowTakesInputInIt();
    void helpOutlivesTheModalWindowsItFollowed();
    void modalWindowOpenedFromTheHelpStillBlocksIt();
    void keepsItsPlaceAndSizeBetweenShowings();

private:
    // Shows the window modally through the program's own road (exec()), runs
    // the script once it is open and closes it whatever the script did.
    void runModal(QDialog &window, const std::function<void()> &script);
    HelpWindow *help() const { return m_help->window(); }
    // A click and a key through the window system, as the user gives them: a
    // window blocked by a modal one never sees them.
    void clickTopic(int row);
    void pressKey(Qt::Key key);
    // Once the modal windows are closed the help still takes clicks, and the
    // program's end closes it.
    void usableAfterwardsAndClosedWithTheProgram();

    TestPlatform m_platform;
    QtMessages m_modal;
    HelpRouter m_router;
    std::unique_ptr<WindowHelp> m_help;
    std::unique_ptr<Window> m_main;
};

void TestHelpModal::init()
{
    m_platform.reset();
    const QString path = HelpFile::pathIn(Platform::programFolder());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(HelpFile::compose(QStringLiteral("Guida di Pievario"), QString(), topics()).toUtf8());
    file.close();
    m_help = std::make_unique<WindowHelp>();
    m_help->setHelpFile(path);
    Platform::setHelp(m_help.get());
    m_main = std::make_unique<Window>(QStringLiteral("Form1"), 100);
    m_main->activate();
}

void TestHelpModal::cleanup()
{
    Platform::setHelp(&m_platform.help());
    m_help.reset();
    m_main.reset();
}

void TestHelpModal::runModal(QDialog &window, const std::function<void()> &script)
{
    QTimer::singleShot(0, &window, [&] {
        QVERIFY(window.isModal() && window.isVisible());
        // The window manager's part: the window shown is the active one.
        QApplication::setActiveWindow(&window);
        script();
        window.reject();
    });
    m_modal.execModal(window);
}

void TestHelpModal::clickTopic(int row)
{
    auto *contents = help()->findChild<QListWidget *>(QStringLiteral("contents"));
    const QPoint centre = contents->visualItemRect(contents->item(row)).center();
    QTest::mouseClick(help()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      contents->viewport()->mapTo(help(), centre));
}

void TestHelpModal::pressKey(Qt::Key key)
{
    QTest::keyClick(help()->windowHandle(), key);
}

void TestHelpModal::usableAfterwardsAndClosedWithTheProgram()
{
    QVERIFY(help()->isVisible());
    clickTopic(3);
    QCOMPARE(help()->currentTopic(), 2200);
    m_help->closeAll();
    QVERIFY(!help()->isVisible());
}

void TestHelpModal::f1InAModalWindowBringsTheHelpInFrontOfIt()
{
    Window options(QStringLiteral("frmOpzioni"), 1450);
    runModal(options, [&] {
        QTest::keyClick(options.m_edit, Qt::Key_F1);
        QCoreApplication::processEvents();

        QVERIFY(help() && help()->isVisible() && help()->windowHandle()->isExposed());
        QCOMPARE(help()->currentTopic(), 1450);
        QCOMPARE(help()->owner(), options.windowHandle());
        QCOMPARE(QApplication::activeWindow(), help());

        clickTopic(0);
        QCOMPARE(help()->currentTopic(), 100);
        pressKey(Qt::Key_Down);
        QCOMPARE(help()->currentTopic(), 1450);
        // The modal window is still there, and takes its own input.
        QVERIFY(options.isVisible());
    });

    usableAfterwardsAndClosedWithTheProgram();
}

void TestHelpModal::helpOpenedBeforeAModalWindowTakesInputInIt()
{
    QTest::keyClick(m_main->m_edit, Qt::Key_F1);
    QCoreApplication::processEvents();
    QCOMPARE(help()->currentTopic(), 100);
    // The user goes back to the main window and opens the options from there.
    m_main->activate();

    Window options(QStringLiteral("frmOpzioni"), 1450);
    runModal(options, [&] {
        // No F1 here: the help already on screen is not left behind the window.
        clickTopic(2);
        QCOMPARE(help()->currentTopic(), 1750);
        QCOMPARE(help()->owner(), options.windowHandle());
    });
}

void TestHelpModal::helpOutlivesTheModalWindowsItFollowed()
{
    // The list opens the editor, and the editor a window made for the occasion
    // (a message, a file choice) that is destroyed as soon as it is closed.
    Window list(QStringLiteral("frmGrigliaFedeli"), 1750);
    Window editor(QStringLiteral("frmModificaFedeli"), 2200);
    runModal(list, [&] {
        runModal(editor, [&] {
            auto passing = std::make_unique<Window>(QStringLiteral("frmPassaggio"), 0);
            runModal(*passing, [&] {
                QTest::keyClick(passing->m_edit, Qt::Key_F1);
                QCoreApplication::processEvents();
                QCOMPARE(help()->currentTopic(), 2200);
            });
            passing.reset();

            clickTopic(0);
            QCOMPARE(help()->currentTopic(), 100);
            QCOMPARE(help()->owner(), editor.windowHandle());
        });
        clickTopic(1);
        QCOMPARE(help()->currentTopic(), 1450);
        pressKey(Qt::Key_Down);
        QCOMPARE(help()->currentTopic(), 1750);
    });

    usableAfterwardsAndClosedWithTheProgram();
}

void TestHelpModal::modalWindowOpenedFromTheHelpStillBlocksIt()
{
    Window options(QStringLiteral("frmOpzioni"), 1450);
    runModal(options, [&] {
        QTest::keyClick(options.m_edit, Qt::Key_F1);
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(help());

        // A message the help itself asks, say about a link it cannot open.
        Window message(QStringLiteral("messaggio"), 0);
        runModal(message, [&] {
            QCOMPARE(message.windowHandle()->transientParent(), help()->windowHandle());
            clickTopic(0);
            QCOMPARE(help()->currentTopic(), 1450);
        });

        clickTopic(0);
        QCOMPARE(help()->currentTopic(), 100);
    });
}

void TestHelpModal::keepsItsPlaceAndSizeBetweenShowings()
{
    QTest::keyClick(m_main->m_edit, Qt::Key_F1);
    QCoreApplication::processEvents();
    // Moved and sized by the user: the window system tells the window, which
    // has no position of its own.
    const QRect placed(140, 90, 620, 430);
    help()->windowHandle()->setGeometry(placed);
    QCoreApplication::processEvents();
    QCOMPARE(help()->geometry(), placed);
    m_help->closeAll();
    m_main->activate();

    Window options(QStringLiteral("frmOpzioni"), 1450);
    runModal(options, [&] {
        QTest::keyClick(options.m_edit, Qt::Key_F1);
        QCoreApplication::processEvents();
        QVERIFY(help()->isVisible());
        QCOMPARE(help()->geometry(), placed);
    });

    // Back in the main window the help, still on screen, stands alone again.
    QTest::keyClick(m_main->m_edit, Qt::Key_F1);
    QCoreApplication::processEvents();
    QVERIFY(help()->isVisible());
    QCOMPARE(help()->owner(), nullptr);
    QCOMPARE(help()->geometry(), placed);
    QCOMPARE(help()->currentTopic(), 100);

    // Minimised, it comes back at the next request, still where it was.
    help()->showMinimized();
    QTest::keyClick(m_main->m_edit, Qt::Key_F1);
    QCoreApplication::processEvents();
    QVERIFY(!help()->isMinimized());
    QCOMPARE(help()->geometry(), placed);
}

QTEST_MAIN(TestHelpModal)
#include "tst_platform_helpmodal.moc"
