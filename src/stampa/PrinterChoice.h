#pragma once

#include <memory>

class QPrinter;
class QWidget;

// The printer a report goes to: the one the system names as its default, or
// Qt's PDF output on a computer without printers; and the printer dialog, shown
// through the program's one road to modal windows.
class PrinterChoice
{
public:
    PrinterChoice() = delete;

    // The object name of the printer dialog.
    static const char *const dialogName;

    static std::unique_ptr<QPrinter> defaultPrinter();
    // The printer dialog on `printer`; true when the user confirmed it (the
    // printer then holds the choices), false when cancelled (it stays as it
    // was). With pages, the dialog offers to print a range of them.
    static bool showDialog(QPrinter &printer, int pageCount = 0, QWidget *parent = nullptr);
};
