/*
 * Collects the search criteria for the recipients and turns them into a query. The constructor
 * builds one labelled row for each criterion, the five drop-downs from a table and the others by
 * hand. On "Continua" the controls are read into a FiltriAvvisi, AvvisiSql makes the SQL from it,
 * and the recipients' window loads the result before it is shown. A date that cannot be read stops
 * this chain at the first step, with the focus back in its box.
 */
#include "TfrmAvvisiClienti_Filtri.h"

#include "AvvisiSql.h"
#include "DateValue.h"
#include "FocusColours.h"
#include "KeyLookup.h"
#include "Messages.h"
#include "NavigationKeys.h"
#include "PictureButton.h"
#include "Platform.h"
#include "StandardError.h"
#include "Tform_DB.h"
#include "TfrmAvvisiClienti_Griglia.h"
#include "WindowEntry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmAvvisiClienti_Filtri *frmAvvisiClienti_Filtri = nullptr;

namespace {

// The date boxes' mask: day and month may be left short, the year takes four digits.
const QString dateMask = QStringLiteral("00/00/9999;_");

// One drop-down as plain data, so that addLookups() can build them all in one loop.
struct LookupRow
{
    const char *label;
    const char *objectName;
    // A pointer to member names the source without needing a Tform_DB object; addLookups()
    // resolves it with db.*row.source.
    DataSource *Tform_DB::*source;
    const char *keyField;
    const char *listField;
};

// The drop-downs, top to bottom.
const LookupRow lookupRows[] = {
    {"Comune residenza", "DBLookupComboBox1", &Tform_DB::SourceComuni, "Id", "Comune"},
    {"Provincia", "DBLookupComboBox2", &Tform_DB::SourceProvince, "CODPROV", "PROVINCIA"},
    {"Stato civile", "DBLookupComboBox3", &Tform_DB::SourceStatoCivile, "ID", "Descrizione"},
    {"Categoria", "DBLookupComboBox4", &Tform_DB::SourceCategoriaFedeli, "ID", "Descrizione"},
    {"Professione", "DBLookupComboBox5", &Tform_DB::SourceProfessioni, "Id", "Descrizione"},
};

// Something typed into a date box: more than its blanks and separators.
bool typedInto(const QLineEdit *box)
{
    // displayText() still holds the mask: an untouched box reads "__/__/____" and is reduced to
    // nothing, while one with a lone 5 in it leaves "5" and counts as typed into.
    QString typed = box->displayText();
    typed.remove(u'_').remove(u'/').remove(u' ');
    return !typed.isEmpty();
}

} // namespace

TfrmAvvisiClienti_Filtri::TfrmAvvisiClienti_Filtri(Tform_DB &db, QWidget *parent)
    : WizardStepWindow({QStringLiteral("frmAvvisiClienti_Filtri"), QStringLiteral("Avvisi per Fedeli"), helpContext, QSize(560, 380)},
                       parent)
{
    spdContinua = addForwardButton(QStringLiteral("spdContinua"), QStringLiteral("Continua"),
                                   QStringLiteral("Cerca i fedeli scelti con i filtri"), QStringLiteral("avanti"));
    connectGuarded(spdContinua, &QToolButton::clicked, this, &TfrmAvvisiClienti_Filtri::spdContinuaClick);

    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("Panel1"));
    auto *form = new QFormLayout(body);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The order of these calls is the order of the rows on screen.
    addLookups(db, *form);
    ComboBox1 = new QComboBox(body);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("Maschio"), QStringLiteral("Femmina")});
    // The sex list keeps its arrows for its two items.
    addRow(*form, QStringLiteral("Sesso"), ComboBox1, false);
    MaskEdit1 = addDateBox(*form, QStringLiteral("Da data di nascita"), QStringLiteral("MaskEdit1"));
    MaskEdit2 = addDateBox(*form, QStringLiteral("Alla data di nascita"), QStringLiteral("MaskEdit2"));
    Edit1 = new QLineEdit(body);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    addRow(*form, QStringLiteral("Note"), Edit1, true);
    windowLayout()->addWidget(body, 1);
    // Has to come last, since it touches all the controls. It is also needed for the sex box: a
    // combo box selects its first item when items are added to an empty one, so the filter would
    // otherwise start at "Maschio".
    svuotaFiltri();
}

