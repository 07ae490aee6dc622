// F1 routing: the focused widget's window asks for its help context, a window
// without one falls back to the window it belongs to or was opened from, and an
// "Aiuto" button's synthetic F1 is served by the same routing.

#include "HelpContext.h"
#include "HelpKey.h"
#include "HelpRouter.h"
#include "Platform.h"
#include "TestPlatform.h"

#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window of the program: a line edit and an "Aiuto" button that presses F1.
class Window : public QDialog
{
public:
    explicit Window(const QString &name, int contextId = 0, QWidget *parent = nullptr)
        : QDialog(parent)
    {
        setObjectName(name);
        if (contextId)
            HelpContext::set(this, contextId);
        auto *layout = new QVBoxLayout(this);
        m_edit = new QLineEdit(this);
        m_edit->setObjectName(QStringLiteral("Edit1"));
        m_help = new QToolButton(this);
        m_help->setObjectName(QStringLiteral("spdHelp"));
        m_help->setText(QStringLiteral("Aiuto"));
        layout->addWidget(m_edit);
        layout->addWidget(m_help);
        QObject::connect(m_help, &QToolButton::clicked, this, [this] { HelpKey::press(m_help); });
    }

    // Shown, active and with the focus in its edit, as when the user works in it.
    void activate()
    {
        show();
        QApplication::setActiveWindow(this);
        m_edit->setFocus();
    }

    QLineEdit *m_edit;
    QToolButton *m_help;
};

// Counts the F1 presses that reach a widget past the routing.
class KeySpy : public QObject
{
public:
    int m_f1 = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1)
            ++m_f1;
        return false;
    }
};

} // namespace

class TestHelpRouting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void f1AsksTheActiveWindowsContext();
    void routesOnlyAPlainF1_data();
    void routesOnlyAPlainF1();
    void aControlsOwnContextComesFirst();
    void windowWithoutContextFallsBackToItsParent();
    void modalWindowFallsBackToTheWindowsItWasOpenedFrom();
    void noContextAnywhereAsksNothing();
    void aiutoButtonIsServedByTheSameRouting();
    void aiutoServesItsOwnWindowWhenTheFocusIsElsewhere();
    void aiutoInAModalWindowFallsBackToItsOpener();

private:
    TestPlatform m_platform;
    HelpRouter m_router;
};

void TestHelpRouting::init()
{
    m_platform.reset();
}

void TestHelpRouting::f1AsksTheActiveWindowsContext()
{
    Window editor(QStringLiteral("frmModificaFedeli"), 2200);
    editor.activate();

    QTest::keyClick(editor.m_edit, Qt::Key_F1);

    QCOMPARE(m_platform.help().contexts(), QList<int>{2200});
}

void TestHelpRouting::routesOnlyAPlainF1_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("routed");

    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier) << false << true;
    QTest::newRow("F1 on the keypad") << int(Qt::Key_F1) << int(Qt::KeypadModifier) << false << true;
    QTest::newRow("Shift+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier) << false << false;
    QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << int(Qt::ControlModifier) << false << false;
    QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << false << false;
    QTest::newRow("F1 held down") << int(Qt::Key_F1) << int(Qt::NoModifier) << true << false;
}

void TestHelpRouting::routesOnlyAPlainF1()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, routed);

    Window list(QStringLiteral("frmGrigliaFedeli"), 1750);
    list.activate();
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    QApplication::sendEvent(list.m_edit, &press);

    QCOMPARE(m_platform.help().contexts(), routed ? QList<int>{1750} : QList<int>{});
}

void TestHelpRouting::aControlsOwnContextComesFirst()
{
    // A page of a tab control may carry its own topic; the rest of the window
    // keeps the window's.
    Window editor(QStringLiteral("frmModificaFedeli"), 2200);
    auto *tabs = new QTabWidget(&editor);
    auto *page = new QWidget;
    auto *baptism = new QLineEdit(page);
    tabs->addTab(page, QStringLiteral("Battesimo"));
    HelpContext::set(page, 2210);
    editor.layout()->addWidget(tabs);
    editor.activate();

    QTest::keyClick(baptism, Qt::Key_F1);
    QTest::keyClick(editor.m_edit, Qt::Key_F1);

    QCOMPARE(m_platform.help().contexts(), (QList<int>{2210, 2200}));
}

