// The messages seam: the scripted double the tests of every window rely on
// (answers, log, modal windows driven by a script, loud failures), and the real
// message boxes' Italian buttons.

#include "HelpContext.h"
#include "Platform.h"
#include "QtMessages.h"
#include "TestPlatform.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A small real window as the program's windows are: found by object names,
// closed by its own button.
class PasswordWindow : public QDialog
{
public:
    PasswordWindow()
    {
        // The script names the window it expects by this object name, and the log of windows
        // records it.
        setObjectName(QStringLiteral("frmPass"));
        auto *layout = new QVBoxLayout(this);
        m_edit = new QLineEdit(this);
        m_edit->setObjectName(QStringLiteral("Edit1"));
        m_button = new QPushButton(QStringLiteral("OK"), this);
        m_button->setObjectName(QStringLiteral("btnOk"));
        layout->addWidget(m_edit);
        layout->addWidget(m_button);
        // Accepting closes the dialog and makes execModal return Accepted.
        QObject::connect(m_button, &QPushButton::clicked, this, &QDialog::accept);
    }

    // Both widgets belong to the dialog as their parent, so these pointers hold as long as the
    // window does.
    QLineEdit *m_edit;
    QPushButton *m_button;
};

// An editor whose "Indietro" refuses an empty name with a warning and closes
// only when the name is there: the shape of every editor's closing checks.
class EditorWindow : public QDialog
{
public:
    EditorWindow()
    {
        setObjectName(QStringLiteral("frmModificaClero"));
        auto *layout = new QVBoxLayout(this);
        m_name = new QLineEdit(this);
        m_name->setObjectName(QStringLiteral("DBEdit1"));
        auto *back = new QPushButton(QStringLiteral("Indietro"), this);
        back->setObjectName(QStringLiteral("spdIndietro"));
        layout->addWidget(m_name);
        layout->addWidget(back);
        // Each way through this handler asks for at least one message while the window's own
        // execModal is still running, so a test must script both the window and the messages
        // raised inside it.
        QObject::connect(back, &QPushButton::clicked, this, [this] {
            if (m_name->text().isEmpty()) {
                Platform::messages().warning(QStringLiteral("Inserire il cognome"), QStringLiteral("Messaggio di avviso"));
                // Returning without accept or reject keeps the window open, and the user can type
                // the name and try again.
                return;
            }
            // Yes and No both close the window; they differ in the result, Accepted or Rejected.
            if (Platform::messages().question(QStringLiteral("Salvare le modifiche?"), QStringLiteral("Messaggio di avviso")))
                accept();
            else
                reject();
        });
    }

    QLineEdit *m_name;
};

// Finds a widget by object name and type. A missing one ends the run at once with its name, so
// scripts can use the result without a null check.
template<typename T>
T *child(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

} // namespace

// Each test queues steps on m_platform.messages(), calls Platform::messages() as the program
// would, then reads the log and the failures; both lead to the same double. The double reports a
// breach of the script as a failed check of the running test, so tests that cause one put
// QEXPECT_FAIL just before the call.
class TestScriptedMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void answersInTheOrderScripted();
    void logsWhatEachCallAsks_data();
    void logsWhatEachCallAsks();
    void scriptTypesIntoARealModalWindow();
    void messagesInsideAWindowFollowItsStep();
    void modalWindowIsLinkedToItsOpener();
    void unscriptedMessageFailsTheTest();
    void mismatchesFailTheTest_data();
    void mismatchesFailTheTest();
    void unscriptedWindowFailsWithoutShowing();
    void windowLeftOpenFailsTheTest();
    void resetForgetsTheScriptAndTheLog();
    void realBoxSpeaksItalian_data();
    void realBoxSpeaksItalian();
    void realBoxTakesTheDefaultButton();

private:
    TestPlatform m_platform;
};

// Drops steps, log and failures of the previous test or data row, so that counts such as one
// logged message hold from the start.
void TestScriptedMessages::init()
{
    m_platform.reset();
}

