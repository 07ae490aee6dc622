#pragma once

#include "EditorRow.h"
#include "FocusColours.h"
#include "ProgramWindow.h"

class DataSource;
class Dataset;
class EditorForm;
class PictureButton;
class QLineEdit;
class QTabWidget;

// The record editor every archive has, bound to the same query as its list
// window, so that it works on the list's current row. It keeps a changed flag
// (set by the user's changes in the controls it tracks, and by the list when it
// opens the editor on a row just added) and a save-failed flag (set when the
// required-field checks refuse a save, cleared at the start of every save and
// every "Indietro", so that it only ever reports the attempt in progress).
//
// "Indietro" stores only a changed record and closes when the checks passed;
// "Annulla", shown only for a row the list has just added, deletes that row
// (or drops it, when the list left it to the editor to store).
class EditWindow : public ProgramWindow
{
    Q_OBJECT

public:
    EditWindow(const Frame &frame, Dataset *query, QWidget *parent = nullptr);

    Dataset *query() const { return m_query; }
    // The query's counter key column, for the record helpers.
    QString keyField() const { return m_keyField; }
    void setKeyField(const QString &name) { m_keyField = name; }

    bool changed() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    bool saveFailed() const { return m_saveFailed; }
    // The editor's rows and its page control (nullptr while it has no tabs).
    EditorForm *form() const { return m_form; }
    QTabWidget *pages() const { return m_pages; }
    // "Annulla" is offered only while the list has the editor open on a new row.
    void setCancelVisible(bool visible);

    // A control whose userChanged() sets the changed flag.
    template <typename Control>
    void trackChanges(Control *control)
    {
        connect(control, &Control::userChanged, this, &EditWindow::markChanged);
    }

    void spdSalvaClick();
    // An editor whose record has more to it than its own row (a person with
    // their marriages) says here what leaving and discarding also do.
    virtual void spdIndietroClick();
    virtual void spdAnnullaClick();
    void spdHelpClick();

    PictureButton *spdAnnulla;
    PictureButton *spdHelp;
    PictureButton *spdSalva;
    PictureButton *spdIndietro;

protected:
    // The required-field checks of a save; a check that fails calls refuse()
    // and the function returns false.
    virtual bool checksPass() = 0;
    // Stores the record; storeRecord() of the window's query by default. A
    // store that calls refuse() leaves the record marked as changed.
    virtual void store();
    // Posts the record being edited and leaves 'query' in edit state on it. A
    // store the archive refuses (a value its column cannot hold, a conflict
    // with another computer) is told, and refused as refuse() does: what the
    // user typed stays in the boxes and in the record, and the focus goes to
    // the box at fault. True when the record was stored.
    bool storeRecord(Dataset *query);
    // Says why the save is refused, shows the page of the control where the
    // user must act, gives it the focus and keeps the window open.
    void refuse(const QString &text, const QString &caption, QWidget *focus);
    // A save check that only warns: 'question' is asked with Yes and No. Yes
    // keeps what was written and lets the save go on (true); No refuses the
    // save as refuse() does, without a further message, so that the user
    // corrects 'focus'.
    bool keptAfterWarning(const QString &question, const QString &caption, QWidget *focus);

    // A record added with the "+" beside a box ('id', 0 when none was kept)
    // is chosen in that box: 'field' takes its key.
    void chooseAdded(const QString &field, qint64 id);

    // The editor's controls come from rows bound to 'source' (the one the
    // window's query is shown through); call once, before the pages.
    void setForm(DataSource *source, FocusColours::Controls colours = FocusColours::Controls::Any);
    // A page of rows: the window's body when it has no caption, else a tab of
    // the window's page control (made with the first tab).
    QWidget *addPage(const EditorPage &page);
    // The check of the required rows, in page order: refuses the first left
    // empty with its own text under 'caption'.
    bool requiredRowsFilled(const QString &caption);
    // A date box holds a date (with its time when one is written) or nothing;
    // otherwise the save is refused with how to write it ('what' names the box,
    // "la Data avviso"; 'example' is a date written as it should be), before
    // anything is stored, so that what was typed stays on screen.
    bool dateOrEmpty(QLineEdit *box, const QString &what, const QString &example, const QString &caption);

    // The window manager's close box, or Alt+F4: with no change it is
    // "Indietro"; with changes the user says whether to keep them.
    void leave() override;
    // Leaves without storing what was changed since the last save: "Annulla"
    // for a record just added, else the changes undone in the record.
    virtual void discardAndClose();

private:
    void markChanged() { m_changed = true; }
    // The boxes' texts fit their columns (a date is a date); else the save is
    // refused on the first that does not.
    bool boxesHoldTheirColumns();
    // The save in progress is refused: the window stays open on 'focus'.
    void keepOpenOn(QWidget *focus);

    Dataset *m_query;
    EditorForm *m_form = nullptr;
    QTabWidget *m_pages = nullptr;
    QString m_keyField = QStringLiteral("Id");
    bool m_changed = false;
    bool m_saveFailed = false;
};
