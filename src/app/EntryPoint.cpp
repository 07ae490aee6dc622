#include "EntryPoint.h"

#include "Finestre.h"
#include "ItalianTranslations.h"
#include "Messages.h"
#include "Platform.h"
#include "ProgramIcons.h"
#include "SingleInstance.h"
#include "SqlError.h"
#include "StandardError.h"
#include "TForm1.h"
#include "TSplashForm.h"

#include <QApplication>
#include <QIcon>

namespace {

int run(QApplication &app)
{
    SplashForm = new TSplashForm;
    SplashForm->show();
    app.processEvents();
    if (!SplashForm->FormActivate()) {
        delete SplashForm;
        SplashForm = nullptr;
        return 0;
    }
    // No display name: the window system would append it to every caption,
    // and the captions are the program's own texts.
    app.setApplicationName(QStringLiteral("Pievario"));
    loadItalianTranslations(app);
    CreaFinestre(Platform::computerName());
    app.setWindowIcon(programIcon(QStringLiteral("parrocchia")));
    SplashForm->hide();
    SplashForm->close();
    Form1->show();
    Form1->activateWindow();
    const int code = app.exec();
    DistruggiFinestre();
    return code;
}

} // namespace

int eseguiPievario(QApplication &app)
{
    if (!Platform::singleInstance().claim()) {
        Platform::messages().ask({QStringLiteral("Pievario e' già in esecuzione"), QStringLiteral("Messaggio di Avviso !"), QMessageBox::Ok});
        return 0;
    }
    // An error of the start, like any the windows do not handle, is shown in
    // the standard error box; the program then ends normally.
    int code = 0;
    guarded([&] { code = run(app); });
    return code;
}
