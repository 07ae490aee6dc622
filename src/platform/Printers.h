#pragma once

// Whether the program can print at all: the program refuses to start without.
class Printers
{
public:
    virtual ~Printers() = default;

    virtual bool available() const = 0;
};
