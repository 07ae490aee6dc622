#pragma once

#include <QMessageBox>
#include <QString>

// One message box as the program asks for it: what it says, its caption, the
// buttons it offers and the kind of icon it shows. The same value is what the
// scripted messages of the tests record, so a test compares what was asked.
struct Message
{
    QString text;
    QString caption;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The button Enter presses; NoButton lets the message box choose.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;

    bool operator==(const Message &other) const
    {
        return text == other.text && caption == other.caption && buttons == other.buttons
            && icon == other.icon && defaultButton == other.defaultButton;
    }
};

// A file or folder the program asks the user to choose.
struct FileChoice
{
    enum Kind { OpenFile, SaveFile, Folder };
    Kind kind = OpenFile;
    QString caption;
    // Where the dialog starts.
    QString folder;
    // "Description (*.ext)|*.ext|..." pairs, as the program's windows write them.
    QString filter;
};

