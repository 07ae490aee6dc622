/*
 * Edits the one person loaded in TableFedeli, over a first page of personal data and further pages
 * for the registers. Going to another page saves pending changes first, and a record that fails
 * its checks sends the user back to the first page. Buttons and pickers write through setColumn,
 * which also marks the record as changed; that mark decides whether changing page, printing or
 * "Indietro" saves. Saving goes through store(), which may stop at a warning, so callers look at
 * saveFailed() before going on.
 */
#include "TfrmModificaFedeli.h"

#include "CodiceFiscalePersona.h"
#include "ColourBox.h"
#include "Clero.h"
#include "Clock.h"
#include "Comuni.h"
#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "Fedeli.h"
#include "FocusLeft.h"
#include "Messages.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "ReadWhenUsed.h"
#include "RecordHelpers.h"
#include "StandardError.h"
#include "Tform_DB.h"
#include "WindowsColour.h"

#include <QTabWidget>

TfrmModificaFedeli *frmModificaFedeli = nullptr;


TfrmModificaFedeli::TfrmModificaFedeli(Tform_DB &db, QWidget *parent)
    : EditWindow({QStringLiteral("frmModificaFedeli"), QStringLiteral("Fedeli"), helpContext, QSize(900, 500)}, db.TableFedeli, parent),
      m_db(db)
{
    setForm(db.SourceFedeli);
    addPage(personPage());
    for (const EditorPage &page : registerPages()) {
        QWidget *shown = addPage(page);
        // The marriages' page shows the person's marriages, not columns of theirs.
        if (page.rows.isEmpty())
            buildMarriagePage(shown);
    }
    // Connected only after the pages are in place: a QTabWidget already emits currentChanged when
    // its first page is added, and the handler would run in a half-built window.
    connectGuarded(pages(), &QTabWidget::currentChanged, this, &TfrmModificaFedeli::PageControl1Change);
    for (DataEdit *name : {DBEditCognome, DBEditNome})
        connect(name, &DataEdit::userChanged, this, [this] { m_nominativoModificato = true; });
    connectGuarded(DBLookupCategoria, &DataLookupCombo::chosen, this, &TfrmModificaFedeli::DBLookupCategoriaClick);
    connectGuarded(DBLookupCategoria, &DataLookupCombo::cleared, this, &TfrmModificaFedeli::DBLookupCategoriaCleared);
    FocusLeft::attach(DBEditDataNascita, [this] { DBEditDataNascitaExit(); });
}

// A missing column or an empty dataset gives 0, the same as no value; showColour, for one, then
// shows white.
qint64 TfrmModificaFedeli::integer(const QString &name) const
{
    const Field *field = query()->findField(name);
    return field && !query()->isEmpty() ? field->asInteger() : 0;
}

void TfrmModificaFedeli::setColumn(const QString &name, const QVariant &value)
{
    Dataset *person = query();
    person->edit();
    person->fieldByName(name)->setValue(value);
    setChanged(true);
}

void TfrmModificaFedeli::showEvent(QShowEvent *event)
{
    EditWindow::showEvent(event);
    DBEditCognome->setFocus(Qt::OtherFocusReason);
}

void TfrmModificaFedeli::showFirstPage()
{
    pages()->setCurrentIndex(0);
}

void TfrmModificaFedeli::showColour()
{
    const qint64 stored = column("NumeroColore");
    ColorBox1->setSelected(stored > 0 ? stored : WindowsColour::white);
}

bool TfrmModificaFedeli::checksPass()
{
    return requiredRowsFilled(QStringLiteral("Messaggio di errore"));
}

// The shown name is rebuilt before storeRecord so that it goes out in the same save as the surname
// and name. Its flag is lowered only after the save succeeds, so a refused one rebuilds the name
// at the next attempt.
void TfrmModificaFedeli::store()
{
    // An empty text means there is nothing to warn about. A warning alone does not stop the save:
    // it stops only when keptAfterWarning returns false.
    const QString fiscalCode = CodiceFiscalePersona::avviso(m_db, *this, controlliPersona());
    if (!fiscalCode.isEmpty() && !keptAfterWarning(fiscalCode, QStringLiteral("Messaggio di avviso"), DBEditCodFiscale))
        return;
    Dataset *person = query();
    // A copy is kept because the member is reset before the last step, which still needs to know
    // whether the name was rebuilt.
    const bool rebuilt = m_nominativoModificato;
    if (rebuilt) {
        const QString shown = Fedeli::nominativoVisualizzato(DBEditCognome->text(), DBEditNome->text(),
                                                             DBEditCodFiscale->text(), DBEditDataNascita->text());
        person->edit();
        person->fieldByName(QStringLiteral("NominativoVisualizzato"))->setAsString(shown);
    }
    if (!storeRecord(person))
        return;
    m_nominativoModificato = false;
    // The marriages choose their spouses by the name shown.
    if (rebuilt)
        requeryIfRead(*m_db.TableConiugi);
}

// The tab has already changed when this runs, so refusing means switching back. That switch calls
// this method again with index 0, which only shows the colour and ends there.
void TfrmModificaFedeli::PageControl1Change(int index)
{
    if (index == 0) {
        showColour();
        return;
    }
    if (!checksPass()) {
        showFirstPage();
        return;
    }
    if (changed())
        spdSalvaClick();
    // A save the user stopped at a warning goes back to the box to look at.
    if (saveFailed())
        showFirstPage();
}