void TestScriptedMessages::answersInTheOrderScripted()
{
    ScriptedMessages &messages = m_platform.messages();
    // An answer without a text fits whichever message comes next; one with a text, as on the next
    // line, also checks what the message says.
    messages.answer(QMessageBox::Yes);
    messages.answer(QStringLiteral("Secondo?"), QMessageBox::No);
    messages.answer(QMessageBox::Cancel);

    QCOMPARE(Platform::messages().question(QStringLiteral("Primo?"), QStringLiteral("Messaggio di avviso")), true);
    QCOMPARE(Platform::messages().question(QStringLiteral("Secondo?"), QStringLiteral("Messaggio di avviso")), false);
    // This goes through ask itself with a message built by hand, while question wraps the same
    // path and turns the button into true or false.
    QCOMPARE(Platform::messages().ask({QStringLiteral("Terzo?"), QStringLiteral("Conferma"),
                                       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question}),
             QMessageBox::Cancel);

    QCOMPARE(messages.texts(), QStringList({QStringLiteral("Primo?"), QStringLiteral("Secondo?"), QStringLiteral("Terzo?")}));
    // Nothing pending means that each scripted step was used up.
    QCOMPARE(messages.pending(), 0);
    QVERIFY(messages.failures().isEmpty());
}

// Buttons and icons travel as int, so the columns need no metatype for the enums and flags.
void TestScriptedMessages::logsWhatEachCallAsks_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("defaultButton");

    // Messages with a single OK button are expected to name no default.
    const int none = QMessageBox::NoButton;
    QTest::newRow("information") << "information" << int(QMessageBox::Ok) << int(QMessageBox::Ok)
                                 << int(QMessageBox::Information) << none;
    QTest::newRow("warning") << "warning" << int(QMessageBox::Ok) << int(QMessageBox::Ok) << int(QMessageBox::Warning) << none;
    QTest::newRow("error") << "error" << int(QMessageBox::Ok) << int(QMessageBox::Ok) << int(QMessageBox::Critical) << none;
    // Answered No while the default is Yes, so a log that mixed up the answer and the default
    // would show.
    QTest::newRow("question") << "question" << int(QMessageBox::No) << int(QMessageBox::Yes | QMessageBox::No)
                              << int(QMessageBox::Question) << int(QMessageBox::Yes);
}

void TestScriptedMessages::logsWhatEachCallAsks()
{
    QFETCH(QString, call);
    QFETCH(int, answer);
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(int, defaultButton);

    // The accents and the line break must reach the log unchanged, and the scripted answer
    // compares the same text.
    const QString text = QStringLiteral("Il codice fiscale è già presente.\nContinuare?");
    const QString caption = QStringLiteral("Messaggio di errore");
    m_platform.messages().answer(text, QMessageBox::StandardButton(answer));
    Messages &messages = Platform::messages();
    if (call == QLatin1String("information"))
        messages.information(text, caption);
    else if (call == QLatin1String("warning"))
        messages.warning(text, caption);
    else if (call == QLatin1String("error"))
        messages.error(text, caption);
    else
        messages.question(text, caption);

    QCOMPARE(m_platform.messages().log().size(), 1);
    const Message &logged = m_platform.messages().log().constFirst();
    QCOMPARE(logged.text, text);
    QCOMPARE(logged.caption, caption);
    // Compared as int to match the columns; for a question, Yes and No are the two flags combined.
    QCOMPARE(int(logged.buttons), buttons);
    QCOMPARE(int(logged.icon), icon);
    QCOMPARE(int(logged.defaultButton), defaultButton);
    QVERIFY(m_platform.messages().failures().isEmpty());
}

