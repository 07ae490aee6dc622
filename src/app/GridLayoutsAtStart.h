#pragma once

#include <QString>

#include <functional>

// The saved grid layouts the start-up applies, grid by grid in a fixed order.
// Each window that has such a grid registers how its layout is loaded when it
// is created; a grid whose window is not part of the program is passed over.
void registraGrigliaAllAvvio(const QString &gridKey, std::function<void()> loadSavedLayout);
void caricaLayoutGriglieAllAvvio();
