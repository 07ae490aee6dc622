/*
 * Takes one record through checking, saving, cancelling and closing. A save runs checksPass(),
 * then the form's check of the boxes, then store(); a step that objects through refuse() sets
 * m_saveFailed, and this keeps the window open. spdIndietroClick() sends a changed record down the
 * same path and calls accept() only if no refusal was noted. The boxes belong to an EditorForm,
 * which setForm() must create before addPage() or requiredRowsFilled() is used.
 */
#include "EditWindow.h"

#include "Dataset.h"
#include "DateValue.h"
#include "EditorForm.h"
#include "HelpKey.h"
#include "Messages.h"
#include "PictureButton.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "SqlError.h"
#include "StandardError.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString errorCaption = QStringLiteral("Messaggio di errore");

} // namespace

EditWindow::EditWindow(const Frame &frame, Dataset *query, QWidget *parent)
    : ProgramWindow(frame, parent), m_query(query)
{
    spdAnnulla = new PictureButton(QStringLiteral("spdAnnulla"), QStringLiteral("Annulla"),
                                   QStringLiteral("Torna indietro senza salvare"), QStringLiteral("annulla"), this);
    spdHelp = new PictureButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto"),
                                QStringLiteral("Guida in linea del programma"), QStringLiteral("aiuto"), this);
    spdSalva = new PictureButton(QStringLiteral("spdSalva"), QStringLiteral("salva"), QString(),
                                 QStringLiteral("salva"), this);
    spdIndietro = new PictureButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro"),
                                    QStringLiteral("Torna indietro"), QStringLiteral("indietro"), this);
    for (PictureButton *button : {spdAnnulla, spdHelp, spdSalva, spdIndietro})
        toolBar()->addWidget(button);
    toolBar()->addStretch();
    // Both start hidden. setCancelVisible() shows spdAnnulla again, while the work of spdSalva is
    // reached through spdIndietroClick().
    spdAnnulla->setVisible(false);
    spdSalva->setVisible(false);

    connectGuarded(spdAnnulla, &QToolButton::clicked, this, &EditWindow::spdAnnullaClick);
    connectGuarded(spdHelp, &QToolButton::clicked, this, &EditWindow::spdHelpClick);
    connectGuarded(spdSalva, &QToolButton::clicked, this, &EditWindow::spdSalvaClick);
    connectGuarded(spdIndietro, &QToolButton::clicked, this, &EditWindow::spdIndietroClick);
}

void EditWindow::setCancelVisible(bool visible)
{
    spdAnnulla->setVisible(visible);
}

void EditWindow::spdSalvaClick()
{
    m_saveFailed = false;
    guarded([&] {
        // The window's own checks come first, and the boxes are not looked at once those have
        // failed, so the user is not given two refusals for one attempt.
        if (!checksPass() || !boxesHoldTheirColumns())
            return;
        store();
        // A store may refuse what it has just stored (a check on the stored
        // row): the record stays changed, so that leaving tries again.
        if (!m_saveFailed)
            m_changed = false;
    });
}

void EditWindow::store()
{
    storeRecord(m_query);
}

bool EditWindow::boxesHoldTheirColumns()
{
    // Without a form there is nothing to check: the empty Missing has no control, which counts as
    // valid.
    const EditorForm::Missing invalid = m_form ? m_form->firstInvalid() : EditorForm::Missing{};
    if (invalid.control)
        refuse(invalid.text, errorCaption, invalid.control);
    return !invalid.control;
}

bool EditWindow::storeRecord(Dataset *query)
{
    try {
        query->edit();
        query->post();
        // Posting ends the edit, so the row is opened again for the boxes still on screen.
        query->edit();
        query->updateRecord();
        return true;
    } catch (const std::exception &error) {
        // A SqlError gives its text through message(); other exceptions have only what(), read in
        // the local 8-bit encoding.
        const auto *sqlError = dynamic_cast<const SqlError *>(&error);
        QString text = QStringLiteral("Attenzione: il record non è stato salvato.\n")
                       + (sqlError ? sqlError->message() : QString::fromLocal8Bit(error.what()));
        // A box whose text its column refused is named by its label; else the
        // user is put back where the record starts.
        const EditorForm::Missing unwritten = m_form ? m_form->firstUnwritten() : EditorForm::Missing{};
        if (unwritten.control)
            text += QStringLiteral("\nCorreggere «%1».").arg(unwritten.text);
        refuse(text, errorCaption, unwritten.control);
        return false;
    }
}

