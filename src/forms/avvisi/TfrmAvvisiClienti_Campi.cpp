/*
 * Edits the single text that a mailing will print and opens the next step of the wizard. The text
 * lives in the TempAvvisi record the window is bound to, so typing and importing both end in the
 * same field. Importing copies from the current row of TableAvvisi, which the drop-down has
 * positioned beforehand. Going on requires a text, then a successful store, and only then are the
 * filters emptied and their window run modally on top of this one.
 */
#include "TfrmAvvisiClienti_Campi.h"

#include "DataMemo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "FocusColours.h"
#include "KeyLookup.h"
#include "Messages.h"
#include "NavigationKeys.h"
#include "PictureButton.h"
#include "Platform.h"
#include "ProgramIcons.h"
#include "RecordHelpers.h"
#include "StandardError.h"
#include "Tform_DB.h"
#include "TfrmAvvisiClienti_Filtri.h"
#include "TfrmGrigliaAvvisi.h"
#include "WindowEntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TfrmAvvisiClienti_Campi *frmAvvisiClienti_Campi = nullptr;

TfrmAvvisiClienti_Campi::TfrmAvvisiClienti_Campi(Tform_DB &db, QWidget *parent)
    : EditWindow({QStringLiteral("frmAvvisiClienti_Campi"), QStringLiteral("Avvisi per fedeli"), helpContext, QSize(680, 500), true},
                 db.TableTempAvvisi, parent),
      m_db(db)
{
    spdContinua = new PictureButton(QStringLiteral("spdContinua"), QStringLiteral("Continua"),
                                    QStringLiteral("Scegli i fedeli a cui mandare l'avviso"), QStringLiteral("avanti"), this);
    toolBar()->addWidget(spdContinua);
    connectGuarded(spdContinua, &QToolButton::clicked, this, &TfrmAvvisiClienti_Campi::spdContinuaClick);

    // Added before the page, so that the import line stands above the text.
    windowLayout()->addWidget(importLine(db));
    setForm(db.SourceTempAvvisi);
    addPage({QStringLiteral("Panel1"),
             QString(),
             QString(),
             {Row::memo(QStringLiteral("Testo"), QStringLiteral("DBMemo1"), QStringLiteral("Testo"))
                  .refusingEmpty(QStringLiteral("Attenzione manca il testo"))
                  .into(DBMemo1)}});
}

// The drop-down of the stored notices and the button that adds one.
QWidget *TfrmAvvisiClienti_Campi::importLine(Tform_DB &db)
{
    auto *line = new QWidget(this);
    line->setObjectName(QStringLiteral("Panel2"));
    auto *layout = new QHBoxLayout(line);
    // Its edges in line with those of the text below.
    layout->setContentsMargins(style()->pixelMetric(QStyle::PM_LayoutLeftMargin), 0,
                               style()->pixelMetric(QStyle::PM_LayoutRightMargin), 0);
    DBLookupComboBox1 = new KeyLookup(db.SourceAvvisi, QStringLiteral("Id"), QStringLiteral("Descrizione"), line);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    auto *label = new QLabel(QStringLiteral("Importa da un avviso già predisposto"), line);
    label->setBuddy(DBLookupComboBox1);
    DBLookupComboBox1->setAccessibleName(label->text());
    FocusColours::attach(DBLookupComboBox1);
    NavigationKeys::attach(DBLookupComboBox1);
    SpeedButton6 = new QToolButton(line);
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton6->setIcon(programIcon(QStringLiteral("aggiungi")));
    SpeedButton6->setToolTip(QStringLiteral("Aggiunge un nuovo avviso predisposto"));
    SpeedButton6->setAccessibleName(SpeedButton6->toolTip());
    SpeedButton6->setCursor(Qt::PointingHandCursor);
    // The button takes no focus: Tab passes it by, and a click leaves the focus where it was.
    SpeedButton6->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(label);
    layout->addWidget(DBLookupComboBox1, 1);
    layout->addWidget(SpeedButton6);
    connectGuarded(DBLookupComboBox1, &KeyLookup::chosen, this, &TfrmAvvisiClienti_Campi::DBLookupComboBox1Click);
    connectGuarded(SpeedButton6, &QToolButton::clicked, this, &TfrmAvvisiClienti_Campi::SpeedButton6Click);
    return line;
}

// Runs on chosen(), after KeyLookup::choose has located the chosen row; the text is therefore read
// from the list's current row and no key is looked up here.
void TfrmAvvisiClienti_Campi::DBLookupComboBox1Click()
{
    Dataset *notices = m_db.TableAvvisi;
    if (notices->isEmpty())
        return;
    // The question protects a text already written. An empty box is filled without asking, and a
    // refusal leaves the text as it was.
    if (!DBMemo1->toPlainText().isEmpty()
        && !Platform::messages().question(QStringLiteral("Sei sicuro di voler importare il tipo di avviso ?"),
                                          QStringLiteral("Messaggio di avviso")))
        return;
    Dataset *text = query();
    // The record has to be in edit state before its field can take a value. The copy is then
    // independent: changing the text here does not touch the stored notice.
    text->edit();
    text->fieldByName(QStringLiteral("Testo"))->setAsString(notices->fieldByName(QStringLiteral("Testo"))->asString());
    setChanged(true);
}

// Borrows the list window's own insertion, so a notice added from here goes through the same steps
// as one added there.
void TfrmAvvisiClienti_Campi::SpeedButton6Click()
{
    openedWindow(frmGrigliaAvvisi).spdInserisciClick();
}

void TfrmAvvisiClienti_Campi::spdContinuaClick()
{
    // checksPass() lets an empty text through for "Indietro", so the way forward has to make the
    // check itself.
    if (!requiredRowsFilled(QStringLiteral("Messaggio di errore")))
        return;
    // A text the archive refused would not be the one the letters print.
    if (!storeRecord(query()))
        return;
    // Emptied before the window is shown, on each passage: choices left from an earlier mailing
    // would otherwise narrow the next search unnoticed.
    openedWindow(frmAvvisiClienti_Filtri).svuotaFiltri();
    Platform::messages().execModal(openedWindow(frmAvvisiClienti_Filtri));
}
