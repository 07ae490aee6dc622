/*
 * Runs a list window: its buttons reload, delete, add or open rows of the query behind the data
 * source. Adding stores the row first, through addRecord(), and only then opens the editor;
 * opening an existing row goes straight to the editor. Subclasses fill in the steps through
 * virtual methods, and both ways into the editor are enclosed by beforeEditorShown() and
 * afterEditorClosed(). The editor is fetched through a function at each use.
 */
#include "ListWindow.h"

#include "DataGrid.h"
#include "DataSource.h"
#include "Dataset.h"
#include "EditWindow.h"
#include "HelpKey.h"
#include "Messages.h"
#include "PictureButton.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "StandardError.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The function for the editor is only kept here; calling editor() during construction could come
// before the editor exists.
ListWindow::ListWindow(const Frame &frame, DataSource *source, EditorOf editor, const QString &deleteQuestion,
                       QWidget *parent)
    : ProgramWindow(frame, parent), m_source(source), m_editor(std::move(editor)), m_deleteQuestion(deleteQuestion)
{
    spdHelp = new PictureButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto"),
                                QStringLiteral("Guida in linea del programma"), QStringLiteral("aiuto"), this);
    spdRicarica = new PictureButton(QStringLiteral("spdRicarica"), QStringLiteral("Ricarica"),
                                    QStringLiteral("Ricarica i dati dal database"), QStringLiteral("ricarica"), this);
    spdIndietro = new PictureButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro"),
                                    QStringLiteral("Torna indietro"), QStringLiteral("indietro"), this);
    spdElimina = new PictureButton(QStringLiteral("spdElimina"), QStringLiteral("Elimina"),
                                   QStringLiteral("Elimina il record corrente"), QStringLiteral("elimina"), this);
    spdInserisci = new PictureButton(QStringLiteral("spdInserisci"), QStringLiteral("Aggiungi"),
                                     QStringLiteral("Aggiunge un nuovo record"), QStringLiteral("aggiungi"), this);
    spdAvanti = new PictureButton(QStringLiteral("spdAvanti"), QStringLiteral("Avanti"), QStringLiteral("và avanti"),
                                  QStringLiteral("avanti"), this);
    for (PictureButton *button : {spdHelp, spdRicarica, spdIndietro, spdElimina, spdInserisci, spdAvanti})
        toolBar()->addWidget(button);
    toolBar()->addStretch();

    DBGrid1 = new DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(source);
    windowLayout()->addWidget(DBGrid1, 1);

    connectGuarded(spdHelp, &QToolButton::clicked, this, &ListWindow::spdHelpClick);
    connectGuarded(spdRicarica, &QToolButton::clicked, this, &ListWindow::spdRicaricaClick);
    connectGuarded(spdIndietro, &QToolButton::clicked, this, &ListWindow::spdIndietroClick);
    connectGuarded(spdElimina, &QToolButton::clicked, this, &ListWindow::spdEliminaClick);
    connectGuarded(spdInserisci, &QToolButton::clicked, this, &ListWindow::spdInserisciClick);
    connectGuarded(spdAvanti, &QToolButton::clicked, this, &ListWindow::spdAvantiClick);
    connectGuarded(DBGrid1, &DataGrid::dblClick, this, &ListWindow::DBGrid1DblClick);
}

Dataset *ListWindow::query() const
{
    return m_source->dataset();
}

// Calls the virtual reload(), so an override's errors are caught by the same guard.
void ListWindow::spdRicaricaClick()
{
    guarded([&] { reload(); });
}

void ListWindow::reload()
{
    query()->requery();
}

void ListWindow::spdIndietroClick()
{
    accept();
}

void ListWindow::spdEliminaClick()
{
    guarded([&] {
        // Checked before asking, so an empty list never puts the question.
        if (query()->recordCount() == 0)
            return;
        if (Platform::messages().question(deleteQuestion(), QStringLiteral("Messaggio di avviso")))
            deleteRecord();
    });
}

void ListWindow::deleteRecord()
{
    EliminaRecord(query(), editor()->keyField());
}

// Adds in two stages: addRecord() stores the row, then the editor opens on it. lastAdded() is
// cleared first, so a failure at any point leaves 0 and not the key of an earlier addition.
void ListWindow::spdInserisciClick()
{
    m_lastAdded = 0;
    bool stored = false;
    // Stays false when addRecord() throws as well as when it returns false; either way the editor
    // does not open.
    guarded([&] { stored = addRecord(); });
    if (!stored)
        return;
    const QString key = editor()->keyField();
    // Only where the editor works on the list's own query is its row the one added.
    const bool own = editor()->query() == query() && !query()->isEmpty();
    // The key is read before the editor opens, because afterwards the row may be gone. If it is 17
    // and locate() still finds 17 after closing, lastAdded() gives 17; after "Annulla" it gives 0.
    const qint64 added = own ? query()->fieldByName(key)->asInteger() : 0;
    // The button is shown for this run only. The same editor also opens existing rows through
    // spdAvantiClick(), where it must be hidden, since it deletes the row.
    editor()->setCancelVisible(true);
    beforeEditorShown();
    Platform::messages().execModal(*editor());
    editor()->setCancelVisible(false);
    afterEditorClosed();
    // "Annulla" took the row away again.
    guarded([&] { m_lastAdded = added > 0 && query()->locate(key, added) ? added : 0; });
}

// The order matters: the filter is cleared before the append, the values are set before the row is
// stored, and afterNewRecordStored() runs only once InserisciRecord() has succeeded.
bool ListWindow::addRecord()
{
    beforeNewRecord();
    Dataset *q = query();
    // The new row must be visible whatever the search shows; the search box
    // keeps its text.
    q->setFilter(QString());
    q->edit();
    q->append();
    q->edit();
    initialiseOrDrop(q);
    editor()->setChanged(true);
    // A row the archive refused has been told; the editor does not open, or
    // its "Annulla" would delete the row the query was left on.
    if (!InserisciRecord(q, editor()->keyField()))
        return false;
    afterNewRecordStored();
    return true;
}

// Catches whatever is thrown, cancels the row and throws the same error on, so that addRecord()
// ends before storing and the guard in spdInserisciClick() receives it.
void ListWindow::initialiseOrDrop(Dataset *q)
{
    try {
        initialiseNewRecord();
    } catch (...) {
        q->cancel();
        throw;
    }
}

// An empty list opens nothing, as the editor would have no current row. A double click on the grid
// comes through here too.
void ListWindow::spdAvantiClick()
{
    if (query()->recordCount() == 0)
        return;
    beforeEditorShown();
    Platform::messages().execModal(*editor());
    afterEditorClosed();
}

void ListWindow::DBGrid1DblClick()
{
    spdAvantiClick();
}

void ListWindow::spdHelpClick()
{
    HelpKey::press(spdHelp);
}
