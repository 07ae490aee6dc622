// The behaviours the windows switch on per control: focus colours and the
// Enter/Down/Up navigation in tab order.

#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "FocusColours.h"
#include "NavigationKeys.h"

#include <QDialog>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A window with three edits between a button that takes no focus and a hidden
// and a disabled edit, the way the editors mix them.
class Window : public QDialog
{
public:
    // The tab order follows the order of creation: button, Edit1, Hidden, Edit2, Disabled, Edit3.
    // The navigation rows rely on it, so a control added here changes their expected targets.
    Window()
    {
        auto *layout = new QVBoxLayout(this);
        auto *button = new QToolButton(this);
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        for (const char *name : {"Edit1", "Hidden", "Edit2", "Disabled", "Edit3"}) {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(QLatin1String(name));
            layout->addWidget(edit);
        }
        // Hidden explicitly, so that showing the window later does not bring it back.
        edit("Hidden")->hide();
        edit("Disabled")->setEnabled(false);
    }

    QLineEdit *edit(const char *name) const { return findChild<QLineEdit *>(QLatin1String(name)); }

    void activate()
    {
        show();
        QApplication::setActiveWindow(this);
        // Comes after the activation, because a widget receives the keyboard focus only in the
        // active window.
        edit("Edit1")->setFocus();
    }
};

// The background colour an edit paints its text on, which is what the focus colours change.
QColor base(const QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

} // namespace

class TestBehaviours : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void focusColours();
    void dataAwareOnlyPaintsDataAwareControls();
    void navigation_data();
    void navigation();
    void controlsWithoutNavigationKeepTheirKeys();
};

// An attached edit turns aqua (0, 255, 255) on gaining the focus and white on losing it. The
// second edit is left unattached to show that the colours belong to a control and not to the
// window.
void TestBehaviours::focusColours()
{
    Window window;
    QLineEdit *first = window.edit("Edit1");
    QLineEdit *second = window.edit("Edit2");
    FocusColours::attach(first);
    window.activate();
    QCOMPARE(base(first), QColor(0, 255, 255));

    second->setFocus();
    QCOMPARE(base(first), QColor(255, 255, 255));
    QVERIFY(base(second) != QColor(0, 255, 255)); // not switched on
    first->setFocus();
    QCOMPARE(base(first), QColor(0, 255, 255));
}

void TestBehaviours::dataAwareOnlyPaintsDataAwareControls()
{
    Window window;
    auto *bound = new DataEdit(&window);
    auto *lookup = new DataLookupCombo(&window);
    window.layout()->addWidget(bound);
    window.layout()->addWidget(lookup);
    QLineEdit *plain = window.edit("Edit1");
    // The list type is spelled out because the three pointers have different classes and no common
    // type could be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{plain, bound, lookup})
        FocusColours::attach(w, FocusColours::Controls::DataAwareOnly);
    // Read before activate(), which focuses this very edit: a plain control painted by mistake
    // would then differ from it.
    const QColor before = base(plain);
    window.activate();
    bound->setFocus();
    QCOMPARE(base(bound), QColor(0, 255, 255));
    lookup->setFocus();
    QCOMPARE(base(lookup), QColor(0, 255, 255));
    QCOMPARE(base(bound), QColor(255, 255, 255));
    QCOMPARE(base(plain), before);
}

void TestBehaviours::navigation_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");

    QTest::newRow("Enter") << "Edit1" << int(Qt::Key_Return) << int(Qt::NoModifier) << "Edit2";
    // The keypad's Enter arrives with KeypadModifier set. It must still navigate, while the Shift
    // row below must not, so a test for no modifiers at all would be too strict.
    QTest::newRow("Enter of the keypad") << "Edit1" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Edit2";
    QTest::newRow("Down skips hidden and disabled") << "Edit2" << int(Qt::Key_Down) << int(Qt::NoModifier) << "Edit3";
    QTest::newRow("Up") << "Edit3" << int(Qt::Key_Up) << int(Qt::NoModifier) << "Edit2";
    // Wrapping passes over the button as well, since it takes no focus: Edit3 leads on to Edit1.
    QTest::newRow("Down from the last wraps") << "Edit3" << int(Qt::Key_Down) << int(Qt::NoModifier) << "Edit1";
    QTest::newRow("Up from the first wraps") << "Edit1" << int(Qt::Key_Up) << int(Qt::NoModifier) << "Edit3";
    QTest::newRow("Shift+Down is not navigation") << "Edit1" << int(Qt::Key_Down) << int(Qt::ShiftModifier) << "Edit1";
    QTest::newRow("other keys") << "Edit1" << int(Qt::Key_Right) << int(Qt::NoModifier) << "Edit1";
}

// Hidden and Disabled get no navigation attached, as they are only passed over. When no move is
// expected, the row names the same edit in both columns.
void TestBehaviours::navigation()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    Window window;
    for (const char *name : {"Edit1", "Edit2", "Edit3"})
        NavigationKeys::attach(window.edit(name));
    window.activate();
    QLineEdit *start = window.findChild<QLineEdit *>(from);
    start->setFocus();

    // The key goes straight to the starting edit, and the result is read from the application's
    // focus widget.
    QTest::keyClick(start, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(QApplication::focusWidget()->objectName(), to);
}

// Navigation belongs to the control that receives the key. Edit2 has it and would be the next
// stop, yet Down in Edit1 must leave the focus where it is.
void TestBehaviours::controlsWithoutNavigationKeepTheirKeys()
{
    Window window;
    NavigationKeys::attach(window.edit("Edit2"));
    window.activate();
    QTest::keyClick(window.edit("Edit1"), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), window.edit("Edit1"));
}

// The test class is declared in a .cpp file, so its generated .moc has to be included here, after
// the declaration.
QTEST_MAIN(TestBehaviours)
#include "tst_forms_behaviours.moc"
