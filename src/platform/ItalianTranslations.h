#pragma once

class QCoreApplication;

// Qt's own dialogs (file choice, printer dialog, standard buttons) in Italian,
// whatever the machine's language. Loaded once: a second call does nothing.
void loadItalianTranslations(QCoreApplication &app);

// Italian whatever the machine's language (Debian's default C.UTF-8 too): the
// locale every window and format takes by default (month and day names of the
// calendars, the week from Monday, numbers with a decimal comma) and Qt's
// translations. Both programs call it first, before any window exists.
void useItalian(QCoreApplication &app);
