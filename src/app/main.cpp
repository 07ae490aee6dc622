// Pievario's entry point: one instance per computer, the splash while the
// windows are created, then the main window.

#include "Finestre.h"
#include "HelpRouter.h"
#include "Messages.h"
#include "Platform.h"
#include "RealPlatform.h"
#include "SingleInstance.h"
#include "SqlError.h"
#include "TForm1.h"
#include "TSplashForm.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Qt's own dialogs (file choice, print) in Italian.
void loadItalianTranslations(QApplication &app)
{
    for (const char *name : {"qtbase_it", "qt_it"}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(QLatin1String(name), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            app.installTranslator(translator);
        else
            delete translator;
    }
}

int run(QApplication &app)
{
    SplashForm = new TSplashForm;
    SplashForm->show();
    app.processEvents();
    if (!SplashForm->FormActivate())
        return 0;
    app.setApplicationName(QStringLiteral("Pievario"));
    app.setApplicationDisplayName(QStringLiteral("Pievario"));
    loadItalianTranslations(app);
    CreaFinestre(Platform::computerName());
    app.setWindowIcon(QIcon(QStringLiteral(":/icone/parrocchia.svg")));
    SplashForm->hide();
    SplashForm->close();
    Form1->show();
    Form1->activateWindow();
    const int code = app.exec();
    DistruggiFinestre();
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    RealPlatform platform;
    HelpRouter helpRouter;

    if (!Platform::singleInstance().claim()) {
        Platform::messages().ask({QStringLiteral("Pievario e' già in esecuzione"), QStringLiteral("Messaggio di Avviso !"), QMessageBox::Ok});
        return 0;
    }
    try {
        return run(app);
    } catch (const SqlError &e) {
        Platform::messages().error(e.message(), QStringLiteral("Pievario"));
    } catch (const std::exception &e) {
        Platform::messages().error(QString::fromLocal8Bit(e.what()), QStringLiteral("Pievario"));
    }
    return 0;
}
