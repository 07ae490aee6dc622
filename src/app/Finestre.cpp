#include "Finestre.h"

#include "Calendario.h"
#include "Avvisi.h"
#include "CategorieFedeli.h"
#include "Clero.h"
#include "Fedeli.h"
#include "LockWaitWindow.h"
#include "Matrimoni.h"
#include "Comuni.h"
#include "Messages.h"
#include "Parrocchia.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "RecordHelpers.h"
#include "SimpleTableWindows.h"
#include "StatisticheFinestra.h"
#include "TForm1.h"
#include "TfrmOpzioni.h"
#include "TfrmPass.h"
#include "TfrmPromemoriaScadenze.h"
#include "TfrmRealizzazione.h"
#include "Tform_DB.h"

#include <memory>

namespace {

// The window shown while another computer holds the archive; it lives as long
// as the data module's connection.
std::unique_ptr<LockWaitWindow> &lockWaitWindow()
{
    static std::unique_ptr<LockWaitWindow> window;
    return window;
}

Tform_DB *makeDataModule(const QString &computerName)
{
    auto *db = new Tform_DB(computerName);
    lockWaitWindow() = std::make_unique<LockWaitWindow>();
    db->Connessione.setLockWait(lockWaitWindow().get());
    installaStampa(*db);
    // A store the archive refuses is told to the user.
    setStoreFailureReporter([](const QString &text, const QString &caption) { Platform::messages().error(text, caption); });
    return db;
}

// The windows of this run, in the order they were made.
WindowEntries &madeWindows()
{
    static WindowEntries made;
    return made;
}

} // namespace

// Every window of the program, in the order they are made: the main window
// first, so that it is the application's main window, then the data module the
// others are bound to, then the program's own windows and each module's.
// A window is registered once, in its module's windowEntries().
WindowEntries programWindows(const QString &computerName)
{
    WindowEntry mainWindow = windowEntry("Form1", Form1, [] { return new TForm1; });
    mainWindow.atStart = true;
    WindowEntries ordered = {
        mainWindow,
        {QStringLiteral("form_DB"), [computerName] { form_DB = makeDataModule(computerName); },
         [] {
             delete form_DB;
             form_DB = nullptr;
             lockWaitWindow().reset();
             setStoreFailureReporter(nullptr);
         },
         &form_DB, true},
        windowEntry("frmOpzioni", frmOpzioni, [] { return new TfrmOpzioni; }),
        windowEntry("frmPass", frmPass, [] { return new TfrmPass; }),
        windowEntry("frmRealizzazione", frmRealizzazione, [] { return new TfrmRealizzazione; }),
        windowEntry("frmPromemoriaScadenze", frmPromemoriaScadenze, [] { return new TfrmPromemoriaScadenze; }),
    };
    for (WindowEntries more : {simpleTableWindowEntries(form_DB), CategorieFedeli::windowEntries(form_DB),
                               Fedeli::windowEntries(form_DB), Matrimoni::windowEntries(form_DB),
                               Clero::windowEntries(form_DB), Comuni::windowEntries(form_DB), Parrocchia::windowEntries(form_DB),
                               Avvisi::windowEntries(form_DB),
                               Calendario::windowEntries(form_DB), StatisticheFinestra::windowEntries(form_DB)})
        for (WindowEntry &entry : more)
            ordered.push_back(std::move(entry));
    return ordered;
}

void CreaFinestre(const QString &computerName)
{
    CreaFinestre(programWindows(computerName));
}

void CreaFinestre(WindowEntries windows)
{
    madeWindows() = std::move(windows);
    setOpenableWindows(&madeWindows());
    createStartWindows(madeWindows());
}

const WindowEntries &finestreCreate()
{
    return madeWindows();
}

void DistruggiFinestre()
{
    destroyWindows(madeWindows());
    setOpenableWindows(nullptr);
    madeWindows().clear();
}
