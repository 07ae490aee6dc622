#include "TfrmGrigliaAvvisi.h"

#include "DataGrid.h"
#include "DataGridModel.h"
#include "Dataset.h"
#include "GridLayout.h"
#include "GridLayoutMenu.h"
#include "StandardError.h"
#include "Tform_DB.h"
#include "WindowEntry.h"
#include "TfrmAvvisi.h"

#include <QEvent>

TfrmGrigliaAvvisi *frmGrigliaAvvisi = nullptr;

namespace {

const QString testo = QStringLiteral("Testo");

// A field's display handler reads only the current row: every row's text is
// shortened here as ConvertiMemo shortens it, and its lines are written one
// after the other, so that the grid's line shows more than the first of them.
QString inizioTesto(const QString &text)
{
    QString shown = text.left(TfrmGrigliaAvvisi::testoMostrato);
    shown.remove(u'\r');
    shown.replace(u'\n', u' ');
    return shown;
}

} // namespace

TfrmGrigliaAvvisi::TfrmGrigliaAvvisi(Tform_DB &db, QWidget *parent)
    : DescriptionListWindow(
        {QStringLiteral("frmGrigliaAvvisi"), QStringLiteral("Avvisi"), helpContext, QSize(640, 520), true, true}, db.SourceAvvisi,
        []() -> EditWindow * { return &openedWindow(frmAvvisi); }, QStringLiteral("Sei sicuro di voler eliminare il tipo di avviso ?"),
        {true, true}, parent)
{
    DBGrid1->setColumns({{QStringLiteral("Descrizione"), QStringLiteral("Descrizione"), 260}, {testo, testo, 600}});
    layoutMenu =
        GridLayoutMenu::join(DBGrid1, QStringLiteral("frmGrigliaAvvisi"), GridLayoutCaptions::salvaGriglia(), db.TableGriglie);
    // The grid sorts here, where the text's title can be left out.
    DBGrid1->setSortsOnTitleClick(false);
    connectGuarded(DBGrid1, &DataGrid::titleClick, this, &TfrmGrigliaAvvisi::DBGrid1TitleClick);
    DBGrid1->gridModel()->setCellText([](const Dataset &notices, int, int field, const QString &text) {
        const Field *shown = notices.field(field);
        return shown->name().compare(testo, Qt::CaseInsensitive) == 0 && shown->hasGetTextHandler() ? inizioTesto(text) : text;
    });
}

void TfrmGrigliaAvvisi::changeEvent(QEvent *event)
{
    DescriptionListWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        guarded([&] { FormActivate(); });
}

void TfrmGrigliaAvvisi::FormActivate()
{
    Dataset *notices = query();
    if (notices->active() && notices->fieldCount() > 2) {
        notices->field(2)->setOnGetText(&Tform_DB::ConvertiMemo);
        DBGrid1->viewport()->update();
    }
}

void TfrmGrigliaAvvisi::DBGrid1TitleClick(const QString &field)
{
    if (field.isEmpty() || field.compare(testo, Qt::CaseInsensitive) == 0 || !query()->active())
        return;
    query()->setSort(sortAfterTitleClick(query()->sort(), field));
}

void TfrmGrigliaAvvisi::initialiseNewRecord()
{
    // One blank lets the row be stored; the editor then shows it empty.
    query()->fieldByName(QStringLiteral("Descrizione"))->setAsString(QStringLiteral(" "));
}

void TfrmGrigliaAvvisi::afterNewRecordStored()
{
    query()->edit();
    query()->fieldByName(QStringLiteral("Descrizione"))->setAsString(QString());
}
