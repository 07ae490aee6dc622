/*
 * Edits one row of TableCalendario on a single page of bound rows. checksPass judges what was
 * typed; store writes the row and only then compares the reminder with the entry's date. The
 * clergy member takes two fields, Clero_Id and Clero, which DBLookupComboBox2Click and
 * DBLookupComboBox2Cleared keep in step. The first of them reads the current row of TableClero, so
 * that table must stand on the member meant when it runs. The type is held as text alone and has
 * to be looked up again before it can be opened.
 */
#include "TfrmModificaCalendario.h"

#include "Clero.h"
#include "Clock.h"
#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "SimpleTableLauncher.h"
#include "StandardError.h"
#include "Tform_DB.h"

#include <QToolButton>

TfrmModificaCalendario *frmModificaCalendario = nullptr;

namespace {

const QString errorCaption = QStringLiteral("Messaggio di errore");

// A lookup of the editor: Enter and the arrows are left to its list.
TypedRow<DataLookupCombo> lookupRow(const QString &label, const QString &objectName, const QString &field, LookupList list,
                                    QList<SideButton> buttons)
{
    return Row::lookup(label, objectName, field, std::move(list)).withButtons(std::move(buttons)).keeping(RowHabits::ColoursOnly);
}

} // namespace

TfrmModificaCalendario::TfrmModificaCalendario(Tform_DB &db, QWidget *parent)
    : EditWindow({QStringLiteral("frmModificaCalendario"), QStringLiteral("Calendario"), helpContext, QSize(560, 250)},
                 db.TableCalendario, parent),
      m_db(db)
{
    setForm(db.SourceCalendario);
    // The widget pointers are filled through the rows' into(), so DBLookupComboBox2 can be
    // connected only after this call.
    addPage({QStringLiteral("Panel1"), QString(), QString(), rows()});
    connectGuarded(DBLookupComboBox2, &DataLookupCombo::chosen, this, &TfrmModificaCalendario::DBLookupComboBox2Click);
    connectGuarded(DBLookupComboBox2, &DataLookupCombo::cleared, this, &TfrmModificaCalendario::DBLookupComboBox2Cleared);
}

QList<EditorRow> TfrmModificaCalendario::rows()
{
    using W = TfrmModificaCalendario;
    // The type is kept as its description, not as a key.
    return {
        Row::edit(QStringLiteral("Data"), QStringLiteral("DBEdit1"), QStringLiteral("Data"))
            .refusingEmpty(QStringLiteral("Attenzione manca la Data"))
            .into(DBEdit1),
        lookupRow(QStringLiteral("Tipologia"), QStringLiteral("DBLookupComboBox1"), QStringLiteral("TipologiaCalendario"),
                  {m_db.SourceTipologiaCalendario, QStringLiteral("Descrizione"), QStringLiteral("Descrizione")},
                  {sideButton(this, "SpeedButton7", "aggiungi", "Nuova Tipologia", &W::SpeedButton7Click),
                   sideButton(this, "SpeedButton8", "avanti", "Apri la Tipologia", &W::SpeedButton8Click)})
            .into(DBLookupComboBox1),
        lookupRow(QStringLiteral("Clero"), QStringLiteral("DBLookupComboBox2"), QStringLiteral("Clero_Id"),
                  {m_db.SourceClero, QStringLiteral("Id"), QStringLiteral("Nominativo")},
                  {sideButton(this, "SpeedButton5", "aggiungi", "Nuovo Clero", &W::SpeedButton5Click),
                   sideButton(this, "SpeedButton6", "avanti", "Apri il Clero", &W::SpeedButton6Click)})
            .into(DBLookupComboBox2),
        Row::edit(QStringLiteral("Note"), QStringLiteral("DBEdit2"), QStringLiteral("Note")).into(DBEdit2),
        Row::edit(QStringLiteral("Data avviso"), QStringLiteral("DBEdit3"), QStringLiteral("DataAvviso"))
            .withButtons({sideButton(this, "Button3", "calendario", "Avviso da oggi", &W::Button3Click, "oggi").into(Button3)})
            .into(DBEdit3),
        Row::check(QStringLiteral("Conclusa"), QStringLiteral("DBCheckBox1"), QStringLiteral("Conclusa")).into(DBCheckBox1)};
}

