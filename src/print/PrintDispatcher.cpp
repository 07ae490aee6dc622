#include "PrintDispatcher.h"

#include "Clock.h"
#include "Dataset.h"
#include "Launcher.h"
#include "Messages.h"
#include "NumeroStampa.h"
#include "Platform.h"
#include "PrintRequest.h"
#include "ReportCatalogue.h"
#include "RequestContext.h"
#include "RequestDigest.h"
#include "Tform_DB.h"

#include <QFileInfo>

#include <stdexcept>

void PrintDispatcher::Button2Click()
{
    const ReportEntry *entry = ReportCatalogue::entry(NumeroStampa);
    if (!entry)
        throw std::out_of_range(QStringLiteral("Stampa numero %1 non prevista.").arg(NumeroStampa).toStdString());

    Dataset &requests = *m_db.TableTempStampa;
    deleteOwnRequests(requests);
    const PrintRequest request = PrintRequest::forReport(*entry, RequestContext::fromDataModule(m_db), Platform::programFolder());
    storeRequest(requests, request);
    // The report program reads the row through its own connection: give the
    // archive a moment before it starts.
    Platform::clock().pause(pauseBeforeStart);
    startReportProgram(request.digest());
}

QString PrintDispatcher::reportProgramPath()
{
    return Platform::programFolder() + QStringLiteral("Stampa");
}

void PrintDispatcher::deleteOwnRequests(Dataset &requests)
{
    if (requests.active())
        requests.requery();
    else
        requests.open();
    const QString own = NomeComputerLocale;
    while (requests.locate(QStringLiteral("NomeComputer"), own))
        requests.deleteRecord();
}

void PrintDispatcher::storeRequest(Dataset &requests, const PrintRequest &request)
{
    requests.append();
    try {
        request.writeTo(requests);
        requests.post();
    } catch (...) {
        // A row that could not be stored is not left pending, to be posted again
        // by the next move of the query.
        requests.cancel();
        throw;
    }
}

void PrintDispatcher::startReportProgram(const QByteArray &digest)
{
    const QString program = reportProgramPath();
    // Started without arguments and not waited for; the report program finds
    // everything in the request and in its own folder. The digest of the request
    // as written here goes in its environment, where the archive cannot reach
    // and other users of the computer cannot read.
    const Launcher::Environment environment{{QLatin1String(RequestDigest::environmentVariable()), QString::fromLatin1(digest)}};
    const bool started = QFileInfo(program).isFile() && Platform::launcher().startDetached(program, {}, {}, environment);
    if (!started)
        Platform::messages().error(QStringLiteral("Impossibile avviare il programma di stampa:\n") + program,
                                   QStringLiteral("Messaggio di errore"));
}

void installaStampa(Tform_DB &db)
{
    db.setPrintDispatcher([&db] { PrintDispatcher(db).Button2Click(); });
}

void richiediStampa(Tform_DB &db, int numero)
{
    NumeroStampa = numero;
    db.Button2Click();
}

void stampaElencoFedeli(Tform_DB &db)
{
    richiediStampa(db, 1);
}
