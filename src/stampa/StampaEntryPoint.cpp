#include "StampaEntryPoint.h"

#include "ItalianTranslations.h"
#include "PageProducer.h"
#include "PreviewWindow.h"
#include "ReportDocument.h"
#include "ReportRun.h"
#include "StandardError.h"
#include "SuggestedPdfName.h"

#include <QApplication>
#include <QPrinter>

int eseguiStampa(QApplication &app)
{
    app.setApplicationName(QStringLiteral("Stampa"));
    setStandardErrorCaption(QStringLiteral("Stampa"));
    loadItalianTranslations(app);

    ReportRun run;
    const ReportRun::Outcome outcome = run.start();
    if (outcome != ReportRun::Outcome::Preview)
        return ReportRun::exitCode(outcome);
    PreviewWindow window(run.takeDocument(), run.takePrinter());
    window.setProducer(run.takeProducer());
    window.setExportFolder(run.exportFolder());
    window.setPersonName(SuggestedPdfName::personName(*run.reportTemplate(), run.input().main));
    if (run.offersWorkbook())
        window.setWorkbookSource(run.reportTemplate(), run.input());
    window.showReport();
    return app.exec();
}