void TestScriptedMessages::scriptTypesIntoARealModalWindow()
{
    PasswordWindow window;
    // These are recorded inside the script, because the window is visible and modal only while
    // execModal runs.
    bool visible = false;
    bool modal = false;
    m_platform.messages().window(QStringLiteral("frmPass"), [&](QDialog &shown) {
        visible = shown.isVisible();
        modal = shown.testAttribute(Qt::WA_ShowModal);
        QTest::keyClicks(child<QLineEdit>(shown, "Edit1"), QStringLiteral("Segreto1"));
        // The click ends the dialog through its own button, as a user would. Without it the window
        // would count as left open.
        QTest::mouseClick(child<QPushButton>(shown, "btnOk"), Qt::LeftButton);
    });

    // Shows the window, runs the script on it and returns the dialog's result once the script has
    // closed it.
    const int result = Platform::messages().execModal(window);

    QCOMPARE(result, int(QDialog::Accepted));
    QVERIFY(visible);
    QVERIFY(modal);
    QVERIFY(!window.isVisible());
    // The modal attribute is taken off again, so the window object is left as it was before the
    // call.
    QVERIFY(!window.testAttribute(Qt::WA_ShowModal));
    QCOMPARE(window.m_edit->text(), QStringLiteral("Segreto1"));
    QCOMPARE(m_platform.messages().windows(), QStringList{QStringLiteral("frmPass")});
    QVERIFY(m_platform.messages().failures().isEmpty());
}

void TestScriptedMessages::messagesInsideAWindowFollowItsStep()
{
    // Indietro with an empty name → warning; the name typed → Indietro →
    // question answered Yes → the window closes accepted.
    EditorWindow editor;
    ScriptedMessages &messages = m_platform.messages();
    // Steps are used in the order queued: first the window, then the two answers for messages its
    // script brings up. The script runs later, inside execModal, so the answers can be queued
    // after it.
    messages.window(QStringLiteral("frmModificaClero"), [&](QDialog &shown) {
        auto *back = child<QPushButton>(shown, "spdIndietro");
        QTest::mouseClick(back, Qt::LeftButton);
        // The warning must have left the window open. A failed QVERIFY in here returns from the
        // lambda alone; the test function goes on.
        QVERIFY(shown.isVisible());
        QTest::keyClicks(child<QLineEdit>(shown, "DBEdit1"), QStringLiteral("Rossi"));
        QTest::mouseClick(back, Qt::LeftButton);
    });
    messages.answer(QStringLiteral("Inserire il cognome"), QMessageBox::Ok);
    messages.answer(QStringLiteral("Salvare le modifiche?"), QMessageBox::Yes);

    QCOMPARE(Platform::messages().execModal(editor), int(QDialog::Accepted));
    QCOMPARE(messages.texts(), QStringList({QStringLiteral("Inserire il cognome"), QStringLiteral("Salvare le modifiche?")}));
    QCOMPARE(messages.pending(), 0);
    QVERIFY(messages.failures().isEmpty());

    // The same window again, the question answered No this time.
    messages.reset();
    // The editor still holds "Rossi" from the first round, so a single click passes the empty
    // check and goes straight to the question.
    messages.window(QStringLiteral("frmModificaClero"),
                    [](QDialog &shown) { QTest::mouseClick(child<QPushButton>(shown, "spdIndietro"), Qt::LeftButton); });
    messages.answer(QMessageBox::No);
    QCOMPARE(Platform::messages().execModal(editor), int(QDialog::Rejected));
    QVERIFY(messages.failures().isEmpty());
}

void TestScriptedMessages::modalWindowIsLinkedToItsOpener()
{
    QDialog main;
    main.setObjectName(QStringLiteral("Form1"));
    main.show();
    // The opener is expected to be the window that was active when the modal one came up, so the
    // main window must be active first; the next line makes sure that it is.
    QApplication::setActiveWindow(&main);
    QCOMPARE(QApplication::activeWindow(), &main);

    PasswordWindow window;
    QWidget *opener = nullptr;
    m_platform.messages().window(QStringLiteral("frmPass"), [&](QDialog &shown) {
        // Asked while the window is shown, since the link matters to a window that is open.
        opener = HelpContext::opener(&shown);
        shown.accept();
    });
    Platform::messages().execModal(window);

    QCOMPARE(opener, &main);
}