bool TfrmModificaCalendario::checksPass()
{
    const QString example = QStringLiteral("05/03/2024, o con l'ora 05/03/2024 10:30");
    // The checks run from left to right and stop at the first that fails, so the user hears of one
    // problem at a time and the dates are looked at only once the required rows are filled.
    return requiredRowsFilled(errorCaption) && dateOrEmpty(DBEdit1, QStringLiteral("la Data"), example, errorCaption)
           && dateOrEmpty(DBEdit3, QStringLiteral("la Data avviso"), example, errorCaption);
}

void TfrmModificaCalendario::store()
{
    // When the record could not be stored, the dates are not compared.
    if (!storeRecord(query()))
        return;
    // Date and time are compared together, and equal values pass. An entry of 05/03/2024 10:30
    // accepts a reminder of 05/03/2024 00:00 and refuses one of 06/03/2024 00:00; an entry at
    // 05/03/2024 00:00 refuses a reminder at 08:00 the same day.
    const Field *date = query()->fieldByName(QStringLiteral("Data"));
    const Field *reminder = query()->fieldByName(QStringLiteral("DataAvviso"));
    // An empty reminder is no reminder. The entry stays stored as typed.
    if (!date->isNull() && !reminder->isNull() && date->asDateTime() < reminder->asDateTime())
        refuse(QStringLiteral("Attenzione la Data di avviso è minore della data dell'impegno"), errorCaption, DBEdit3);
}

void TfrmModificaCalendario::Button3Click()
{
    query()->edit();
    // Midnight keeps today's reminder from falling after an entry of today: pressed at 15:00, the
    // button still gives a reminder that precedes an entry of 10:30.
    query()->fieldByName(QStringLiteral("DataAvviso"))->setAsDateTime(QDateTime(Platform::clock().today(), QTime(0, 0)));
    // The value went to the field without being typed in DBEdit3, so the change is reported here.
    setChanged(true);
}

void TfrmModificaCalendario::DBLookupComboBox2Click()
{
    query()->edit();
    // The name comes from the row TableClero stands on, not from the lookup, which lets
    // SpeedButton5Click use this method for a member just added.
    const Field *name = m_db.TableClero->fieldByName(QStringLiteral("Nominativo"));
    // A member without a name changes neither field, so the name and the key are replaced together
    // or not at all.
    if (!name->asString().isEmpty()) {
        query()->fieldByName(QStringLiteral("Clero"))->setAsString(name->asString());
        query()->fieldByName(QStringLiteral("Clero_Id"))->setValue(m_db.TableClero->fieldByName(QStringLiteral("ID"))->value());
    }
    setChanged(true);
}

void TfrmModificaCalendario::DBLookupComboBox2Cleared()
{
    // The lookup is bound to Clero_Id and not to this field; without this line the entry would go
    // on showing the name of the member just removed.
    query()->fieldByName(QStringLiteral("Clero"))->clear();
}

// A result of 0 or below from nuovoClero leaves the entry's clergy member as it was.
void TfrmModificaCalendario::SpeedButton5Click()
{
    // The member just added is chosen, as a choice in the lookup does.
    if (nuovoClero() > 0)
        DBLookupComboBox2Click();
}

void TfrmModificaCalendario::SpeedButton6Click()
{
    // apriMembroClero itself turns away a key below 1 or one that TableClero does not hold, so
    // nothing is checked here.
    apriMembroClero(query()->fieldByName(QStringLiteral("Clero_Id"))->asInteger());
}

void TfrmModificaCalendario::SpeedButton7Click()
{
    // Unlike SpeedButton5Click, this writes nothing into the entry: the new type still has to be
    // chosen in the lookup.
    nuovoSimpleRecord(SimpleTableId::TipologiaCalendario);
}

void TfrmModificaCalendario::SpeedButton8Click()
{
    // The key of the type is found through its description. A text that matches no type, as after
    // the type was renamed, opens nothing.
    const QString type = query()->fieldByName(QStringLiteral("TipologiaCalendario"))->asString();
    Dataset *types = m_db.TableTipologiaCalendario;
    if (type.isEmpty() || !types->locate(QStringLiteral("Descrizione"), type))
        return;
    apriSimpleRecord(SimpleTableId::TipologiaCalendario, types->fieldByName(QStringLiteral("Id"))->asInteger());
}
