/*
 * Shows the persons found by the search as a check list and prints the notice for those left
 * ticked. Each item's text carries the person's key behind the name, and printing takes the key
 * from that text, not from the query. The ticked keys replace this computer's recipients in one
 * transaction, and the report is requested afterwards. caricaDestinatari() must run before the
 * window is shown, and each call discards the previous list with its ticks.
 */
#include "TfrmAvvisiClienti_Griglia.h"

#include "AvvisiSql.h"
#include "CheckListBox.h"
#include "Dataset.h"
#include "PictureButton.h"
#include "PrintDispatcher.h"
#include "SqlCommand.h"
#include "StandardError.h"
#include "TextHelpers.h"
#include "Tform_DB.h"
#include "Transaction.h"

#include <QAction>
#include <QVBoxLayout>

TfrmAvvisiClienti_Griglia *frmAvvisiClienti_Griglia = nullptr;

namespace {

// The letters of the notice, one for each of this computer's recipients.
constexpr int reportAvvisi = 38;

} // namespace

TfrmAvvisiClienti_Griglia::TfrmAvvisiClienti_Griglia(Tform_DB &db, QWidget *parent)
    : WizardStepWindow(
        {QStringLiteral("frmAvvisiClienti_Griglia"), QStringLiteral("Avvisi per Fedeli"), helpContext, QSize(720, 520), true, true},
        parent),
      m_db(db)
{
    ADOQuery1 = new Dataset(&db.Connessione, this);
    spdStampa = addForwardButton(QStringLiteral("spdStampa"), QStringLiteral("Stampa"),
                                 QStringLiteral("Stampa l'avviso per i fedeli selezionati"), QStringLiteral("stampa"));
    connectGuarded(spdStampa, &QToolButton::clicked, this, &TfrmAvvisiClienti_Griglia::spdStampaClick);

    CheckListBox1 = new CheckListBox(3, this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setAccessibleName(QStringLiteral("Fedeli a cui mandare l'avviso"));
    CheckListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);
    SelezionaTutti1 = new QAction(QStringLiteral("Seleziona tutti"), CheckListBox1);
    SelezionaTutti1->setObjectName(QStringLiteral("SelezionaTutti1"));
    NessunaSelezione1 = new QAction(QStringLiteral("Nessuna selezione"), CheckListBox1);
    NessunaSelezione1->setObjectName(QStringLiteral("NessunaSelezione1"));
    CheckListBox1->addActions({SelezionaTutti1, NessunaSelezione1});
    connectGuarded(SelezionaTutti1, &QAction::triggered, this, &TfrmAvvisiClienti_Griglia::SelezionaTutti1Click);
    connectGuarded(NessunaSelezione1, &QAction::triggered, this, &TfrmAvvisiClienti_Griglia::NessunaSelezione1Click);
    windowLayout()->addWidget(CheckListBox1, 1);
}

// The key travels inside the text because checkedTexts() gives back strings only. chiaveElemento()
// is the inverse, and the two must agree on the '|'.
QString TfrmAvvisiClienti_Griglia::testoElemento(const QString &nominativo, qint64 id)
{
    return QStringLiteral("   ") + nominativo + u'|' + QString::number(id);
}

// For "   A|B|12" the pieces are "   A", "B" and "12": the count is 3, the third piece is taken
// and the result is 12.
qint64 TfrmAvvisiClienti_Griglia::chiaveElemento(const QString &text)
{
    // The key is the last piece: a name that holds a '|' itself keeps its key.
    return EstraiCampo(text, ContaCampi(text, u'|'), u'|').toLongLong();
}

void TfrmAvvisiClienti_Griglia::caricaDestinatari(const QString &sql)
{
    // The same dataset serves each search, so it is closed before it gets a new statement.
    ADOQuery1->close();
    ADOQuery1->setSql(sql);
    ADOQuery1->open();
    // Cleared only once the query has opened: if open() throws, the list on screen stays as it
    // was.
    CheckListBox1->clear();
    // The columns are found by name once, after opening, and their indexes serve for the whole
    // loop.
    const int name = ADOQuery1->fieldByName(QStringLiteral("NominativoVisualizzato"))->index();
    const int key = ADOQuery1->fieldByName(QStringLiteral("Id"))->index();
    for (int position = 0; position < ADOQuery1->recordCount(); ++position) {
        // position counts along the dataset's order; rowAt() turns it into the row number that
        // textAt() and valueAt() expect.
        const int row = ADOQuery1->rowAt(position);
        const QString nominativo = ADOQuery1->textAt(row, name);
        // A person without a name is left out, and so cannot be ticked or receive a letter.
        if (!nominativo.isEmpty())
            CheckListBox1->addCheckItem(testoElemento(nominativo, ADOQuery1->valueAt(row, key).toLongLong()), true);
    }
}

void TfrmAvvisiClienti_Griglia::SelezionaTutti1Click()
{
    CheckListBox1->setAllChecked(true);
}

void TfrmAvvisiClienti_Griglia::NessunaSelezione1Click()
{
    CheckListBox1->setAllChecked(false);
}

void TfrmAvvisiClienti_Griglia::spdStampaClick()
{
    // The report prints the stored recipients, so they have to be written first; if that throws,
    // no print is requested.
    scriviDestinatari();
    richiediStampa(m_db, reportAvvisi);
}

// This computer's recipients become the ticked persons, in list order: all of
// them or, when the archive refuses one, none of them.
void TfrmAvvisiClienti_Griglia::scriviDestinatari()
{
    Transaction transaction(m_db.Connessione);
    SqlCommand command(m_db.Connessione);
    // The old recipients go first, inside the transaction: if a later insertion fails, commit() is
    // not reached and the earlier set remains.
    command.setCommandText(AvvisiSql::svuotaDestinatari(NomeComputerLocale));
    command.execute();
    for (const QString &text : CheckListBox1->checkedTexts()) {
        command.setCommandText(AvvisiSql::aggiungiDestinatario(NomeComputerLocale, chiaveElemento(text)));
        command.execute();
    }
    transaction.commit();
    // A table that is already open would still hold the rows from before the commit; a closed one
    // is left closed.
    if (m_db.TableTempAvvisiFedeli->active())
        m_db.TableTempAvvisiFedeli->requery();
}
