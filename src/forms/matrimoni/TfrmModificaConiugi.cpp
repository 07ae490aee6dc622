/*
 * Edits one spouse, a row of db.TableConiugi, on a page built from the person rows shared through
 * FedeliRighe. Leaving by spdIndietroClick checks the record, saves it if it changed and then
 * accepts; cancelling goes through spdAnnullaClick, and m_annullato records which of the two
 * happened. store() may first ask about the tax code, and it rebuilds the display name when
 * m_nominativoModificato says that the surname or name was edited.
 */
#include "TfrmModificaConiugi.h"

#include "CodiceFiscalePersona.h"
#include "Comuni.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "Fedeli.h"
#include "FedeliRighe.h"
#include "FocusLeft.h"
#include "Matrimoni.h"
#include "Messages.h"
#include "PictureButton.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "Tform_DB.h"

#include <QTabWidget>

TfrmModificaConiugi *frmModificaConiugi = nullptr;

using FedeliRighe::PulsantiPersona;
using FedeliRighe::righePersona;

namespace {

const QString errorCaption = QStringLiteral("Messaggio di errore");

} // namespace

TfrmModificaConiugi::TfrmModificaConiugi(Tform_DB &db, QWidget *parent)
    : EditWindow({QStringLiteral("frmModificaConiugi"), QStringLiteral("Coniugi"), helpContext, QSize(900, 420)}, db.TableConiugi,
                 parent),
      m_db(db)
{
    // As the window has always been captioned.
    spdIndietro->setText(QStringLiteral("Indetro"));
    setForm(db.SourceConiugi);
    // Builds the controls that the following lines use, so it has to stay ahead of them.
    addPage(personPage());
    // The tax code is typed on purpose: Tab and Enter pass it by.
    DBEditCodFiscale->setFocusPolicy(Qt::ClickFocus);
    // Only a change by the user raises the flag; store() reads it to decide whether the display
    // name must be rebuilt.
    for (DataEdit *name : {DBEditCognome, DBEditNome})
        connect(name, &DataEdit::userChanged, this, [this] { m_nominativoModificato = true; });
    FocusLeft::attach(DBEditDataNascita, [this] { DBEditDataNascitaExit(); });
}

EditorPage TfrmModificaConiugi::personPage()
{
    // The names are matched to the struct's members by position alone, so their order must follow
    // its declaration.
    const PulsantiPersona names{
        QStringLiteral("SpeedButton6"),  QStringLiteral("SpeedButton1"),  QStringLiteral("SpeedButton2"),
        QStringLiteral("SpeedButton4"),  QStringLiteral("SpeedButton9"),  QStringLiteral("SpeedButton10"),
        QStringLiteral("SpeedButton21"), QStringLiteral("SpeedButton17"), QStringLiteral("SpeedButton5"),
        QStringLiteral("SpeedButton3"),  QStringLiteral("SpeedButton12"), QStringLiteral("SpeedButton11"),
        QStringLiteral("spdCalcolaCodFiscale")};
    EditorPage page{QStringLiteral("TabSheet1"), QStringLiteral("   Fedele   "), QStringLiteral("fedeli")};
    page.columns = 2;
    // The rows receive functions and not values: column() is read when a row asks for it, for the
    // person then current, not for the one present when the page is built.
    page.rows = righePersona(
        m_db, names, controlliPersona(), [this](const char *name) { return column(name); }, [this] { SpeedButton21Click(); },
        [this] { SpeedButton17Click(); }, [this] { spdCalcolaCodFiscaleClick(); },
        [this](const char *field, qint64 id) { chooseAdded(QLatin1String(field), id); });
    return page;
}

FedeliRighe::ControlliPersona TfrmModificaConiugi::controlliPersona()
{
    // Filled by position, like the button names. The same set of controls serves the page, the tax
    // code's warning and its calculation.
    return {DBEditCognome, DBEditNome,       DBLookupLuogoNascita,    DBEditDataNascita, DBLookupCategoria,
            DBComboSesso,  DBEditCodFiscale, DBLookupComuneResidenza, DBEditCap};
}

qint64 TfrmModificaConiugi::column(const char *name) const
{
    const Field *field = query()->findField(QString::fromLatin1(name));
    // A missing field and an empty query both give 0, so callers need no test of their own.
    return field && !query()->isEmpty() ? field->asInteger() : 0;
}

void TfrmModificaConiugi::showFirstPage()
{
    pages()->setCurrentIndex(0);
}

