#include "PrintDispatcher.h"

#include "Clock.h"
#include "Dataset.h"
#include "Launcher.h"
#include "Messages.h"
#include "NumeroStampa.h"
#include "Platform.h"
#include "PrintRequest.h"
#include "ProgramPlaces.h"
#include "ReportCatalogue.h"
#include "RequestContext.h"
#include "RequestDigest.h"
#include "Tform_DB.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTimer>

#include <stdexcept>
#include <string>

namespace {

// The longest the busy pointer waits for the report program's window after
// it has started: by then the program has shown itself, or told why not.
constexpr int busyAfterStartMs = 10000;

} // namespace

// The busy pointer from the click on, while the request is written and the
// report program starts; kept, once the program has started, until its window
// takes the focus away from this program (it then shows its own pointer and
// progress window) or the wait is over. A failure gives the normal pointer back
// at once.
class BusyUntilReportShows
{
public:
    BusyUntilReportShows()
    {
        if (qGuiApp)
            QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~BusyUntilReportShows() { release(); }
    BusyUntilReportShows(const BusyUntilReportShows &) = delete;
    BusyUntilReportShows &operator=(const BusyUntilReportShows &) = delete;

    void keepUntilTheReportShows()
    {
        if (!qGuiApp)
            return;
        m_handedOver = true;
        auto *watch = new QObject(qGuiApp);
        const auto restore = [watch] {
            if (watch->property("restored").toBool())
                return;
            watch->setProperty("restored", true);
            QGuiApplication::restoreOverrideCursor();
            watch->deleteLater();
        };
        QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, watch, [restore](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                restore();
        });
        QTimer::singleShot(busyAfterStartMs, watch, restore);
    }

    // The normal pointer again, as for a message.
    void release()
    {
        if (qGuiApp && !m_handedOver)
            QGuiApplication::restoreOverrideCursor();
        m_handedOver = true;
    }

private:
    bool m_handedOver = false;
};

void PrintDispatcher::Button2Click()
{
    const ReportEntry *entry = ReportCatalogue::entry(NumeroStampa);
    if (!entry)
        throw std::out_of_range("print number " + std::to_string(NumeroStampa) + " is not in the report catalogue");
    BusyUntilReportShows busy;

    Dataset &requests = *m_db.TableTempStampa;
    deleteOwnRequests(requests);
    const PrintRequest request = PrintRequest::forReport(*entry, RequestContext::fromDataModule(m_db), ProgramPlaces::current());
    storeRequest(requests, request);
    // The report program reads the row through its own connection: give the
    // archive a moment before it starts.
    Platform::clock().pause(pauseBeforeStart);
    if (startReportProgram(request.digest(), busy))
        busy.keepUntilTheReportShows();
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

bool PrintDispatcher::startReportProgram(const QByteArray &digest, BusyUntilReportShows &busy)
{
    const QString program = reportProgramPath();
    // Started without arguments and not waited for; the report program finds
    // everything in the request and in its own folder. The digest of the request
    // as written here goes in its environment, where the archive cannot reach
    // and other users of the computer cannot read.
    const Launcher::Environment environment{{QLatin1String(RequestDigest::environmentVariable()), QString::fromLatin1(digest)}};
    const bool started = QFileInfo(program).isFile() && Platform::launcher().startDetached(program, {}, {}, environment);
    if (!started) {
        busy.release();
        Platform::messages().error(QStringLiteral("Impossibile avviare il programma di stampa:\n") + program,
                                   QStringLiteral("Messaggio di errore"));
    }
    return started;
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
