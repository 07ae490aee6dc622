#pragma once

#include "ProgramWindow.h"

#include <functional>

class DataGrid;
class DataSource;
class Dataset;
class EditWindow;
class PictureButton;

// The list window every archive opens with: a tool bar to reload, leave,
// delete, add and open, a read-only grid over one standing query, and room
// below the grid for the window's searches. Its editor is bound to the same
// query and opens modally on the current row.
class ListWindow : public ProgramWindow
{
    Q_OBJECT

public:
    // The editor is named by a function, since the window list may create the
    // list before its editor.
    using EditorOf = std::function<EditWindow *()>;

    ListWindow(const Frame &frame, DataSource *source, EditorOf editor, const QString &deleteQuestion,
               QWidget *parent = nullptr);

    Dataset *query() const;
    DataSource *source() const { return m_source; }
    EditWindow *editor() const { return m_editor(); }

    void spdRicaricaClick();
    void spdIndietroClick();
    void spdEliminaClick();
    // Stores a new row at once and opens the editor on it, with "Annulla".
    void spdInserisciClick();
    void spdAvantiClick();
    void DBGrid1DblClick();
    void spdHelpClick();

    PictureButton *spdHelp;
    PictureButton *spdRicarica;
    PictureButton *spdIndietro;
    PictureButton *spdElimina;
    PictureButton *spdInserisci;
    PictureButton *spdAvanti;
    DataGrid *DBGrid1;

protected:
    // Steps of "Aggiungi" that depend on the archive: what is done before the
    // filter is cleared and the row appended (a list that empties its searches),
    // the values that let the new row be stored, and what the editor must show
    // once it is stored.
    virtual void beforeNewRecord() {}
    virtual void initialiseNewRecord() = 0;
    virtual void afterNewRecordStored() = 0;
    // What "Elimina" does once the user said yes: the current record deleted.
    virtual void deleteRecord();
    // What "Elimina" asks before deleting the current row.
    virtual QString deleteQuestion() const { return m_deleteQuestion; }

public:
    // The key of the row the last "Aggiungi" added, when its editor kept it
    // (not left with "Annulla"); 0 otherwise. A "+" beside another editor's
    // box chooses it there.
    qint64 lastAdded() const { return m_lastAdded; }

protected:
    // Run before the editor is shown on the current record, new or not, and
    // after it closed.
    virtual void beforeEditorShown() {}
    virtual void afterEditorClosed() {}
    // How "Aggiungi" stores the new row before the editor opens: in the list's
    // own query by default; a list whose editor works on another query of the
    // same table stores it there. False when no row was stored (the user has
    // been told why), and the editor does not open.
    virtual bool addRecord();
    // What "Ricarica" requeries: the list's query by default.
    virtual void reload();
    // initialiseNewRecord() on the row just appended to 'q'; when a value does
    // not fit (a preset value of the parish's), the row is dropped, so that no
    // half-made record is left for the next move to store, and the error goes on.
    void initialiseOrDrop(Dataset *q);

    void leave() override { spdIndietroClick(); }

private:
    DataSource *m_source;
    EditorOf m_editor;
    QString m_deleteQuestion;
    qint64 m_lastAdded = 0;
};
