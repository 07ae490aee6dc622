#include "SimpleTableLauncher.h"

#include "Dataset.h"
#include "Messages.h"
#include "Platform.h"
#include "SimpleListWindow.h"
#include "SimpleTableWindows.h"
#include "StandardError.h"

#include <QLineEdit>

void openSimpleTableList(SimpleTableId id)
{
    SimpleListWindow *list = simpleListWindow(id);
    if (!list)
        return;
    const SimpleTable &table = list->table();
    guarded([&] {
        list->query()->setFilter(QString());
        if (table.emptySearchBefore)
            list->Edit1->clear();
    });
    Platform::messages().execModal(*list);
    guarded([&] {
        if (table.emptySearchAfter)
            list->Edit1->clear();
        list->query()->setFilter(QString());
    });
}

void apriProfessioni()
{
    openSimpleTableList(SimpleTableId::Professioni);
}

void apriQualifiche()
{
    openSimpleTableList(SimpleTableId::Qualifiche);
}

void apriStatoCivile()
{
    openSimpleTableList(SimpleTableId::StatoCivile);
}

void apriDiocesi()
{
    openSimpleTableList(SimpleTableId::Diocesi);
}

void apriTipologieCalendario()
{
    openSimpleTableList(SimpleTableId::TipologiaCalendario);
}
