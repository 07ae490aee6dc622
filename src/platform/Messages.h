#pragma once

#include "Message.h"

class QDialog;

// The one road to a message box or a modal window. Every window of the program
// asks through Platform::messages(), never through QMessageBox or QDialog::exec()
// directly, so that a test can answer the messages and drive the modal windows.
//
// The program's calls are the non-virtual ones; an implementation decides only
// how a message is answered (show()) and how a modal window runs (runModal()).
class Messages
{
public:
    virtual ~Messages() = default;

    // An OK message with the information, warning or error icon.
    void information(const QString &text, const QString &caption);
    void warning(const QString &text, const QString &caption);
    void error(const QString &text, const QString &caption);
    // A Yes/No question; true when the answer is Yes.
    bool question(const QString &text, const QString &caption);
    // Any other message; the button that answered it.
    QMessageBox::StandardButton ask(const Message &message);

    // Shows a window modally and returns its result (QDialog::Accepted, Rejected
    // or the value given to done()). A window without a parent widget is made a
    // transient child of the active window first: it stays above the window it
    // was opened from, and a help request in it falls back to that window.
    int execModal(QDialog &window);

    // A file or folder chosen by the user; empty when the user cancels.
    QString chooseFile(const FileChoice &choice);

    // The filter of a FileChoice in the form Qt's file dialog reads
    // ("Database (archivio.mdb);;...").
    static QString qtFilter(const QString &filter);

protected:
    virtual QMessageBox::StandardButton show(const Message &message) = 0;
    virtual int runModal(QDialog &window) = 0;
    virtual QString choose(const FileChoice &choice) = 0;
};