void TestHelpRouting::windowWithoutContextFallsBackToItsParent()
{
    Window marriage(QStringLiteral("frmModificaMatrimonio"), 1770);
    Window spouse(QStringLiteral("frmModificaConiugi"), 0, &marriage);
    marriage.show();
    spouse.activate();

    QTest::keyClick(spouse.m_edit, Qt::Key_F1);

    QCOMPARE(m_platform.help().contexts(), QList<int>{1770});
}

void TestHelpRouting::modalWindowFallsBackToTheWindowsItWasOpenedFrom()
{
    // Parentless windows, as the program creates them: the marriage editor
    // opens the spouse finder, which opens a window of no context either.
    Window marriage(QStringLiteral("frmModificaMatrimonio"), 1770);
    Window finder(QStringLiteral("frmTrovaConiuge"));
    Window spouse(QStringLiteral("frmModificaConiugi"));
    marriage.activate();

    ScriptedMessages &messages = m_platform.messages();
    messages.window(QStringLiteral("frmTrovaConiuge"), [&](QDialog &shown) {
        QTest::keyClick(finder.m_edit, Qt::Key_F1);
        Platform::messages().execModal(spouse);
        shown.accept();
    });
    messages.window(QStringLiteral("frmModificaConiugi"), [&](QDialog &shown) {
        QTest::keyClick(spouse.m_edit, Qt::Key_F1);
        shown.accept();
    });
    Platform::messages().execModal(finder);

    QVERIFY(messages.failures().isEmpty());
    QCOMPARE(m_platform.help().contexts(), (QList<int>{1770, 1770}));
}

void TestHelpRouting::noContextAnywhereAsksNothing()
{
    Window splash(QStringLiteral("SplashForm"));
    splash.activate();
    KeySpy spy;
    splash.m_edit->installEventFilter(&spy);

    QTest::keyClick(splash.m_edit, Qt::Key_F1);
    QTest::keyClick(splash.m_edit, Qt::Key_F2);

    QVERIFY(m_platform.help().contexts().isEmpty());
    // F1 is the help key even where there is no help; other keys go on.
    QCOMPARE(spy.m_f1, 0);
}

void TestHelpRouting::aiutoButtonIsServedByTheSameRouting()
{
    Window list(QStringLiteral("frmGrigliaFedeli"), 1750);
    list.activate();
    KeySpy spy;
    list.m_edit->installEventFilter(&spy);

    list.m_help->click();
    // Posted like a key the user pressed: served once the events are let through.
    QVERIFY(m_platform.help().contexts().isEmpty());
    QCoreApplication::processEvents();

    QCOMPARE(m_platform.help().contexts(), QList<int>{1750});
    QCOMPARE(spy.m_f1, 0);
}

void TestHelpRouting::aiutoServesItsOwnWindowWhenTheFocusIsElsewhere()
{
    Window main(QStringLiteral("Form1"), 100);
    Window about(QStringLiteral("frmRealizzazione"), 3100);
    about.show();
    main.activate();

    about.m_help->click();
    QCoreApplication::processEvents();

    QCOMPARE(m_platform.help().contexts(), QList<int>{3100});
}

void TestHelpRouting::aiutoInAModalWindowFallsBackToItsOpener()
{
    Window main(QStringLiteral("Form1"), 100);
    Window password(QStringLiteral("frmPass"));
    main.activate();

    m_platform.messages().window(QStringLiteral("frmPass"), [&](QDialog &shown) {
        password.m_edit->setFocus();
        password.m_help->click();
        QCoreApplication::processEvents();
        shown.accept();
    });
    Platform::messages().execModal(password);

    QCOMPARE(m_platform.help().contexts(), QList<int>{100});
}

QTEST_MAIN(TestHelpRouting)
#include "tst_platform_helprouting.moc"
