/*
 * Sets up a description list from the settings of one simple table and supplies the two steps that
 * surround the storing of a new row. The first puts in a placeholder description, the second takes
 * it out again once the row exists.
 */
#include "SimpleListWindow.h"

#include "Dataset.h"
#include "SimpleEditWindow.h"
#include "SimpleTableWindows.h"
#include "Tform_DB.h"

namespace {

ProgramWindow::Frame listFrame(const SimpleTable &table)
{
    return {QString::fromUtf8(table.listName), QString::fromUtf8(table.listCaption), table.listHelp, QSize(440, 540),
            table.resizable};
}

} // namespace

// The editor is looked up only when the callback runs, so building the list does not make it. The
// lambda copies id because it outlives this call.
SimpleListWindow::SimpleListWindow(SimpleTableId id, Tform_DB &db, QWidget *parent)
    : DescriptionListWindow(listFrame(simpleTable(id)), db.*simpleTable(id).source,
                            [id]() -> EditWindow * { return simpleEditWindow(id); },
                            QString::fromUtf8(simpleTable(id).deleteQuestion),
                            {simpleTable(id).searchColours, simpleTable(id).searchNavigation}, parent),
      m_table(simpleTable(id))
{
}

void SimpleListWindow::initialiseNewRecord()
{
    // One blank lets the row be stored; the editor then shows it empty.
    query()->fieldByName(QStringLiteral("Descrizione"))->setAsString(QStringLiteral(" "));
}

void SimpleListWindow::afterNewRecordStored()
{
    // The stored row must be put in edit state before its field is written; nothing here posts the
    // change.
    query()->edit();
    query()->fieldByName(QStringLiteral("Descrizione"))->setAsString(QString());
}
