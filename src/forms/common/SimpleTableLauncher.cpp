/*
 * Opens the simple tables' windows for the rest of the program: a list shown modally, a new row
 * added through the list, or the editor on an existing row. The windows come from the shared
 * getters, so filters and search text would otherwise carry over between openings.
 */
#include "SimpleTableLauncher.h"

#include "Dataset.h"
#include "Messages.h"
#include "Platform.h"
#include "SimpleEditWindow.h"
#include "SimpleListWindow.h"
#include "SimpleTableWindows.h"
#include "StandardError.h"

#include <QLineEdit>

void openSimpleTableList(SimpleTableId id)
{
    SimpleListWindow *list = simpleListWindow(id);
    const SimpleTable &table = list->table();
    // Guarded apart from the second cleanup, so an error here is shown and the list still opens.
    guarded([&] {
        list->query()->setFilter(QString());
        if (table.emptySearchBefore)
            list->Edit1->clear();
    });
    Platform::messages().execModal(*list);
    guarded([&] {
        // True for every table but Professioni.
        if (table.emptySearchAfter)
            list->Edit1->clear();
        list->query()->setFilter(QString());
    });
}

qint64 nuovoSimpleRecord(SimpleTableId id)
{
    SimpleListWindow *list = simpleListWindow(id);
    if (!list)
        return 0;
    // Runs the list's own insert handler without showing the list.
    list->spdInserisciClick();
    return list->lastAdded();
}

void apriSimpleRecord(SimpleTableId id, qint64 key)
{
    SimpleEditWindow *editor = simpleEditWindow(id);
    // Keys below 1 never reach locate(), which also moves the query to the row the editor will
    // show.
    if (!editor || key < 1 || !editor->query()->locate(QStringLiteral("Id"), key))
        return;
    Platform::messages().execModal(*editor);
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
