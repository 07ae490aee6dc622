#include "Finestre.h"

#include "Messages.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "RecordHelpers.h"
#include "SimpleTableWindows.h"
#include "TForm1.h"
#include "TfrmOpzioni.h"
#include "TfrmPass.h"
#include "TfrmPromemoriaScadenze.h"
#include "TfrmRealizzazione.h"
#include "Tform_DB.h"

#include <QString>

#include <functional>
#include <vector>

namespace {

// The creation list, in order. The windows of the archives join it as they
// become part of the program.
const std::vector<std::function<void()>> &creationList(const QString &computerName)
{
    static std::vector<std::function<void()>> list;
    list = {
        [] { Form1 = new TForm1; },
        [computerName] {
            form_DB = new Tform_DB(computerName);
            installaStampa(*form_DB);
            // A store the archive refuses is told to the user.
            setStoreFailureReporter([](const QString &text, const QString &caption) { Platform::messages().error(text, caption); });
        },
        [] { createSimpleTableWindows(*form_DB); },
        [] { frmOpzioni = new TfrmOpzioni; },
        [] { frmPass = new TfrmPass; },
        [] { frmRealizzazione = new TfrmRealizzazione; },
        [] { frmPromemoriaScadenze = new TfrmPromemoriaScadenze; },
    };
    return list;
}

template <typename T>
void destroy(T *&window)
{
    delete window;
    window = nullptr;
}

} // namespace

void CreaFinestre(const QString &computerName)
{
    for (const auto &create : creationList(computerName))
        create();
}

void DistruggiFinestre()
{
    destroySimpleTableWindows();
    destroy(frmPromemoriaScadenze);
    destroy(frmRealizzazione);
    destroy(frmPass);
    destroy(frmOpzioni);
    destroy(Form1);
    destroy(form_DB);
    setStoreFailureReporter(nullptr);
}