void EditWindow::refuse(const QString &text, const QString &caption, QWidget *focus)
{
    Platform::messages().error(text, caption);
    keepOpenOn(focus);
}

bool EditWindow::keptAfterWarning(const QString &question, const QString &caption, QWidget *focus)
{
    // No is the default: Enter takes the user back to what needs a look.
    const Message asked{question, caption, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, QMessageBox::No};
    // Every answer other than Yes is treated as No and refuses the save.
    if (Platform::messages().ask(asked) == QMessageBox::Yes)
        return true;
    keepOpenOn(focus);
    return false;
}

void EditWindow::keepOpenOn(QWidget *focus)
{
    // A null control leaves the focus where it is; the flag alone still keeps the window open.
    if (focus)
        EditorForm::focusOn(focus);
    m_saveFailed = true;
}

void EditWindow::chooseAdded(const QString &field, qint64 id)
{
    if (id < 1)
        return;
    m_query->edit();
    m_query->fieldByName(field)->setValue(id);
    // DataLookupCombo emits userChanged() for the user's actions, not for a value set by code, so
    // the change is recorded here.
    markChanged();
}

void EditWindow::setForm(DataSource *source, FocusColours::Controls colours)
{
    // The form is a child of the window and is deleted with it. It passes on userChanged() from
    // its bound controls and colour boxes, so this one connection serves them all.
    m_form = new EditorForm(source, this, colours);
    connect(m_form, &EditorForm::userChanged, this, &EditWindow::markChanged);
}

QWidget *EditWindow::addPage(const EditorPage &page)
{
    if (page.caption.isEmpty()) {
        QWidget *body = m_form->buildPage(page);
        windowLayout()->addWidget(body, 1);
        return body;
    }
    if (!m_pages) {
        m_pages = new QTabWidget(this);
        m_pages->setObjectName(QStringLiteral("PageControl1"));
        windowLayout()->addWidget(m_pages, 1);
    }
    m_form->addTab(m_pages, page);
    // The new tab is appended, so it is the last one: with 3 tabs its index is 2.
    return m_pages->widget(m_pages->count() - 1);
}

bool EditWindow::requiredRowsFilled(const QString &caption)
{
    const EditorForm::Missing missing = m_form->firstMissing();
    if (missing.control)
        refuse(missing.text, caption, missing.control);
    return !missing.control;
}

bool EditWindow::dateOrEmpty(QLineEdit *box, const QString &what, const QString &example, const QString &caption)
{
    const QString text = box->text().trimmed();
    // Blanks around the date are ignored, and a box holding only blanks counts as empty.
    if (text.isEmpty() || DateValue::fromItalian(text))
        return true;
    refuse(QStringLiteral("Attenzione %1 «%2» non è una data: scriverla come gg/mm/aaaa, per esempio %3.").arg(what, text, example),
           caption, box);
    return false;
}

void EditWindow::spdIndietroClick()
{
    // An unchanged record skips spdSalvaClick(), which also clears the flag; without this line a
    // refusal from an earlier attempt would still keep the window open.
    m_saveFailed = false;
    if (m_changed)
        spdSalvaClick();
    if (!m_saveFailed)
        accept();
}

void EditWindow::leave()
{
    if (!m_changed) {
        spdIndietroClick();
        return;
    }
    const Message asked{QStringLiteral("Salvare le modifiche?"), QStringLiteral("Messaggio di avviso"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question, QMessageBox::Yes};
    switch (Platform::messages().ask(asked)) {
    case QMessageBox::Yes: spdIndietroClick(); break;
    case QMessageBox::No: discardAndClose(); break;
    // Cancel, or any other answer, keeps the window open with the changes in place.
    default: break;
    }
}

void EditWindow::discardAndClose()
{
    // The button's visibility is the mark of a row just added. isVisibleTo() asks about the button
    // itself, so the answer holds even while the window is not on screen.
    if (spdAnnulla->isVisibleTo(this)) {
        spdAnnullaClick();
        return;
    }
    guarded([&] {
        if (m_query->active())
            m_query->cancel();
    });
    m_changed = false;
    accept();
}

// The key column's name goes to EliminaRecord(), so a query whose key is not called Id needs
// setKeyField() before a stored row can be deleted here.
void EditWindow::spdAnnullaClick()
{
    m_changed = false;
    guarded([&] {
        // A row appended but never stored is only dropped; a stored one is deleted.
        if (m_query->state() == Dataset::State::Insert)
            m_query->cancel();
        else
            EliminaRecord(m_query, m_keyField);
    });
    accept();
}

void EditWindow::spdHelpClick()
{
    HelpKey::press(spdHelp);
}
