/*
 * Lists the persons in a searchable grid and opens one shared editor on the person of the current
 * row. The list and the editor read different datasets: the key comes from the list's row, and
 * btnRequeryClick loads the editor's data by it. A new person is stored before the editor opens,
 * and m_adding stays true until the editor closes, so the ordinary reload is skipped. Deleting and
 * reloading also refresh the spouses' dataset. The addresses of the selected rows go into the memo
 * of a second window, shown modally.
 */
#include "TfrmGrigliaFedeli.h"

#include "Clock.h"
#include "DataGrid.h"
#include "DataGridModel.h"
#include "Dataset.h"
#include "Fedeli.h"
#include "GridLayoutMenu.h"
#include "Messages.h"
#include "Personalizzazioni.h"
#include "PictureButton.h"
#include "Platform.h"
#include "ReadWhenUsed.h"
#include "RecordHelpers.h"
#include "SearchBoxes.h"
#include "SolidRowDelegate.h"
#include "StandardError.h"
#include "Tform_DB.h"
#include "TfrmIndirizziEmail.h"
#include "TfrmModificaFedeli.h"
#include "WindowEntry.h"
#include "WindowsColour.h"

#include <QAction>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmGrigliaFedeli *frmGrigliaFedeli = nullptr;

namespace {

// Each entry gives the field, the heading and the width, and the heading may differ from the
// field: Comune stands under "Luogo Nascita". The list is built at the first call and shared
// afterwards.
const QList<DataGrid::Column> &defaultColumns()
{
    static const QList<DataGrid::Column> columns{
        {QStringLiteral("Cognome"), QStringLiteral("Cognome"), 186},
        {QStringLiteral("Nome"), QStringLiteral("Nome"), 109},
        {QStringLiteral("Telefono"), QStringLiteral("Telefono"), 106},
        {QStringLiteral("Cellulare"), QStringLiteral("Cellulare"), 83},
        {QStringLiteral("EMail"), QStringLiteral("Email"), 180},
        {QStringLiteral("Comune"), QStringLiteral("Luogo Nascita"), 116},
        {QStringLiteral("DataNascita"), QStringLiteral("Data Nascita"), 70},
        {QStringLiteral("Categoria"), QStringLiteral("Categoria"), 143},
    };
    return columns;
}

// The big red words of the search group.
QPushButton *searchButton(const QString &objectName, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    QFont font = button->font();
    font.setBold(true);
    // The size is scaled from the button's own font, so it follows the desktop's setting: 10
    // points become 16.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    button->setFont(font);
    QPalette red = button->palette();
    red.setColor(QPalette::ButtonText, Qt::red);
    button->setPalette(red);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The editor is handed over as a function, so it is looked up when the list asks for it and not
// while this window is being built.
TfrmGrigliaFedeli::TfrmGrigliaFedeli(Tform_DB &db, QWidget *parent)
    : ListWindow({QStringLiteral("frmGrigliaFedeli"), QStringLiteral("Fedeli"), helpContext, QSize(1000, 700), true, true},
                 db.SourceCercaFedeli, []() -> EditWindow * { return &openedWindow(frmModificaFedeli); },
                 QStringLiteral("Sei sicuro di voler eliminare il Fedele?"), parent),
      m_db(db)
{
    spdCopiaEmail = new PictureButton(QStringLiteral("spdCopiaEmail"), QStringLiteral("Copia email"),
                                      QStringLiteral("Copia le email selezionate"), QStringLiteral("email"), this);
    toolBar()->insertWidget(1, spdCopiaEmail);
    connectGuarded(spdCopiaEmail, &QToolButton::clicked, this, &TfrmGrigliaFedeli::spdCopiaEmailClick);

    DBGrid1->setColumns(defaultColumns());
    // A Qt view does not own its delegate; the grid is made its parent so that the two are
    // destroyed together.
    DBGrid1->setItemDelegate(new SolidRowDelegate(DBGrid1));
    DBGrid1->setRowIndicator(true);
    // The colours are read by row number from a const dataset, so painting never moves the current
    // record. A null colour turns into 0 before rowColour judges it.
    DBGrid1->gridModel()->setRowBackground([](const Dataset &d, int row) -> QVariant {
        const int own = d.fieldByName(QStringLiteral("NumeroColore"))->index();
        const int category = d.fieldByName(QStringLiteral("ColoreCategoria"))->index();
        return WindowsColour::toQColor(rowColour(d.valueAt(row, own).toLongLong(), d.valueAt(row, category).toLongLong()));
    });
    makeMenu();
    makeSearch();
}

// The order of the tests is the precedence: an own value that isColour accepts ends the search,
// and the category's is then not looked at. When both are refused the row is white, so the painter
// gets a colour in every case.
qint64 TfrmGrigliaFedeli::rowColour(qint64 numeroColore, qint64 coloreCategoria)
{
    if (WindowsColour::isColour(numeroColore))
        return numeroColore;
    if (WindowsColour::isColour(coloreCategoria))
        return coloreCategoria;
    return WindowsColour::white;
}

// The entries are appended as the calls run, so the order of the lines here is the order in the
// popup menu, with the layout's join between the two actions.
void TfrmGrigliaFedeli::makeMenu()
{
    SelezionaTutti1 = DBGrid1->popupMenu()->addAction(QStringLiteral("Seleziona tutti"));
    SelezionaTutti1->setObjectName(QStringLiteral("SelezionaTutti1"));
    layoutMenu = GridLayoutMenu::join(DBGrid1, QStringLiteral("frmGrigliaFedeli"), GridLayoutCaptions::salvaLaGriglia(),
                                      m_db.TableGriglie);
    ContaRecords1 = DBGrid1->popupMenu()->addAction(QStringLiteral("Conta records"));
    ContaRecords1->setObjectName(QStringLiteral("ContaRecords1"));
    connectGuarded(SelezionaTutti1, &QAction::triggered, this, &TfrmGrigliaFedeli::SelezionaTutti1Click);
    connectGuarded(ContaRecords1, &QAction::triggered, this, &TfrmGrigliaFedeli::ContaRecords1Click);
}

void TfrmGrigliaFedeli::makeSearch()
{
    // The conditions join the filter in the order of this list; the boxes
    // stand as the grid's columns do.
    GroupBox1 = new SearchBoxes(QStringLiteral("Ricerche Per :"),
                                {{QStringLiteral("Cognome"), QStringLiteral("Edit1"), QStringLiteral("Cognome"), 0, 0},
                                 {QStringLiteral("Luogo Nasc."), QStringLiteral("Edit5"), QStringLiteral("Comune"), 1, 1},
                                 {QStringLiteral("Nome"), QStringLiteral("Edit2"), QStringLiteral("Nome"), 0, 1},
                                 {QStringLiteral("Telefono"), QStringLiteral("Edit3"), QStringLiteral("Telefono"), 0, 2},
                                 {QStringLiteral("Categoria"), QStringLiteral("Edit6"), QStringLiteral("Categoria"), 1, 2},
                                 {QStringLiteral("Cellulare"), QStringLiteral("Edit4"), QStringLiteral("Cellulare"), 1, 0}},
                                m_db.SourceCercaFedeli, RowHabits::ColoursOnly, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // Typing alone leaves the list as it is; the conditions are applied when btnCercaClick calls
    // search().
    GroupBox1->searchOnDemand();
    GroupBox1->setStyleSheet(QStringLiteral("QLabel { color: blue; font-weight: bold; }"));
    // The boxes are found by the object names given in the list above, so a name changed there
    // must be changed here too.
    Edit1 = GroupBox1->box(QStringLiteral("Edit1"));
    Edit2 = GroupBox1->box(QStringLiteral("Edit2"));
    Edit3 = GroupBox1->box(QStringLiteral("Edit3"));
    Edit4 = GroupBox1->box(QStringLiteral("Edit4"));
    Edit5 = GroupBox1->box(QStringLiteral("Edit5"));
    Edit6 = GroupBox1->box(QStringLiteral("Edit6"));

    btnReset = searchButton(QStringLiteral("btnReset"), QStringLiteral("Azzera"), this);
    btnCerca = searchButton(QStringLiteral("btnCerca"), QStringLiteral("cerca"), this);
    connectGuarded(btnReset, &QPushButton::clicked, this, &TfrmGrigliaFedeli::btnResetClick);
    connectGuarded(btnCerca, &QPushButton::clicked, this, &TfrmGrigliaFedeli::btnCercaClick);
    // The boxes take all the spare width (stretch 1) and the two buttons keep their own size.
    auto *line = new QHBoxLayout;
    line->addWidget(GroupBox1, 1);
    line->addWidget(btnReset);
    line->addWidget(btnCerca);
    windowLayout()->addLayout(line);
}

// The key of the row the list stands on, which need not be the person loaded in TableFedeli: after
// addRecord the two can differ.
qint64 TfrmGrigliaFedeli::currentId() const
{
    return query()->fieldByName(QStringLiteral("Id"))->asInteger();
}

void TfrmGrigliaFedeli::btnRequeryClick()
{
    // An empty list has no current person, so the editor's datasets are left with what they held.
    if (query()->recordCount() == 0)
        return;
    Fedeli::caricaPerModifica(m_db, currentId());
}

void TfrmGrigliaFedeli::btnCercaClick()
{
    GroupBox1->search();
}

// Since the boxes search only on demand, emptying them is not enough: the filter is dropped here
// as well, and the full list returns without pressing "cerca".
void TfrmGrigliaFedeli::btnResetClick()
{
    GroupBox1->clear();
    query()->setFilter(QString());
}

// After "Aggiungi" TableFedeli already holds the new person while the list may still stand on
// another row; reloading by currentId would put that other person in the editor. showColour comes
// last because it reads the colour from the record just loaded.
void TfrmGrigliaFedeli::beforeEditorShown()
{
    openedWindow(frmModificaFedeli).showFirstPage();
    if (!m_adding)
        btnRequeryClick();
    openedWindow(frmModificaFedeli).showColour();
}

// The first page is chosen again for the next opening. m_adding is reset last because the test
// before it still needs to know how the editor was opened.
void TfrmGrigliaFedeli::afterEditorClosed()
{
    openedWindow(frmModificaFedeli).showFirstPage();
    if (!m_adding)
        openedWindow(frmModificaFedeli).setChanged(false);
    m_adding = false;
}

// Stores the person with its initial values first, because the key is needed to load the marriages
// and to narrow TableFedeli to this one row. With key 57 the dataset is reopened on "select * from
// Fedeli where id =57".
bool TfrmGrigliaFedeli::addRecord()
{
    Dataset *person = m_db.TableFedeli;
    person->setFilter(QString());
    person->append();
    initialiseOrDrop(person);
    // A refused store has been told; there is no person to edit.
    if (!SalvaRecord(person, QStringLiteral("Id")))
        return false;
    const qint64 id = person->fieldByName(QStringLiteral("Id"))->asInteger();
    person->setFilter(QString());
    person->close();
    person->setSql(QStringLiteral("select * from Fedeli where id =") + QString::number(id));
    person->open();
    Fedeli::caricaMatrimoni(m_db, id);
    // The person counts as changed although nothing was typed, so "Indietro" saves it, reads the
    // list again and moves to its row; an unchanged record would close without any of that.
    openedWindow(frmModificaFedeli).setChanged(true);
    m_adding = true;
    return true;
}

// Fills the row just appended to TableFedeli, before it is stored. ApplicaPersonalizzazioni runs
// last, so whatever it sets stands over the values given here.
void TfrmGrigliaFedeli::initialiseNewRecord()
{
    Dataset *person = m_db.TableFedeli;
    person->fieldByName(QStringLiteral("NumeroColore"))->setAsInteger(WindowsColour::white);
    person->fieldByName(QStringLiteral("Sesso"))->setAsString(QStringLiteral("M"));
    person->fieldByName(QStringLiteral("Parrocchia"))
        ->setValue(m_db.TableParrocchia->fieldByName(QStringLiteral("RagioneSociale"))->value());
    person->fieldByName(QStringLiteral("DataInserimento"))->setAsDateTime(Platform::clock().now());
    ApplicaPersonalizzazioni(QStringLiteral("Fedeli"), person, m_db.TablePersonalizzazioni);
}

// With a surname "Rossi" and no name, the trailing blank is trimmed and the question names
// "Rossi". With both empty only the joining blank is left, the trimmed text is empty, and the
// general question is asked.
QString TfrmGrigliaFedeli::deleteQuestion() const
{
    // The person is named: the current row is easily not the one the user means.
    const Dataset *list = query();
    const QString name = QString(list->fieldByName(QStringLiteral("Cognome"))->asString() + u' '
                                 + list->fieldByName(QStringLiteral("Nome"))->asString())
                             .trimmed();
    return name.isEmpty() ? ListWindow::deleteQuestion()
                          : QStringLiteral("Sei sicuro di voler eliminare il Fedele %1?").arg(name);
}

// Notes the neighbour above before deleting, so that the list can return close to where it was.
// Standing on 12 in the rows 11, 12, 13, it remembers 11, steps back to 12, deletes 12 by its key,
// reads the list again and looks for 11.
void TfrmGrigliaFedeli::deleteRecord()
{
    Dataset *list = query();
    const qint64 id = currentId();
    const int before = list->recNo();
    list->prior();
    const qint64 previous = currentId();
    // On the first row prior() does not move, so next() would go one person too far. In that case
    // the remembered key is the deleted person's own, and the search at the end has no such row to
    // find.
    if (list->recNo() != before)
        list->next();
    Fedeli::elimina(m_db, id);
    list->requery();
    // The marriages choose spouses from this dataset, so a deleted person must leave it too.
    requeryIfRead(*m_db.TableConiugi);
    btnRequeryClick();
    // Without this, a mark left from earlier edits would make the editor save after its person has
    // gone.
    openedWindow(frmModificaFedeli).setChanged(false);
    list->locate(QStringLiteral("Id"), previous);
}

// The editor's dataset runs a query of its own, so reading the list again does not refresh it;
// each is asked separately.
void TfrmGrigliaFedeli::reload()
{
    query()->requery();
    m_db.TableFedeli->requery();
    requeryIfRead(*m_db.TableConiugi);
}

// Builds one line for each selected person who has an address. Three selected rows, the second
// without an address, give two lines, each ending in a comma and a blank.
void TfrmGrigliaFedeli::spdCopiaEmailClick()
{
    // The row the list merely stands on is no choice of the user's.
    const QList<int> selected = DBGrid1->chosenPositions();
    if (selected.isEmpty()) {
        Platform::messages().error(QStringLiteral("Attenzione devi selezionare i contatti da copiare le email"),
                                   QStringLiteral("Messaggio di errore"));
        return;
    }
    const Dataset *list = query();
    // The column is looked up once for the whole loop. Each grid position is turned into a dataset
    // row by rowAt, and the text is read there without moving the list.
    const int email = list->fieldByName(QStringLiteral("EMail"))->index();
    QStringList lines;
    for (int position : selected) {
        const QString address = list->textAt(list->rowAt(position), email);
        if (!address.isEmpty())
            lines.append(address + QStringLiteral(", "));
    }
    // The memo is filled before the window is shown, and its former text is replaced, so addresses
    // do not pile up from one copy to the next.
    openedWindow(frmIndirizziEmail).Memo1->setPlainText(lines.join(u'\n'));
    // The current row goes to the last selected one; the selection stays.
    DBGrid1->selectionModel()->setCurrentIndex(DBGrid1->model()->index(selected.last(), 0), QItemSelectionModel::NoUpdate);
    Platform::messages().execModal(openedWindow(frmIndirizziEmail));
}

void TfrmGrigliaFedeli::SelezionaTutti1Click()
{
    DBGrid1->selectAll();
}

// An empty list gives no message at all, not a count of 0.
void TfrmGrigliaFedeli::ContaRecords1Click()
{
    const int rows = query()->recordCount();
    if (rows > 0)
        Platform::messages().information(QString::number(rows), QStringLiteral("Numero dei records"));
}
