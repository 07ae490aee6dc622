#pragma once

#include "Messages.h"

#include <QList>
#include <QStringList>

#include <functional>

// The messages of a test: every message and every modal window must have been
// scripted, in the order the code under test reaches them.
//
//     m_platform.messages().window("frmModificaFedeli", [](QDialog &editor) {
//         QTest::keyClicks(editor.findChild<QLineEdit *>("DBEdit2"), "Rossi");
//         editor.findChild<QToolButton *>("spdIndietro")->click();
//     });
//     m_platform.messages().answer("Vuoi salvare?", QMessageBox::Yes);
//
// A message takes the next step as its answer; a modal window is shown, really
// and visibly, runs the next step's script and returns its result when the
// script has closed it. Steps reached inside a script (the message that
// "Indietro" shows) come after that window's step. Whatever goes against the
// script (a message or a window nobody scripted, the wrong window, an answer
// the message does not offer, a window its script left open) fails the running
// test at once, is kept in failures(), and is answered as harmlessly as the
// message allows (Cancel, No, OK) or, for a window, rejected.
//
// Around a message or a file choice, the active window loses the activation
// and gets it back afterwards in a posted event, as under a real window
// manager; a test sees that activation when it lets the events through.
class ScriptedMessages : public Messages
{
public:
    using WindowScript = std::function<void(QDialog &)>;

    // The next message is answered with this button.
    void answer(QMessageBox::StandardButton button);
    // The same, and that message must say exactly this text.
    void answer(const QString &expectedText, QMessageBox::StandardButton button);
    // The next modal window must be the one of this object name; the script
    // drives it and closes it (accept(), reject(), a button that closes it).
    void window(const QString &objectName, WindowScript script);
    // The next file or folder choice is answered with this path (empty: cancelled).
    void choice(const QString &path);
    // Every file choice asked, in order.
    const QList<FileChoice> &choices() const { return m_choices; }

    // Every message shown, in order.
    const QList<Message> &log() const { return m_log; }
    QStringList texts() const;
    // The object names of the modal windows shown, in order.
    const QStringList &windows() const { return m_windows; }
    // What went against the script.
    const QStringList &failures() const { return m_failures; }
    // Steps scripted but not reached yet.
    int pending() const { return m_steps.size(); }

    // Forgets the script, the log and the failures; for each test's init().
    void reset();

protected:
    QMessageBox::StandardButton show(const Message &message) override;
    int runModal(QDialog &window) override;
    QString choose(const FileChoice &choice) override;

private:
    struct Step
    {
        bool isWindow = false;
        bool isChoice = false;
        // A file choice step.
        QString path;
        // A message step.
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        bool checksText = false;
        QString text;
        // A window step.
        QString objectName;
        WindowScript script;
    };

    void fail(const QString &what);
    static QString describe(const Message &message);
    static QMessageBox::StandardButton harmlessAnswer(QMessageBox::StandardButtons buttons);

    QList<Step> m_steps;
    QList<Message> m_log;
    QStringList m_windows;
    QStringList m_failures;
    QList<FileChoice> m_choices;
};
