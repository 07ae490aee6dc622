#pragma once

#include "Printers.h"

// A printer is available when the system has one, or when Qt's PDF output works:
// a computer without a configured printer still prints to a PDF file.
class QtPrinters : public Printers
{
public:
    bool available() const override;

    static bool systemPrinterAvailable();
    static bool pdfOutputAvailable();
};
