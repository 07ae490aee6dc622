/*
 * Turns the program's message and file requests into modal Qt dialogs. show() builds its box
 * through createBox() and returns the button pressed, while choose() picks a file dialog by the
 * kind of choice. Each call returns only once its dialog is closed.
 */
#include "QtMessages.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>

namespace {

// The buttons the program's messages use, with the texts an Italian user expects
// whatever translations Qt has loaded.
struct ButtonText
{
    QMessageBox::StandardButton button;
    const char *text;
};

const ButtonText buttonTexts[] = {
    {QMessageBox::Yes, "Sì"},
    {QMessageBox::No, "No"},
    {QMessageBox::Ok, "OK"},
    {QMessageBox::Cancel, "Annulla"},
};

} // namespace

std::unique_ptr<QMessageBox> QtMessages::createBox(const Message &message, QWidget *parent)
{
    auto box = std::make_unique<QMessageBox>(message.icon, message.caption, message.text, message.buttons, parent);
    // button() gives null for a button the box lacks, so a Yes/No message gets "Sì" and "No" and
    // the other two entries are skipped.
    for (const ButtonText &entry : buttonTexts) {
        if (QAbstractButton *button = box->button(entry.button))
            button->setText(QString::fromUtf8(entry.text));
    }
    // With NoButton the choice of default is left to Qt.
    if (message.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(message.defaultButton);
    return box;
}

QMessageBox::StandardButton QtMessages::show(const Message &message)
{
    // Modal over the window the user is working in.
    auto box = createBox(message, QApplication::activeWindow());
    return static_cast<QMessageBox::StandardButton>(box->exec());
}

int QtMessages::runModal(QDialog &window)
{
    return window.exec();
}

QString QtMessages::choose(const FileChoice &choice)
{
    QWidget *parent = QApplication::activeWindow();
    switch (choice.kind) {
    case FileChoice::OpenFile: return QFileDialog::getOpenFileName(parent, choice.caption, choice.folder, qtFilter(choice.filter));
    case FileChoice::SaveFile: return QFileDialog::getSaveFileName(parent, choice.caption, choice.folder, qtFilter(choice.filter));
    case FileChoice::Folder: return QFileDialog::getExistingDirectory(parent, choice.caption, choice.folder);
    }
    // A kind outside the three cases gives the same empty result as a cancelled dialog.
    return QString();
}