void TfrmAvvisiClienti_Filtri::addLookups(Tform_DB &db, QFormLayout &form)
{
    QList<KeyLookup *> made;
    for (const LookupRow &row : lookupRows) {
        // The parent given here is provisional: the form layout already belongs to Panel1 and
        // moves the control there when the row is added.
        auto *lookup = new KeyLookup(db.*row.source, QLatin1String(row.keyField), QLatin1String(row.listField), this);
        lookup->setObjectName(QLatin1String(row.objectName));
        addRow(form, QString::fromUtf8(row.label), lookup, true);
        made.append(lookup);
    }
    // The positions follow lookupRows: made[0] is the municipality, made[1] the province, and so
    // on. Reordering the table without these lines would make leggiFiltri() read one filter's key
    // as another's.
    DBLookupComboBox1 = made[0];
    DBLookupComboBox2 = made[1];
    DBLookupComboBox3 = made[2];
    DBLookupComboBox4 = made[3];
    DBLookupComboBox5 = made[4];
}

QLineEdit *TfrmAvvisiClienti_Filtri::addDateBox(QFormLayout &form, const QString &label, const QString &objectName)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(objectName);
    box->setInputMask(dateMask);
    // Room for eleven characters, one more than a full date, plus 16 pixels.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    addRow(form, label, box, true);
    return box;
}

// A filter's label and control; every control turns aqua while it has the focus.
void TfrmAvvisiClienti_Filtri::addRow(QFormLayout &form, const QString &label, QWidget *control, bool navigates)
{
    auto *caption = new QLabel(label, control->parentWidget());
    caption->setBuddy(control);
    // leggiData() also uses this name, to say in its message which date box is wrong.
    control->setAccessibleName(label);
    FocusColours::attach(control);
    if (navigates)
        NavigationKeys::attach(control);
    form.addRow(caption, control);
}

void TfrmAvvisiClienti_Filtri::svuotaFiltri()
{
    for (KeyLookup *lookup : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3, DBLookupComboBox4, DBLookupComboBox5})
        lookup->setKeyValue(-1);
    // The sex box is editable, so both its item and its text are cleared; the text is what
    // leggiFiltri() reads.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->clearEditText();
    MaskEdit1->clear();
    MaskEdit2->clear();
    Edit1->clear();
}

// Returns true with an empty date when nothing was typed, which means no limit on that side. A box
// holding only "05" is not taken for empty: it goes to DateValue::fromItalian like a full date. On
// false the message has been shown, and the caller only has to stop.
bool TfrmAvvisiClienti_Filtri::leggiData(QLineEdit *box, QString &date)
{
    date.clear();
    if (!typedInto(box))
        return true;
    if (!DateValue::fromItalian(box->text())) {
        Platform::messages().error(QStringLiteral("Attenzione la data «%1» non è valida.\nScrivere giorno, mese e anno "
                                                  "(gg/mm/aaaa), per esempio 05/03/1960, e premere di nuovo Continua.")
                                       .arg(box->accessibleName()),
                                   QStringLiteral("Messaggio di errore"));
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    date = box->text();
    return true;
}

bool TfrmAvvisiClienti_Filtri::leggiFiltri(FiltriAvvisi &filtri)
{
    // Starting from the defaults keeps choices of an earlier call out of the result when the
    // caller reuses its object.
    filtri = {};
    // The second box is read only if the first one passes, so two wrong dates give one message at
    // a time and the focus stays in the first of them.
    if (!leggiData(MaskEdit1, filtri.daData) || !leggiData(MaskEdit2, filtri.allaData))
        return false;
    filtri.comune = DBLookupComboBox1->keyValue();
    filtri.provincia = DBLookupComboBox2->keyValue();
    filtri.siglaProvincia = DBLookupComboBox2->text();
    filtri.statoCivile = DBLookupComboBox3->keyValue();
    filtri.categoria = DBLookupComboBox4->keyValue();
    filtri.professione = DBLookupComboBox5->keyValue();
    filtri.sesso = ComboBox1->currentText();
    filtri.note = Edit1->text();
    return true;
}

void TfrmAvvisiClienti_Filtri::spdContinuaClick()
{
    FiltriAvvisi filtri;
    if (!leggiFiltri(filtri))
        return;
    // The list is filled before the window is run. If the search throws, the next line is not
    // reached and the user stays on the filters.
    openedWindow(frmAvvisiClienti_Griglia).caricaDestinatari(AvvisiSql::ricercaFedeli(filtri));
    Platform::messages().execModal(openedWindow(frmAvvisiClienti_Griglia));
}
