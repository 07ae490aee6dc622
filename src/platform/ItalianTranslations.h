#pragma once

class QCoreApplication;

// Qt's own dialogs (file choice, printer dialog, standard buttons) in Italian,
// whatever the machine's language: both programs load them at start.
void loadItalianTranslations(QCoreApplication &app);
