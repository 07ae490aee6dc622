#include "Finestre.h"

#include "PrintDispatcher.h"
#include "TForm1.h"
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
        },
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
    destroy(frmPromemoriaScadenze);
    destroy(frmRealizzazione);
    destroy(frmPass);
    destroy(Form1);
    destroy(form_DB);
}
