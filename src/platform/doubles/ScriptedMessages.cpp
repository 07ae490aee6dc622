/*
 * Plays back a queue of steps written by the test in place of real message boxes, file dialogs and
 * modal windows. The test fills m_steps from the back; show(), runModal() and choose() take from
 * the front, so the order of scripting is the order of use. Each of the three first records what
 * it was asked, then checks it against the step, so the logs also hold requests that failed. A
 * mismatch goes through fail(), which marks the test as failed, and the caller still gets a value
 * to carry on with.
 */
#include "ScriptedMessages.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// What a window manager does around a message box or a file dialog: the window
// that was active loses the activation while the box is up, and gets it back
// once the box has gone, in an event of its own that comes later.
class BoxActivation
{
public:
    // With no active window there is nothing to take away, and the destructor then posts nothing
    // either.
    BoxActivation() : m_previous(QApplication::activeWindow())
    {
        if (m_previous)
            QApplication::setActiveWindow(nullptr);
    }
    ~BoxActivation()
    {
        if (!m_previous)
            return;
        // The window is both the timer's context and a guarded pointer in the lambda, so one
        // destroyed before the event arrives is left alone. One hidden meanwhile is not activated.
        QTimer::singleShot(0, m_previous, [window = m_previous] {
            if (window && window->isVisible())
                QApplication::setActiveWindow(window);
        });
    }
    BoxActivation(const BoxActivation &) = delete;
    BoxActivation &operator=(const BoxActivation &) = delete;

private:
    QPointer<QWidget> m_previous;
};

} // namespace

void ScriptedMessages::answer(QMessageBox::StandardButton button)
{
    Step step;
    step.button = button;
    m_steps.append(step);
}

void ScriptedMessages::answer(const QString &expectedText, QMessageBox::StandardButton button)
{
    Step step;
    step.button = button;
    // A flag of its own, not a test for empty text, so that an expected text of "" is still
    // compared.
    step.checksText = true;
    step.text = expectedText;
    m_steps.append(step);
}

// An empty object name accepts whichever modal window comes next, because runModal() compares
// names only when the step has one.
void ScriptedMessages::window(const QString &objectName, WindowScript script)
{
    Step step;
    step.isWindow = true;
    step.objectName = objectName;
    step.script = std::move(script);
    m_steps.append(step);
}

void ScriptedMessages::choice(const QString &path)
{
    Step step;
    step.isChoice = true;
    step.path = path;
    m_steps.append(step);
}

QString ScriptedMessages::choose(const FileChoice &choice)
{
    const BoxActivation activation;
    m_choices.append(choice);
    // A step of another kind stays in the queue here, unlike in show() and runModal(), which use
    // up the step they reject.
    if (m_steps.isEmpty() || !m_steps.first().isChoice) {
        fail(QStringLiteral("file choice nobody scripted: \"") + choice.caption + QLatin1Char('"'));
        return QString();
    }
    return m_steps.takeFirst().path;
}

QStringList ScriptedMessages::texts() const
{
    QStringList texts;
    for (const Message &message : m_log)
        texts.append(message.text);
    return texts;
}

void ScriptedMessages::reset()
{
    m_steps.clear();
    m_log.clear();
    m_windows.clear();
    m_failures.clear();
    m_choices.clear();
}

QMessageBox::StandardButton ScriptedMessages::show(const Message &message)
{
    const BoxActivation activation;
    m_log.append(message);
    if (m_steps.isEmpty()) {
        fail(QStringLiteral("message nobody scripted: ") + describe(message));
        return harmlessAnswer(message.buttons);
    }
    // Taken off, as a copy, before the checks: a step that does not fit is spent, and the next
    // message meets the step after it.
    const Step step = m_steps.takeFirst();
    if (step.isChoice) {
        fail(QStringLiteral("expected a file choice, got the message ") + describe(message));
        return harmlessAnswer(message.buttons);
    }
    if (step.isWindow) {
        fail(QStringLiteral("expected the window \"") + step.objectName + QStringLiteral("\", got the message ")
             + describe(message));
        return harmlessAnswer(message.buttons);
    }
    if (step.checksText && step.text != message.text) {
        fail(QStringLiteral("expected the message \"") + step.text + QStringLiteral("\", got ") + describe(message));
        return harmlessAnswer(message.buttons);
    }
    // NoButton is 0 and shares no bit with the offered buttons, so a step answering NoButton ends
    // here too.
    if (!(message.buttons & step.button)) {
        fail(QStringLiteral("scripted answer %1 is not a button of ").arg(int(step.button)) + describe(message));
        return harmlessAnswer(message.buttons);
    }
    return step.button;
}

int ScriptedMessages::runModal(QDialog &window)
{
    const QString name = window.objectName();
    m_windows.append(name);
    if (m_steps.isEmpty()) {
        fail(QStringLiteral("modal window nobody scripted: \"") + name + QLatin1Char('"'));
        return QDialog::Rejected;
    }
    // The step leaves the queue before its script runs, so a message shown inside the script finds
    // its own step at the front. The local copy keeps the script alive meanwhile.
    const Step step = m_steps.takeFirst();
    if (!step.isWindow) {
        fail(QStringLiteral("expected a message, got the modal window \"") + name + QLatin1Char('"'));
        return QDialog::Rejected;
    }
    if (!step.objectName.isEmpty() && step.objectName != name) {
        fail(QStringLiteral("expected the window \"") + step.objectName + QStringLiteral("\", got \"") + name
             + QLatin1Char('"'));
        return QDialog::Rejected;
    }

    // Shown as exec() shows it: modal, with no result yet; the events are let
    // through once so that the window is active and has its focus before the
    // script starts typing.
    const bool deleteOnClose = window.testAttribute(Qt::WA_DeleteOnClose);
    // Closing the window in the script must not delete it, since its visibility and result are
    // read afterwards.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    const bool wasShowModal = window.testAttribute(Qt::WA_ShowModal);
    window.setAttribute(Qt::WA_ShowModal, true);
    window.setResult(0);
    window.show();
    QCoreApplication::processEvents();

    if (step.script)
        step.script(window);

    if (window.isVisible()) {
        // A check that failed inside the script has already said what went wrong.
        if (!QTest::currentTestFailed())
            fail(QStringLiteral("the script left the modal window \"") + name + QStringLiteral("\" open"));
        window.hide();
    }
    window.setAttribute(Qt::WA_ShowModal, wasShowModal);
    // Read before the deletion below, after which the window no longer exists.
    const int result = window.result();
    // exec() deletes a window meant to be deleted on close once it returns.
    if (deleteOnClose)
        delete &window;
    return result;
}

void ScriptedMessages::fail(const QString &what)
{
    m_failures.append(what);
    // The location reported is this line and not the test's, so the text has to identify the
    // request. qFail() normally returns, hence the fallback values in the callers.
    QTest::qFail(qPrintable(QStringLiteral("ScriptedMessages: ") + what), __FILE__, __LINE__);
}

QString ScriptedMessages::describe(const Message &message)
{
    return QLatin1Char('"') + message.text + QStringLiteral("\" (caption \"") + message.caption
        + QStringLiteral("\")");
}

QMessageBox::StandardButton ScriptedMessages::harmlessAnswer(QMessageBox::StandardButtons buttons)
{
    // The first button offered in this order wins: Yes|No|Cancel gives Cancel, Yes|No gives No,
    // and Yes alone gives NoButton.
    for (QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Close, QMessageBox::Ok}) {
        if (buttons & button)
            return button;
    }
    return QMessageBox::NoButton;
}
