#include "StampaEntryPoint.h"

#include "ItalianTranslations.h"
#include "PageProducer.h"
#include "PostgresEngine.h"
#include "PreviewWindow.h"
#include "ReportDocument.h"
#include "ReportRun.h"
#include "StandardError.h"
#include "SuggestedPdfName.h"

#include <QApplication>
#include <QPrinter>

#include <csignal>

namespace {

// Ended by a signal (the session closing, a kill), the program first cancels
// the statement it has running on a server, which would otherwise go on there.
void cancelAndEnd(int signal)
{
    PostgresEngine::cancelRunningStatement();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

int eseguiStampa(QApplication &app)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        std::signal(signal, cancelAndEnd);
    app.setApplicationName(QStringLiteral("Stampa"));
    setStandardErrorCaption(QStringLiteral("Stampa"));
    loadItalianTranslations(app);

    ReportRun run(RequestHandOff::fromProcess(app.arguments()));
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
