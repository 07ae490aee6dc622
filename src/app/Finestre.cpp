#include "Finestre.h"

#include "Avvisi.h"
#include "Calendario.h"
#include "CategorieFedeli.h"
#include "Clero.h"
#include "Comuni.h"
#include "Fedeli.h"
#include "LockWaitWindow.h"
#include "Matrimoni.h"
#include "Messages.h"
#include "Parrocchia.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "RecordHelpers.h"
#include "SimpleTableWindows.h"
#include "StatisticheFinestra.h"
#include "TForm1.h"
#include "Tform_DB.h"
#include "TfrmOpzioni.h"
#include "TfrmPass.h"
#include "TfrmPromemoriaScadenze.h"
#include "TfrmRealizzazione.h"

#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

// The order the windows are made in: the main window first, so that it is the
// application's main window, then the data module, then every other window.
// A name that no module offers yet (its archive is not part of the program)
// is passed over.
const QStringList &creationOrder()
{
    static const QStringList order = {
        "Form1",
        "form_DB",
        "frmModificaCalendario",
        "frmModificaCategorieFedeli",
        "frmGrigliaCategorieFedeli",
        "frmModificaComuni",
        "frmModificaFedeli",
        "frmGrigliaFedeli",
        "frmGrigliaCalendario",
        "frmGrigliaComuni",
        "frmGrigliaClero",
        "frmGrigliaTipologieCalendario",
        "frmIndirizziEmail",
        "frmOpzioni",
        "frmPass",
        "frmModificaClero",
        "frmRealizzazione",
        "frmModificaTipologiaCalendario",
        "frmTrovaCap",
        "frmPromemoriaScadenze",
        "frmGrigliaDiocesi",
        "frmModificaDiocesi",
        "frmModificaParrocchia",
        "frmGrigliaProfessioni",
        "frmModificaProfessioni",
        "frmTrovaClero",
        "frmGrigliaQualifiche",
        "frmModificaQualifiche",
        "frmGrigliaStatoCivile",
        "frmModificaStatoCivile",
        "frmTrovaConiuge",
        "frmModificaConiugi",
        "frmAvvisi",
        "frmAvvisiClienti_Campi",
        "frmAvvisiClienti_Filtri",
        "frmAvvisiClienti_Griglia",
        "frmGrigliaAvvisi",
        "frmModificaMatrimonio",
        "frmStatistiche",
    };
    return order;
}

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

// Every window the modules offer, in any order.
WindowEntries offeredWindows(const QString &computerName)
{
    WindowEntries offered = {
        windowEntry("Form1", Form1, [] { return new TForm1; }),
        {QStringLiteral("form_DB"), [computerName] { form_DB = makeDataModule(computerName); },
         [] {
             delete form_DB;
             form_DB = nullptr;
             lockWaitWindow().reset();
             setStoreFailureReporter(nullptr);
         }},
        windowEntry("frmOpzioni", frmOpzioni, [] { return new TfrmOpzioni; }),
        windowEntry("frmPass", frmPass, [] { return new TfrmPass; }),
        windowEntry("frmRealizzazione", frmRealizzazione, [] { return new TfrmRealizzazione; }),
        windowEntry("frmPromemoriaScadenze", frmPromemoriaScadenze, [] { return new TfrmPromemoriaScadenze; }),
    };
    for (WindowEntries more : {simpleTableWindowEntries(form_DB), CategorieFedeli::windowEntries(form_DB),
                               Fedeli::windowEntries(form_DB), Matrimoni::windowEntries(form_DB), Clero::windowEntries(form_DB),
                               Comuni::windowEntries(form_DB), Parrocchia::windowEntries(form_DB), Avvisi::windowEntries(form_DB),
                               Calendario::windowEntries(form_DB), StatisticheFinestra::windowEntries(form_DB)})
        for (WindowEntry &entry : more)
            offered.push_back(std::move(entry));
    return offered;
}

// The windows of this run, in the order they were made.
WindowEntries &madeWindows()
{
    static WindowEntries made;
    return made;
}

} // namespace

WindowEntries programWindows(const QString &computerName)
{
    const WindowEntries offered = offeredWindows(computerName);
    WindowEntries ordered;
    for (const QString &name : creationOrder()) {
        const auto found = std::find_if(offered.begin(), offered.end(), [&](const WindowEntry &e) { return e.name == name; });
        if (found != offered.end())
            ordered.push_back(*found);
    }
    return ordered;
}

void CreaFinestre(const QString &computerName)
{
    madeWindows() = programWindows(computerName);
    createWindows(madeWindows());
}

void DistruggiFinestre()
{
    destroyWindows(madeWindows());
    madeWindows().clear();
}
