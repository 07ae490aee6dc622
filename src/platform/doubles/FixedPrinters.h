#pragma once

#include "Printers.h"

// A printer query whose answer the test chooses; a printer is available at first.
class FixedPrinters : public Printers
{
public:
    bool available() const override { return m_available; }
    void setAvailable(bool available) { m_available = available; }

    void reset() { m_available = true; }

private:
    bool m_available = true;
};
