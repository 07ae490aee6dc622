#include "StampaEntryPoint.h"

#include "ItalianTranslations.h"
#include "PreviewWindow.h"
#include "PageProducer.h"
#include "ReportDocument.h"
#include "ReportRun.h"

#include <QApplication>
#include <QPrinter>

int eseguiStampa(QApplication &app)
{
    app.setApplicationName(QStringLiteral("Stampa"));
    loadItalianTranslations(app);

    ReportRun run(RequestHandOff::fromProcess(app.arguments()));
    const ReportRun::Outcome outcome = run.start();
    if (outcome != ReportRun::Outcome::Preview)
        return ReportRun::exitCode(outcome);
    PreviewWindow window(run.takeDocument(), run.takePrinter());
    window.setProducer(run.takeProducer());
    window.setExportFolder(run.exportFolder());
    if (run.offersWorkbook())
        window.setWorkbookSource(run.reportTemplate(), run.input());
    window.showReport();
    return app.exec();
}
