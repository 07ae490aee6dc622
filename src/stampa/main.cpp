// The report program's entry point: started by Pievario from the program folder,
// without arguments, for this computer's print request.

#include "ItalianTranslations.h"
#include "PreviewWindow.h"
#include "RealPlatform.h"
#include "ReportDocument.h"
#include "ReportRun.h"

#include <QApplication>
#include <QPrinter>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Stampa"));
    app.setApplicationDisplayName(QStringLiteral("Stampa"));
    loadItalianTranslations(app);
    RealPlatform platform;

    ReportRun run;
    const ReportRun::Outcome outcome = run.start();
    if (outcome != ReportRun::Outcome::Preview)
        return ReportRun::exitCode(outcome);
    PreviewWindow window(run.takeDocument(), run.takePrinter());
    window.showReport();
    return app.exec();
}