bool TfrmModificaConiugi::checksPass()
{
    // Checked in this order up to the first empty control, so the user gets one message at a time.
    const QList<QPair<QWidget *, QString>> required{
        {DBEditCognome, QStringLiteral("Attenzione manca il Cognome del Coniuge!")},
        {DBEditNome, QStringLiteral("Attenzione manca il Nome del Coniuge!")},
        {DBEditDataNascita, QStringLiteral("Attenzione manca la Data di Nascita del Coniuge!")},
        {DBLookupLuogoNascita, QStringLiteral("Attenzione manca il Comune di Nascita del Coniuge!")},
        {DBComboSesso, QStringLiteral("Attenzione manca il Sesso del Coniuge!")},
    };
    for (const auto &[control, text] : required) {
        const auto *edit = qobject_cast<QLineEdit *>(control);
        // Whatever is not a QLineEdit is taken to be a DataLookupCombo without a check at run
        // time; a control of another kind must not join the list as it is.
        const QString shown = edit ? edit->text() : static_cast<DataLookupCombo *>(control)->text();
        if (shown.isEmpty()) {
            refuse(text, errorCaption, control);
            return false;
        }
    }
    // An empty date has already been refused above, so what is left to judge here is whether the
    // text is a date.
    return dateOrEmpty(DBEditDataNascita, QStringLiteral("la Data di Nascita del Coniuge"), QStringLiteral("03/05/1980"),
                       errorCaption);
}

void TfrmModificaConiugi::store()
{
    // An empty text means that there is nothing to warn about. Otherwise the store goes on only if
    // the user keeps the code; on return nothing has been written.
    const QString fiscalCode = CodiceFiscalePersona::avviso(m_db, *this, controlliPersona());
    if (!fiscalCode.isEmpty() && !keptAfterWarning(fiscalCode, QStringLiteral("Messaggio di avviso"), DBEditCodFiscale))
        return;
    Dataset *person = query();
    // The display name also takes in the tax code and birth date, but editing only those does not
    // rebuild it.
    if (m_nominativoModificato) {
        person->edit();
        person->fieldByName(QStringLiteral("NominativoVisualizzato"))
            ->setAsString(Fedeli::nominativoVisualizzato(DBEditCognome->text(), DBEditNome->text(), DBEditCodFiscale->text(),
                                                         DBEditDataNascita->text()));
    }
    // Stored first, so that a refusal keeps what was typed; then read again on its key.
    if (!storeRecord(person))
        return;
    // Lowered only after a successful store: after a refusal it stays up, and the next attempt
    // builds the display name again.
    m_nominativoModificato = false;
    InserisciRecord(person, keyField());
}

void TfrmModificaConiugi::spdIndietroClick()
{
    // The checks hold also for a person opened unchanged from a marriage.
    if (!checksPass())
        return;
    // A failed save keeps the window open with what was typed. An unchanged person skips both the
    // save and the reload of the list.
    if (changed()) {
        spdSalvaClick();
        if (saveFailed())
            return;
        // The faithful list shows the person as stored, and stays on its row.
        RicaricaQuery(m_db.TableCercaFedeli, QStringLiteral("Id"));
    }
    m_annullato = false;
    accept();
}

void TfrmModificaConiugi::spdAnnullaClick()
{
    // The edited names are being given up, so the flag must not make a later store rebuild the
    // display name. Both flags are set before the base class does its part.
    m_nominativoModificato = false;
    m_annullato = true;
    EditWindow::spdAnnullaClick();
}

void TfrmModificaConiugi::DBEditDataNascitaExit()
{
    // Runs when the focus leaves the birth date and returns no verdict, so it does not hold up the
    // save. For an empty query column() passes 0 for both keys.
    Fedeli::avvisaDuplicati(m_db, QStringLiteral("Coniuge"), DBEditCognome->text(), DBEditNome->text(),
                            DBLookupLuogoNascita->text(), column("LuogoNascita_id"), DBEditDataNascita->text(), column("Id"));
}

void TfrmModificaConiugi::spdCalcolaCodFiscaleClick()
{
    CodiceFiscalePersona::calcola(m_db, *this, controlliPersona());
}

void TfrmModificaConiugi::SpeedButton21Click()
{
    Dataset *person = query();
    person->edit();
    // Copies the name from the current row of TableParrocchia as text; later changes to the
    // parish's name do not reach this person.
    person->fieldByName(QStringLiteral("Parrocchia"))
        ->setValue(m_db.TableParrocchia->fieldByName(QStringLiteral("RagioneSociale"))->value());
    setChanged(true);
}

void TfrmModificaConiugi::SpeedButton17Click()
{
    // Whatever comes of it, the record counts as changed.
    setChanged(true);
    const QString comune = DBLookupComuneResidenza->text();
    if (comune.isEmpty()) {
        Platform::messages().warning(QStringLiteral("Prima devi selezionare il Comune di residenza !"),
                                     QStringLiteral("Messaggio di avviso"));
        EditorForm::focusOn(DBLookupComuneResidenza);
        return;
    }
    // No value means that no postcode was settled on: the old one stays, though the record is
    // already marked as changed.
    const std::optional<QString> chosen = capDelComune(comune);
    if (!chosen)
        return;
    Dataset *person = query();
    person->edit();
    person->fieldByName(QStringLiteral("Cap"))->setAsString(*chosen);
}
