#include "ItalianTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void loadItalianTranslations(QCoreApplication &app)
{
    for (const char *name : {"qtbase_it", "qt_it"}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(QLatin1String(name), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app.installTranslator(translator);
        else
            delete translator;
    }
}
