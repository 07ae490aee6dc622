/*
 * Sets Italian as the default locale, then installs translators that the application owns: a small
 * built-in table first, Qt's catalogues after it. Qt asks the newest translator first, so the
 * table is reached only for texts the catalogues leave untranslated.
 */
#include "ItalianTranslations.h"

#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QVariant>

namespace {

// The words of Qt's print and file dialogs that Qt's own Italian translation
// leaves in English. Asked last, after Qt's translations: it answers only what
// they do not.
class MissingQtWords : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // Context and plural count are ignored, so an entry serves its English text wherever it
    // occurs. An unlisted text gives a null string, which Qt takes as no translation.
    QString translate(const char *, const char *sourceText, const char *, int) const override
    {
        return words().value(QLatin1String(sourceText));
    }
    // No catalogue file is loaded into this translator, so the inherited isEmpty() would report
    // true despite the table.
    bool isEmpty() const override { return false; }

private:
    static const QHash<QString, QString> &words()
    {
        static const QHash<QString, QString> table = {
            {QStringLiteral("Pages"), QStringLiteral("Pagine")},
            {QStringLiteral("Double Sided Printing"), QStringLiteral("Stampa fronte-retro")},
            {QStringLiteral("Off"), QStringLiteral("No")},
            {QStringLiteral("Long side binding"), QStringLiteral("Rilegatura sul lato lungo")},
            {QStringLiteral("Short side binding"), QStringLiteral("Rilegatura sul lato corto")},
            {QStringLiteral("Folder"), QStringLiteral("Cartella")},
            {QStringLiteral("Drive"), QStringLiteral("Unità")},
            {QStringLiteral("%1 File"), QStringLiteral("File %1")},
        };
        return table;
    }
};

} // namespace

void loadItalianTranslations(QCoreApplication &app)
{
    static const char loaded[] = "pievarioItalianTranslations";
    if (app.property(loaded).toBool())
        return;
    // Marked before loading, so a catalogue that fails to load is not tried again by a later call.
    app.setProperty(loaded, true);
    // The translator installed last is asked first.
    app.installTranslator(new MissingQtWords(&app));
    for (const char *name : {"qtbase_it", "qt_it"}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(QLatin1String(name), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app.installTranslator(translator);
        else
            delete translator;
    }
}

void useItalian(QCoreApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    loadItalianTranslations(app);
}