void TestScriptedMessages::unscriptedMessageFailsTheTest()
{
    // Applies to the next check Qt Test makes, which is the failing one inside the question call.
    // With Continue the test goes on to the lines below.
    QEXPECT_FAIL("", "a message nobody scripted fails the running test", Continue);
    const bool answer = Platform::messages().question(QStringLiteral("Eliminare il record?"), QStringLiteral("Messaggio di avviso"));

    // Answered as harmlessly as the message allows, and reported by its text.
    QCOMPARE(answer, false);
    // The double also keeps its own list of failures, so the wording can be tested apart from the
    // expected failure.
    QCOMPARE(m_platform.messages().failures().size(), 1);
    QVERIFY2(m_platform.messages().failures().constFirst().contains(QStringLiteral("Eliminare il record?")),
             qPrintable(m_platform.messages().failures().constFirst()));
    // A message is logged even when nobody scripted it.
    QCOMPARE(m_platform.messages().log().size(), 1);
}

// The first column encodes the kind of step: a text is an answer that checks it, an empty string
// an answer without a check, and the prefix "window:" a window step.
void TestScriptedMessages::mismatchesFailTheTest_data()
{
    QTest::addColumn<QString>("scripted");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("reported");

    // A text check that does not match; a button the message does not offer;
    // a window scripted where a message comes.
    QTest::newRow("other text") << "Salvare?" << int(QMessageBox::Yes) << "expected the message \"Salvare?\"";
    // The message in the test is a question, which offers Yes and No, so OK cannot be given as its
    // answer.
    QTest::newRow("button not offered") << QString() << int(QMessageBox::Ok) << "is not a button of";
    // The answer column goes unused for a window step; 0 fills the place.
    QTest::newRow("window expected") << "window:frmOpzioni" << 0 << "expected the window \"frmOpzioni\"";
}

void TestScriptedMessages::mismatchesFailTheTest()
{
    QFETCH(QString, scripted);
    QFETCH(int, answer);
    QFETCH(QString, reported);

    ScriptedMessages &messages = m_platform.messages();
    // The prefix "window:" has 7 characters, so mid(7) leaves the object name: "window:frmOpzioni"
    // gives "frmOpzioni".
    if (scripted.startsWith(QLatin1String("window:")))
        messages.window(scripted.mid(7), [](QDialog &) {});
    else if (scripted.isEmpty())
        messages.answer(QMessageBox::StandardButton(answer));
    else
        messages.answer(scripted, QMessageBox::StandardButton(answer));

    QEXPECT_FAIL("", "a message against the script fails the running test", Continue);
    const bool yes = Platform::messages().question(QStringLiteral("Eliminare?"), QStringLiteral("Messaggio di avviso"));

    // The first row scripts Yes and still gets false: the answer of a step that does not match is
    // not used.
    QCOMPARE(yes, false);
    QCOMPARE(messages.failures().size(), 1);
    QVERIFY2(messages.failures().constFirst().contains(reported), qPrintable(messages.failures().constFirst()));
}

void TestScriptedMessages::unscriptedWindowFailsWithoutShowing()
{
    PasswordWindow window;
    QEXPECT_FAIL("", "a modal window nobody scripted fails the running test", Continue);
    const int result = Platform::messages().execModal(window);

    // Without a script the call returns Rejected at once; waiting for a user would hang the test
    // run.
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!window.isVisible());
    QCOMPARE(m_platform.messages().failures().size(), 1);
    QVERIFY(m_platform.messages().failures().constFirst().contains(QStringLiteral("frmPass")));

    // A script for another window is not run on this one.
    bool ran = false;
    m_platform.messages().window(QStringLiteral("frmOpzioni"), [&](QDialog &) { ran = true; });
    QEXPECT_FAIL("", "the wrong window fails the running test", Continue);
    // The window named frmPass meets a step for frmOpzioni, so it is refused in the same way as
    // one with no step at all.
    QCOMPARE(Platform::messages().execModal(window), int(QDialog::Rejected));
    QVERIFY(!ran);
    // Failures add up until the next reset: one from the unscripted call and one from the wrong
    // window.
    QCOMPARE(m_platform.messages().failures().size(), 2);
}