// An unchanged record closes without saving. Otherwise the colour is put into the record before
// the save, and the list is read again and placed on this person; a failed save keeps the window
// open.
void TfrmModificaFedeli::spdIndietroClick()
{
    if (!checksPass())
        return;
    if (changed()) {
        Dataset *person = query();
        person->edit();
        person->fieldByName(QStringLiteral("NumeroColore"))->setAsInteger(ColorBox1->selected());
        spdSalvaClick();
        if (saveFailed())
            return;
        const qint64 id = column("Id");
        m_db.TableCercaFedeli->requery();
        m_db.TableCercaFedeli->locate(QStringLiteral("Id"), id);
    }
    accept();
}

// Removes the person by key, not merely the edits pending. The key is read before cancel() touches
// the record, and the mark is cleared so that nothing is left to save on closing.
void TfrmModificaFedeli::spdAnnullaClick()
{
    guarded([&] {
        // The edit still pending on the person goes first: posted by the
        // reload of a row deleted meanwhile, it would fail, and keep failing.
        const qint64 id = column("Id");
        query()->cancel();
        Fedeli::elimina(m_db, id);
        for (Dataset *shown : {m_db.TableCercaFedeli, m_db.TableFedeli, m_db.TableConiugi})
            requeryIfRead(*shown);
    });
    setChanged(false);
    accept();
}

// Copies the colour from the row on which the category table stands. The person keeps a copy of
// its own, which is why saving a category has to spread a new colour.
void TfrmModificaFedeli::DBLookupCategoriaClick()
{
    Dataset *person = query();
    person->edit();
    person->fieldByName(QStringLiteral("ColoreCategoria"))
        ->setValue(m_db.TableCategoriaFedeli->fieldByName(QStringLiteral("ColoreCategoria"))->value());
}

void TfrmModificaFedeli::DBLookupCategoriaCleared()
{
    Dataset *person = query();
    person->edit();
    person->fieldByName(QStringLiteral("ColoreCategoria"))->clear();
}

// Works on the texts as they stand in the boxes, so a duplicate can be told before anything is
// saved.
void TfrmModificaFedeli::DBEditDataNascitaExit()
{
    Fedeli::avvisaDuplicati(m_db, QStringLiteral("Fedele"), DBEditCognome->text(), DBEditNome->text(), DBLookupLuogoNascita->text(),
                            column("LuogoNascita_id"), DBEditDataNascita->text(), column("Id"));
}

void TfrmModificaFedeli::spdParrocchiaClick()
{
    writeParish(QStringLiteral("Parrocchia"));
}

void TfrmModificaFedeli::writeParish(const QString &field)
{
    setColumn(field, m_db.TableParrocchia->fieldByName(QStringLiteral("RagioneSociale"))->value());
}

// Without the time the value is midnight of the same day: 14:35 becomes 00:00.
void TfrmModificaFedeli::writeNow(const QString &field, bool withTime)
{
    const QDateTime now = Platform::clock().now();
    setColumn(field, withTime ? now : QDateTime(now.date(), QTime(0, 0)));
}

void TfrmModificaFedeli::pickMinister(const QString &sql, const QString &nameField, const QString &idField)
{
    // When no one is chosen both columns keep their values; a choice writes name and key together,
    // so that they mean the same member.
    if (const std::optional<MembroClero> minister = scegliClero(sql)) {
        setColumn(nameField, minister->nominativo);
        if (!idField.isEmpty())
            setColumn(idField, minister->id);
    }
    setChanged(true);
}

void TfrmModificaFedeli::addMinister(const QString &nameField, const QString &idField)
{
    if (nuovoClero() < 1)
        return;
    // The member just added is the minister, written as the picker writes it;
    // a bishop's box (the one keeping a key) takes only a bishop.
    const Dataset *clergy = m_db.TableClero;
    // A member who is not a bishop stays in the clergy; only this box is left as it was.
    if (!idField.isEmpty() && !clergy->fieldByName(QStringLiteral("Vescovo"))->asBoolean())
        return;
    setColumn(nameField, clergy->fieldByName(QStringLiteral("Nominativo"))->value());
    if (!idField.isEmpty())
        setColumn(idField, clergy->fieldByName(QStringLiteral("Id"))->value());
}

void TfrmModificaFedeli::spdCercaCapClick()
{
    const QString comune = DBLookupComuneResidenza->text();
    if (comune.isEmpty()) {
        Platform::messages().warning(QStringLiteral("Prima devi selezionare il Comune di residenza !"),
                                     QStringLiteral("Messaggio di avviso"));
        EditorForm::focusOn(DBLookupComuneResidenza);
        return;
    }
    if (const std::optional<QString> chosen = capDelComune(comune))
        setColumn(QStringLiteral("Cap"), *chosen);
}

void TfrmModificaFedeli::spdCalcolaCodFiscaleClick()
{
    CodiceFiscalePersona::calcola(m_db, *this, controlliPersona());
}

// The print is requested after pending changes are saved, so the paper agrees with what the boxes
// show.
void TfrmModificaFedeli::print(int numero)
{
    if (changed()) {
        spdSalvaClick();
        // A record the checks refused is not printed as it was before.
        if (saveFailed())
            return;
    }
    richiediStampa(m_db, numero);
}

// With no person loaded there is nothing to certify, and the request ends without a message.
void TfrmModificaFedeli::printCertificate(int numero)
{
    if (!query()->isEmpty())
        print(numero);
}

void TfrmModificaFedeli::btnDichiarazionePadrinoClick()
{
    print(4);
}

void TfrmModificaFedeli::btnIdoneitaClick()
{
    print(5);
}
