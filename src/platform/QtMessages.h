#pragma once

#include "Messages.h"

#include <memory>

// The program's messages: real message boxes with Italian buttons, and modal
// windows run by QDialog::exec().
class QtMessages : public Messages
{
public:
    // The message box show() runs, built apart so that its texts can be checked
    // without running it.
    static std::unique_ptr<QMessageBox> createBox(const Message &message, QWidget *parent);

protected:
    QMessageBox::StandardButton show(const Message &message) override;
    int runModal(QDialog &window) override;
    QString choose(const FileChoice &choice) override;
};