void TestScriptedMessages::windowLeftOpenFailsTheTest()
{
    PasswordWindow window;
    // This script types but never presses the button, so the dialog is still open when it returns.
    m_platform.messages().window(QStringLiteral("frmPass"),
                                 [](QDialog &shown) { QTest::keyClicks(child<QLineEdit>(shown, "Edit1"), QStringLiteral("x")); });

    QEXPECT_FAIL("", "a window its script left open fails the running test", Continue);
    const int result = Platform::messages().execModal(window);

    // The double closes the window itself and answers Rejected, so a forgotten closing step shows
    // as a failure and not as an endless wait.
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(!window.isVisible());
    QCOMPARE(m_platform.messages().failures().size(), 1);
    QVERIFY(m_platform.messages().failures().constFirst().contains(QStringLiteral("left the modal window \"frmPass\" open")));
}

void TestScriptedMessages::resetForgetsTheScriptAndTheLog()
{
    ScriptedMessages &messages = m_platform.messages();
    // Two answers are queued and one is used, which leaves both a pending step and a logged
    // message for the reset to clear.
    messages.answer(QMessageBox::Ok);
    messages.answer(QMessageBox::Ok);
    Platform::messages().information(QStringLiteral("Fatto"), QStringLiteral("Messaggio"));
    QCOMPARE(messages.pending(), 1);

    messages.reset();

    QCOMPARE(messages.pending(), 0);
    QVERIFY(messages.log().isEmpty());
    QVERIFY(messages.windows().isEmpty());
    QVERIFY(messages.failures().isEmpty());
}

// The texts are listed in the order the test asks for the buttons, Yes, No, OK, Cancel, which need
// not be their order on screen.
void TestScriptedMessages::realBoxSpeaksItalian_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("Yes/No") << int(QMessageBox::Yes | QMessageBox::No) << QStringList{QStringLiteral("Sì"), QStringLiteral("No")};
    QTest::newRow("OK") << int(QMessageBox::Ok) << QStringList{QStringLiteral("OK")};
    QTest::newRow("OK/Cancel") << int(QMessageBox::Ok | QMessageBox::Cancel)
                               << QStringList{QStringLiteral("OK"), QStringLiteral("Annulla")};
    QTest::newRow("Yes/No/Cancel") << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                   << QStringList{QStringLiteral("Sì"), QStringLiteral("No"), QStringLiteral("Annulla")};
}

void TestScriptedMessages::realBoxSpeaksItalian()
{
    QFETCH(int, buttons);
    QFETCH(QStringList, texts);

    const Message message{QStringLiteral("Eliminare il record?"), QStringLiteral("Messaggio di avviso"),
                          QMessageBox::StandardButtons(buttons), QMessageBox::Warning};
    // The box is built but never run, so the real texts can be read without a user to close it.
    const auto box = QtMessages::createBox(message, nullptr);

    QCOMPARE(box->text(), message.text);
    QCOMPARE(box->windowTitle(), message.caption);
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QStringList shown;
    for (const QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel}) {
        // QMessageBox::button returns null for a standard button the box does not have. An extra
        // or missing button therefore changes the list compared below.
        if (QAbstractButton *b = box->button(button))
            shown.append(b->text());
    }
    QCOMPARE(shown, texts);
    // The translated buttons must remain standard ones: a box with custom buttons of the same
    // texts would not report these flags.
    QCOMPARE(int(box->standardButtons()), buttons);
}

// Asks for No and then for Yes with the same two buttons, so a box that used one fixed default
// would fail one of the comparisons.
void TestScriptedMessages::realBoxTakesTheDefaultButton()
{
    // The last field is the default button, which the messages built by hand in the other tests
    // leave out.
    Message message{QStringLiteral("Eliminare il record?"), QStringLiteral("Messaggio di avviso"),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No};
    auto box = QtMessages::createBox(message, nullptr);
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));

    message.defaultButton = QMessageBox::Yes;
    box = QtMessages::createBox(message, nullptr);
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
}

// Supplies main with a QApplication, which the dialogs and message boxes here need before they can
// be created.
QTEST_MAIN(TestScriptedMessages)
#include "tst_platform_messages.moc"
