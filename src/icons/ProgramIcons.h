#pragma once

#include <QIcon>
#include <QString>

// A picture of the program's set by its name ("aiuto", "fedeli", "salva"...):
// the Tango pictures, public domain, compiled into the program.
QIcon programIcon(const QString &name);
