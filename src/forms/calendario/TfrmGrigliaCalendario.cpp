/*
 * Fills the shared list window with the calendar's columns, layout menu, search group and export
 * button, and supplies the steps for adding an entry. The search group and the list are given the
 * same source, SourceCalendario. A new entry is a row appended by addRecord and filled with first
 * values by initialiseNewRecord; it stays unstored until the editor stores it, and
 * afterEditorClosed then runs the query again.
 */
#include "TfrmGrigliaCalendario.h"

#include "CalendarSearch.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "EditWindow.h"
#include "EsportaCalendario.h"
#include "GridLayoutMenu.h"
#include "Personalizzazioni.h"
#include "PictureButton.h"
#include "StandardError.h"
#include "Tform_DB.h"
#include "WindowEntry.h"
#include "TfrmModificaCalendario.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmGrigliaCalendario *frmGrigliaCalendario = nullptr;

TfrmGrigliaCalendario::TfrmGrigliaCalendario(Tform_DB &db, QWidget *parent)
    : ListWindow(
        {QStringLiteral("frmGrigliaCalendario"), QStringLiteral("Calendario"), helpContext, QSize(900, 640), true, true},
        db.SourceCalendario, []() -> EditWindow * { return &openedWindow(frmModificaCalendario); },
        QStringLiteral("Sei sicuro di voler eliminare la data del Calendario ?"), parent),
      m_db(db)
{
    spdEsportaCal = new PictureButton(QStringLiteral("spdEsportaCal"), QStringLiteral("Esporta Cal."),
                                      QStringLiteral("Esporta le date mostrate in un file di calendario (.ics)"),
                                      QStringLiteral("esporta"), this);
    toolBar()->insertWidget(1, spdEsportaCal);
    connectGuarded(spdEsportaCal, &QToolButton::clicked, this, &TfrmGrigliaCalendario::spdEsportaCalClick);

    DBGrid1->setColumns({{QStringLiteral("Data"), QStringLiteral("Data"), 140},
                         {QStringLiteral("DataAvviso"), QStringLiteral("Data avviso"), 100},
                         {QStringLiteral("TipologiaCalendario"), QStringLiteral("Tipologia"), 200},
                         {QStringLiteral("Clero"), QStringLiteral("Clero"), 220},
                         {QStringLiteral("Note"), QStringLiteral("Note"), 420}});
    layoutMenu = GridLayoutMenu::join(DBGrid1, QStringLiteral("frmGrigliaCalendario"), GridLayoutCaptions::salvaGriglia(),
                                      db.TableGriglie);

    // Made after the base class has built the window, so the group is placed after what the layout
    // already holds.
    GroupBox1 = new CalendarSearch(db.SourceCalendario, this);
    windowLayout()->addWidget(GroupBox1);
}

void TfrmGrigliaCalendario::BitBtn3Click()
{
    GroupBox1->reset();
}

void TfrmGrigliaCalendario::spdEsportaCalClick()
{
    EsportaCalendario(*query());
}

bool TfrmGrigliaCalendario::addRecord()
{
    // The row is appended, not stored: the editor stores it, or "Annulla"
    // drops it and nothing of it reaches the archive.
    Dataset *q = query();
    // Cleared before the append, because the new row need not match a search still in force.
    q->setFilter(QString());
    q->append();
    initialiseOrDrop(q);
    // The row counts as changed from the start, so that it can be stored even if the user accepts
    // the first values and types nothing.
    editor()->setChanged(true);
    return true;
}

void TfrmGrigliaCalendario::initialiseNewRecord()
{
    Dataset *q = query();
    // The day selected in the month calendar becomes the entry's date, at midnight: with 5 March
    // 2024 selected, the row starts as 05/03/2024 00:00, which the export writes as a whole-day
    // event unless a time is typed.
    q->fieldByName(QStringLiteral("Data"))->setAsDateTime(QDateTime(GroupBox1->MonthCalendar1->selectedDate(), QTime(0, 0)));
    q->fieldByName(QStringLiteral("Storico"))->setAsBoolean(false);
    q->fieldByName(QStringLiteral("Conclusa"))->setAsBoolean(false);
    // Runs after the fixed values, so whatever it writes into the same fields prevails.
    ApplicaPersonalizzazioni(QStringLiteral("Calendario"), q, m_db.TablePersonalizzazioni);
}

void TfrmGrigliaCalendario::afterEditorClosed()
{
    // What the editor stored shows in its place in the list's order.
    query()->requery();
}
