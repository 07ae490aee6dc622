// The faithful list: its searches, its colours and sort, the person added,
// opened and deleted with their marriages, the e-mail addresses copied, and
// the launcher's filters before and after.

#include "ColourBox.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "GridLayoutMenu.h"
#include "DataGridModel.h"
#include "Dataset.h"
#include "FedeliFixture.h"
#include "Fedeli.h"
#include "Messages.h"
#include "PictureButton.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "SearchBoxes.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "Tform_DB.h"
#include "TfrmGrigliaFedeli.h"
#include "TfrmIndirizziEmail.h"
#include "TfrmModificaFedeli.h"
#include "WindowsColour.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using F = FedeliFixture;

// The tests drive the list window frmGrigliaFedeli and the windows it opens, on the five persons
// of FedeliFixture. Windows and messages that a button will bring up are scripted beforehand
// through m_platform.messages(), and the results are then read from the datasets, from SQL or from
// the message log. Most expected names and counts rest on the fixture's rows, so changing a row
// there affects many tests here.
class TestFedeli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listAsTheUserSeesIt();
    void search_data();
    void search();
    void resetShowsEveryone();
    void rowColours();
    void titleClicksSort();
    void anEmptyListOpensNothing();
    void openLoadsThePersonAndTheirMarriages();
    void addStoresAtOnceWithThePresetValues();
    void addThenCancelLeavesNoRow();
    void addTypeThenCancelLeavesTheListWorking();
    void aRefusedNewPersonKeepsWhatWasTyped_data();
    void aRefusedNewPersonKeepsWhatWasTyped();
    void closeBoxOnANewPerson_data();
    void closeBoxOnANewPerson();
    void addRefusedByTheArchiveOpensNothing();
    void aPresetValueThatDoesNotFitLeavesNoRow();
    void deleteTakesTheMarriagesAlong_data();
    void deleteTakesTheMarriagesAlong();
    void copyEmail();
    void copyEmailWithoutSelection();
    void selectAllAndCount();
    void launcherFilters();

private:
    TfrmGrigliaFedeli &list() const { return *frmGrigliaFedeli; }
    void select(const QList<int> &positions) const;

    TestPlatform m_platform;
    std::unique_ptr<FedeliFixture> m_fixture;
};

void TestFedeli::init()
{
    m_platform.reset();
    m_fixture = std::make_unique<FedeliFixture>();
    QVERIFY(m_fixture->isValid());
}

// The reporter is cleared for every test, since addRefusedByTheArchiveOpensNothing installs one
// that would otherwise stay for the next. The fixture goes before the checks, because a failed
// check returns at once and would leave its windows alive.
void TestFedeli::cleanup()
{
    setStoreFailureReporter(nullptr);
    m_fixture.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

// Replaces the selection with whole rows, given by position from zero in the list's present order.
// It works on the selection model alone and does not make any of these rows the current one.
void TestFedeli::select(const QList<int> &positions) const
{
    QItemSelectionModel *selection = list().DBGrid1->selectionModel();
    selection->clearSelection();
    for (int position : positions)
        selection->select(list().DBGrid1->model()->index(position, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TestFedeli::listAsTheUserSeesIt()
{
    TfrmGrigliaFedeli &window = list();
    QCOMPARE(window.windowTitle(), QStringLiteral("Fedeli"));
    QCOMPARE(window.property("helpContext").toInt(), 1750);
    QCOMPARE(window.DBGrid1->dataSource(), m_fixture->db().SourceCercaFedeli);
    // Each column is given as field, title and width, so all three are fixed here along with the
    // order from left to right.
    QCOMPARE(window.DBGrid1->columns(), (QList<DataGrid::Column>{{"Cognome", "Cognome", 186},
                                                                 {"Nome", "Nome", 109},
                                                                 {"Telefono", "Telefono", 106},
                                                                 {"Cellulare", "Cellulare", 83},
                                                                 {"EMail", "Email", 180},
                                                                 {"Comune", "Luogo Nascita", 116},
                                                                 {"DataNascita", "Data Nascita", 70},
                                                                 {"Categoria", "Categoria", 143}}));
    QCOMPARE(window.DBGrid1->selectionMode(), QAbstractItemView::ExtendedSelection);
    QStringList buttons;
    // The order comes from this list of names, not from the tool bar. The check on each pointer
    // stops the test with the missing button's name before the pointer is used.
    for (const char *name : {"spdHelp", "spdCopiaEmail", "spdRicarica", "spdIndietro", "spdElimina", "spdInserisci", "spdAvanti"}) {
        auto *button = window.findChild<PictureButton *>(QLatin1String(name));
        QVERIFY2(button, name);
        buttons.append(button->text() + u'/' + button->toolTip());
    }
    QCOMPARE(buttons, (QStringList{"Aiuto/Guida in linea del programma", "Copia email/Copia le email selezionate",
                                   "Ricarica/Ricarica i dati dal database", "Indietro/Torna indietro",
                                   "Elimina/Elimina il record corrente", "Aggiungi/Aggiunge un nuovo record",
                                   "Avanti/và avanti"}));
    QCOMPARE(window.GroupBox1->title(), QStringLiteral("Ricerche Per :"));
    QStringList boxes;
    for (QLineEdit *box : {window.Edit1, window.Edit2, window.Edit3, window.Edit4, window.Edit5, window.Edit6})
        boxes.append(box->accessibleName());
    QCOMPARE(boxes, (QStringList{"Cognome", "Nome", "Telefono", "Cellulare", "Luogo Nasc.", "Categoria"}));
    QCOMPARE(window.btnReset->text(), QStringLiteral("Azzera"));
    QCOMPARE(window.btnCerca->text(), QStringLiteral("cerca"));
    QCOMPARE(window.btnCerca->palette().color(QPalette::ButtonText), QColor(Qt::red));
    QStringList items;
    for (QAction *action : window.DBGrid1->popupMenu()->actions())
        items.append(action->text());
    QCOMPARE(items, (QStringList{"Seleziona tutti", "Salva la Griglia", "Elimina Colonna", "Reset Griglia", "Conta records"}));
    QCOMPARE(window.layoutMenu->key(), QStringLiteral("frmGrigliaFedeli"));

    activate(window);
    QVERIFY(window.windowState() & Qt::WindowMaximized);
    // The row titles mark the current row.
    QCOMPARE(window.DBGrid1->model()->headerData(0, Qt::Vertical).toString(), DataGridModel::currentRowMark());
    // Moving the dataset, without touching the grid, must take the mark from the first row to the
    // third.
    m_fixture->db().TableCercaFedeli->moveTo(2);
    QVERIFY(window.DBGrid1->model()->headerData(0, Qt::Vertical).toString().isEmpty());
    QCOMPARE(window.DBGrid1->model()->headerData(2, Qt::Vertical).toString(), DataGridModel::currentRowMark());
}

void TestFedeli::search_data()
{
    // The texts typed, box by box in the order given, and what "cerca" finds.
    QTest::addColumn<QStringList>("typed"); // "Edit6=cat" ...
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("found");

    // Each typed entry is the name of a box, an equals sign and the text for it. An empty box and
    // one holding a lone star both add nothing to the filter, so this row and the next expect the
    // same list.
    QTest::newRow("every box empty") << QStringList{} << "" << QStringList{"Bianchi", "D'Amico", "Rosati", "Rossi", "Verdi"};
    QTest::newRow("every box a star") << QStringList{"Edit1=*", "Edit2=*", "Edit3=*", "Edit4=*", "Edit5=*", "Edit6=*"} << ""
                                      << QStringList{"Bianchi", "D'Amico", "Rosati", "Rossi", "Verdi"};
    QTest::newRow("an apostrophe, doubled") << QStringList{"Edit1=D'Amico"} << "Cognome like 'D''Amico*'"
                                            << QStringList{"D'Amico"};
    // "ros" fits Rosati and Rossi whatever the case, and "cat" then leaves Rossi, whose category
    // is Catechisti; Rosati's is Coro. This row and the next type the same texts in opposite
    // orders and expect the same filter.
    QTest::newRow("category typed first, surname first in the filter")
        << QStringList{"Edit6=cat", "Edit1=ros"} << "Cognome like 'ros*' and Categoria like 'cat*'" << QStringList{"Rossi"};
    QTest::newRow("surname typed first") << QStringList{"Edit1=ros", "Edit6=cat"}
                                         << "Cognome like 'ros*' and Categoria like 'cat*'" << QStringList{"Rossi"};
    // The filter has an order of its own: surname, birthplace, name, category, mobile. It is
    // neither the order of typing nor that of the box numbers. The star in Edit3 leaves no
    // condition on the telephone. Rosati Carla, with mobile "333 1", is the one person who meets
    // all five.
    QTest::newRow("the six in their order")
        << QStringList{"Edit4=3", "Edit3=*", "Edit2=C", "Edit6=Co", "Edit5=Tor", "Edit1=R"}
        << "Cognome like 'R*' and Comune like 'Tor*' and Nome like 'C*' and Categoria like 'Co*' and Cellulare like '3*'"
        << QStringList{"Rosati"};
    // The star typed by the user stays a wildcard, and the usual one is still added at the end,
    // giving "R*i*".
    QTest::newRow("a star inside the text") << QStringList{"Edit1=R*i"} << "Cognome like 'R*i*'" << QStringList{"Rosati", "Rossi"};
    QTest::newRow("the telephone") << QStringList{"Edit3=011"} << "Telefono like '011*'" << QStringList{"D'Amico", "Rossi"};
}

void TestFedeli::search()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, filter);
    QFETCH(QStringList, found);
    TfrmGrigliaFedeli &window = list();
    activate(window);
    for (const QString &entry : typed) {
        // The part before the first equals sign names the box and the rest is typed into it. An
        // unknown name gives a null box, which the next line catches.
        QLineEdit *box = window.GroupBox1->box(entry.section(u'=', 0, 0));
        QVERIFY2(box, qPrintable(entry));
        QTest::keyClicks(box, entry.section(u'=', 1));
    }
    // Typing alone searches nothing: "cerca" does.
    QVERIFY(m_fixture->db().TableCercaFedeli->filter().isEmpty());
    press(window, "btnCerca");
    QCOMPARE(m_fixture->db().TableCercaFedeli->filter(), filter);
    QCOMPARE(m_fixture->listed(), found);

    // Enter in a box searches too, with whatever the boxes hold now.
    window.Edit1->clear();
    QTest::keyClicks(window.Edit1, QStringLiteral("Ver"));
    window.Edit1->setFocus();
    QTest::keyClick(window.Edit1, Qt::Key_Return);
    // The other boxes still hold what the row typed, so the beginning alone is compared. After the
    // row with "cat" in Edit6, for instance, the category condition follows the new surname.
    QVERIFY(m_fixture->db().TableCercaFedeli->filter().startsWith(QStringLiteral("Cognome like 'Ver*'")));
}

void TestFedeli::resetShowsEveryone()
{
    TfrmGrigliaFedeli &window = list();
    activate(window);
    QTest::keyClicks(window.Edit1, QStringLiteral("Ross"));
    QTest::keyClicks(window.Edit6, QStringLiteral("Cat"));
    press(window, "btnCerca");
    QCOMPARE(m_fixture->listed(), QStringList{"Rossi"});
    press(window, "btnReset");
    for (QLineEdit *box : {window.Edit1, window.Edit2, window.Edit3, window.Edit4, window.Edit5, window.Edit6})
        QVERIFY(box->text().isEmpty());
    QVERIFY(m_fixture->db().TableCercaFedeli->filter().isEmpty());
    QCOMPARE(m_fixture->listed().size(), 5);
}

// The colours are checked twice: as the model gives them for every cell, and as pixels on screen
// for selected and unselected rows. Colour numbers have red in the lowest byte, so 16776960, or
// 0xFFFF00, is green and blue together: aqua.
void TestFedeli::rowColours()
{
    // Own colour first, the category's next, white when neither paints.
    const QList<QPair<QString, qint64>> expected{
        {"Bianchi", 255},      // own white, category red
        {"D'Amico", 0xFFFFFF}, // own black, no category
        {"Rosati", 16776960},  // own aqua over the category's green
        {"Rossi", 255},        // own white, category red
        {"Verdi", 32768},      // own black, category green
    };
    DataGridModel *model = list().DBGrid1->gridModel();
    for (int row = 0; row < expected.size(); ++row) {
        // The surname is compared first, so a change in the order of the rows shows up as such and
        // not as a wrong colour.
        QCOMPARE(model->index(row, 0).data().toString(), expected[row].first);
        for (int column = 0; column < model->columnCount(); ++column)
            QCOMPARE(model->index(row, column).data(Qt::BackgroundRole).value<QColor>(),
                     WindowsColour::toQColor(expected[row].second));
    }
    // Selected rows show it, under a veil through which their colour shows.
    activate(list());
    // Rows 0 and 1 are selected and row 2 is left out, so that a single picture holds both cases.
    select({0, 1});
    QImage shot = list().DBGrid1->viewport()->grab().toImage();
    const QRect first = list().DBGrid1->visualRect(model->index(0, 1));
    const QColor veil = list().DBGrid1->palette().color(QPalette::Active, QPalette::Highlight);
    // The veil covers 110 parts in 255. Over Bianchi's red (255, 0, 0) the red seen is 145 plus
    // 110/255 of the veil's red, while green and blue are 110/255 of the veil's own. A difference
    // of two steps is allowed for rounding.
    const double a = 110 / 255.0;
    const QColor seen = shot.pixelColor(first.right() - 2, first.bottom() - 2);
    QVERIFY2(qAbs(seen.red() - (255 * (1 - a) + veil.red() * a)) <= 2, qPrintable(seen.name()));
    QVERIFY2(qAbs(seen.green() - veil.green() * a) <= 2, qPrintable(seen.name()));
    QVERIFY2(qAbs(seen.blue() - veil.blue() * a) <= 2, qPrintable(seen.name()));
    // A row not selected is its colour alone.
    const QRect third = list().DBGrid1->visualRect(model->index(2, 1));
    QCOMPARE(shot.pixelColor(third.right() - 2, third.bottom() - 2), WindowsColour::toQColor(16776960));
}

void TestFedeli::titleClicksSort()
{
    TfrmGrigliaFedeli &window = list();
    activate(window);
    QHeaderView *titles = window.DBGrid1->horizontalHeader();
    // Clicks a column title ten pixels in from its left edge, clear of the border between
    // sections, and returns the sort the dataset has afterwards. Each call is a real click, so
    // calling it twice for one column turns the order round.
    auto click = [&](int section) {
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(titles->sectionViewportPosition(section) + 10, titles->height() / 2));
        return m_fixture->db().TableCercaFedeli->sort();
    };
    QCOMPARE(click(1), QStringLiteral("Nome ASC"));
    QVERIFY(!m_fixture->listed().isEmpty());
    QCOMPARE(m_fixture->listed().first(), QStringLiteral("Bianchi")); // Anna
    QCOMPARE(click(1), QStringLiteral("Nome DESC"));
    QCOMPARE(m_fixture->listed().first(), QStringLiteral("Verdi")); // Paolo
    // The next column starts ascending again: only the last three letters count.
    QCOMPARE(click(0), QStringLiteral("Cognome ASC"));
    QCOMPARE(click(0), QStringLiteral("Cognome DESC"));
    QCOMPARE(click(1), QStringLiteral("Nome ASC"));
}

void TestFedeli::anEmptyListOpensNothing()
{
    TfrmGrigliaFedeli &window = list();
    activate(window);
    // No surname begins with this, so the list is empty but still open. Opening, double click,
    // deleting and even counting must then all do nothing.
    QTest::keyClicks(window.Edit1, QStringLiteral("Nessuno"));
    press(window, "btnCerca");
    QCOMPARE(m_fixture->db().TableCercaFedeli->recordCount(), 0);
    // Nothing is scripted: a window or a message would fail the test.
    press(window, "spdAvanti");
    Q_EMIT window.DBGrid1->dblClick();
    press(window, "spdElimina");
    window.ContaRecords1->trigger();
    QVERIFY(m_platform.messages().windows().isEmpty());
    QCOMPARE(m_fixture->value("select count(*) from Fedeli"), QStringLiteral("5"));
}

void TestFedeli::openLoadsThePersonAndTheirMarriages()
{
    // The test opens D'Amico, person 2, who is the first spouse of marriage 1 with Rosati, person
    // 3. The editor must load his row, start on its first page and show that one marriage.
    Tform_DB &db = m_fixture->db();
    TfrmGrigliaFedeli &window = list();
    QVERIFY(db.TableCercaFedeli->locate(QStringLiteral("Id"), F::damico));
    activate(window);
    bool shown = false;
    // The flag proves that the script ran. A check that fails inside a script returns from the
    // script alone, so the lines after it, including the one that closes the window, are skipped.
    m_platform.messages().window(QStringLiteral("frmModificaFedeli"), [&](QDialog &editor) {
        auto &person = static_cast<TfrmModificaFedeli &>(editor);
        shown = true;
        QCOMPARE(db.TableFedeli->sql(), QStringLiteral("select * from Fedeli where Id = 2"));
        QCOMPARE(person.pages()->currentIndex(), 0);
        QCOMPARE(person.DBEditCognome->text(), QStringLiteral("D'Amico"));
        QVERIFY(!person.spdAnnulla->isVisible());
        // His own black shows as white in the colour box.
        QCOMPARE(person.ColorBox1->selected(), WindowsColour::white);
        QCOMPARE(db.TableFedeliMatrimoni->recordCount(), 1);
        // The first name is the other spouse's (Coniuge2_id), the second his own.
        QCOMPARE(db.TableFedeliMatrimoniVisualizzazione->fieldByName(QStringLiteral("Coniuge1"))->asString(),
                 QStringLiteral("Rosati Carla"));
        QCOMPARE(db.TableFedeliMatrimoniVisualizzazione->fieldByName(QStringLiteral("Coniuge2"))->asString(),
                 QStringLiteral("D'Amico Luca"));
        // Leaves the editor on another page and marked as changed, then closes it. The checks
        // after the double click make sure that neither state is carried over to the next person.
        // No answer is scripted, so closing this way must not ask about saving.
        person.pages()->setCurrentIndex(2);
        person.setChanged(true);
        person.done(QDialog::Rejected);
    });
    window.DBGrid1->dblClick();
    QVERIFY(shown);
    QCOMPARE(frmModificaFedeli->pages()->currentIndex(), 0);
    QVERIFY(!frmModificaFedeli->changed());
}

void TestFedeli::addStoresAtOnceWithThePresetValues()
{
    Tform_DB &db = m_fixture->db();
    // Two preset values for new persons, one for the sex and one for the postcode. They are
    // written by direct SQL, so the query has to be read again before the button is pressed.
    m_fixture->archive().execute(QStringLiteral(
        "insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values ('Fedeli', 'Sesso', 't', 'F'), "
        "('Fedeli', 'Cap', 't', '10100')"));
    db.TablePersonalizzazioni->requery();
    // The list is narrowed first, to show at the end that adding a person leaves the user's search
    // text in place.
    QTest::keyClicks(list().Edit1, QStringLiteral("Ross"));
    press(list(), "btnCerca");
    activate(list());
    m_platform.messages().window(QStringLiteral("frmModificaFedeli"), [&](QDialog &editor) {
        auto &person = static_cast<TfrmModificaFedeli &>(editor);
        QVERIFY(person.spdAnnulla->isVisible());
        QVERIFY(person.changed());
        QCOMPARE(person.ColorBox1->selected(), WindowsColour::white);
        // Stored before the editor opened.
        const QString id = QString::number(db.TableFedeli->fieldByName(QStringLiteral("Id"))->asInteger());
        // The new row already has its key here, so it was stored before the editor opened. The
        // statement's text also tells the two ways in apart: adding writes "id =" with the key
        // straight after it, opening writes "Id = 2".
        QCOMPARE(db.TableFedeli->sql(), QStringLiteral("select * from Fedeli where id =") + id);
        // Joins the five fields into one text. In SQL a null in any of them would make the whole
        // result null, so this also proves that each is filled. The first two come from the
        // presets, the parish from the Parrocchia row, the colour is white, and the date is the
        // test clock's start.
        QCOMPARE(m_fixture->value("select Sesso || '/' || Cap || '/' || Parrocchia || '/' || NumeroColore || '/' || "
                                  "DataInserimento from Fedeli where Id = "
                                  + id),
                 QStringLiteral("F/10100/Parrocchia di San Martino/16777215/")
                     + TestClock::startTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QCOMPARE(db.TableFedeliMatrimoni->recordCount(), 0);
        // Closing with Rejected is not the same as pressing spdAnnulla: the stored row stays,
        // which is why six persons are counted below.
        person.done(QDialog::Rejected);
    });
    press(list(), "spdInserisci");
    // The editor is closed by now, so isVisible would be false for all its buttons. isVisibleTo
    // tells whether the button itself has been hidden again.
    QVERIFY(!frmModificaFedeli->spdAnnulla->isVisibleTo(frmModificaFedeli));
    QCOMPARE(m_fixture->value("select count(*) from Fedeli"), QStringLiteral("6"));
    // The list is left as the user had it.
    QCOMPARE(list().Edit1->text(), QStringLiteral("Ross"));
}

void TestFedeli::addThenCancelLeavesNoRow()
{
    activate(list());
    m_platform.messages().window(QStringLiteral("frmModificaFedeli"), [&](QDialog &editor) {
        const QString id = QString::number(m_fixture->db().TableFedeli->fieldByName(QStringLiteral("Id"))->asInteger());
        // A marriage added meanwhile goes with the new person.
        m_fixture->archive().execute(QStringLiteral("insert into FedeliMatrimoni (Coniuge1_id, Coniuge2_id) values (%1, 3)").arg(id));
        // The marriage was written by SQL while the editor was open, so the editor never had it on
        // screen. Cancelling must still find it by the new person's key and delete it, leaving
        // marriages 1 and 2 of the fixture.
        press(editor, "spdAnnulla");
    });
    press(list(), "spdInserisci");
    QCOMPARE(m_fixture->value("select count(*) from Fedeli"), QStringLiteral("5"));
    QCOMPARE(m_fixture->column("select Id from FedeliMatrimoni order by Id"), (QStringList{"1", "2"}));
    QCOMPARE(m_fixture->listed().size(), 5);
}

// Fedeli, Aggiungi, a name typed, Annulla: then every button of the list works.
void TestFedeli::addTypeThenCancelLeavesTheListWorking()
{
    activate(list());
    m_platform.messages().window(QStringLiteral("frmModificaFedeli"), [&](QDialog &editor) {
        auto &person = static_cast<TfrmModificaFedeli &>(editor);
        QTest::keyClicks(person.DBEditCognome, QStringLiteral("Neri"));
        press(editor, "spdAnnulla");
        QVERIFY(!editor.isVisible());
    });
    press(list(), "spdInserisci");
    // Annulla drops the typed surname without a question or a warning, and the row that was stored
    // on opening is gone again.
    QVERIFY(m_platform.messages().log().isEmpty());
    QCOMPARE(m_fixture->value("select count(*) from Fedeli"), QStringLiteral("5"));

    press(list(), "spdRicarica");
    QCOMPARE(m_fixture->listed().size(), 5);
    // Opening an existing person straight after a cancelled one must show that person's own data,
    // with no trace of "Neri" in the surname.
    QVERIFY(m_fixture->db().TableCercaFedeli->locate(QStringLiteral("Id"), F::rossi));
    m_platform.messages().window(QStringLiteral("frmModificaFedeli"), [&](QDialog &editor) {
        auto &person = static_cast<TfrmModificaFedeli &>(editor);
        QCOMPARE(person.DBEditCognome->text(), QStringLiteral("Rossi"));
        press(editor, "spdIndietro");
    });
    press(list(), "spdAvanti");
    // The second new person is left by spdIndietro, which stores. The list must then show six
    // persons without spdRicarica being pressed.
    m_platform.messages().window(QStringLiteral("frmModificaFedeli"), [&](QDialog &editor) {
        auto &person = static_cast<TfrmModificaFedeli &>(editor);
        QTest::keyClicks(person.DBEditCognome, QStringLiteral("Neri"));
        QTest::keyClicks(person.DBEditNome, QStringLiteral("Anna"));
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    press(list(), "spdInserisci");
    QVERIFY2(m_platform.messages().log().isEmpty(), qPrintable(m_platform.messages().texts().join(u'\n')));
    QCOMPARE(m_fixture->value("select count(*) from Fedeli where Cognome = 'Neri' and Nome = 'Anna'"), QStringLiteral("1"));
    QCOMPARE(m_fixture->listed().size(), 6);
}

void TestFedeli::aRefusedNewPersonKeepsWhatWasTyped_data()
{
    QTest::addColumn<bool>("corrected");
    QTest::newRow("then Annulla") << false;
    QTest::newRow("then corrected") << true;
}

// An impossible date refuses the store: the window stays with every box as
// typed, on the date; nothing half-made is left in the list.
void TestFedeli::aRefusedNewPersonKeepsWhatWasTyped()
{
    // Both rows go through the same refusal and differ in the way out: Annulla leaves the five
    // persons of before, and a corrected date stores a sixth.
    QFETCH(bool, corrected);
    activate(list());
    m_platform.messages().window(QStringLiteral("frmModificaFedeli"), [&](QDialog &editor) {
        auto &person = static_cast<TfrmModificaFedeli &>(editor);
        QTest::keyClicks(person.DBEditCognome, QStringLiteral("Neri"));
        QTest::keyClicks(person.DBEditNome, QStringLiteral("Anna"));
        QTest::keyClicks(person.DBEditDataNascita, QStringLiteral("31/02/2000"));
        // Just the button is given, so any text is accepted here. What the message says is checked
        // after the window has closed, from the log.
        m_platform.messages().answer(QMessageBox::Ok);
        press(editor, "spdIndietro");
        QVERIFY(editor.isVisible());
        QCOMPARE(person.DBEditCognome->text(), QStringLiteral("Neri"));
        QCOMPARE(person.DBEditNome->text(), QStringLiteral("Anna"));
        QCOMPARE(person.DBEditDataNascita->text(), QStringLiteral("31/02/2000"));
        // Pending events are run first, so a change of focus that is still waiting in the event
        // loop counts too.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), person.DBEditDataNascita);
        if (!corrected) {
            press(editor, "spdAnnulla");
            return;
        }
        // The impossible date is still in the box, so it is selected and the typed one replaces
        // it. The same editor then stores with no need to type the name again.
        person.DBEditDataNascita->selectAll();
        QTest::keyClicks(person.DBEditDataNascita, QStringLiteral("28/02/2000"));
        press(editor, "spdIndietro");
        QVERIFY(!editor.isVisible());
    });
    press(list(), "spdInserisci");
    const Message refusal = m_platform.messages().log().constFirst();
    QVERIFY2(refusal.text.contains(QStringLiteral("«Data Nascita»")), qPrintable(refusal.text));
    QVERIFY(refusal.text.contains(QStringLiteral("31/02/2000")));
    QCOMPARE(refusal.caption, QStringLiteral("Messaggio di errore"));
    // Exactly one message: neither cancelling nor storing the corrected person may add another.
    QCOMPARE(m_platform.messages().log().size(), 1);
    QCOMPARE(m_fixture->value("select count(*) from Fedeli"), corrected ? QStringLiteral("6") : QStringLiteral("5"));
    // The row is stored empty when the editor opens, so a refusal handled halfway would leave a
    // person without a surname. There must be none in either case.
    QCOMPARE(m_fixture->value("select count(*) from Fedeli where Cognome is null or Cognome = ''"), QStringLiteral("0"));
    // The name shown is made on storing from surname, name and birth date: "Neri Anna -
    // 28/02/2000". The slash after it joins on the date as the archive holds it, "2000-02-28
    // 00:00:00".
    if (corrected)
        QCOMPARE(m_fixture->value("select NominativoVisualizzato || '/' || DataNascita from Fedeli where Cognome = 'Neri'"),
                 QStringLiteral("Neri Anna - 28/02/2000/2000-02-28 00:00:00"));
}

// The answer is the one given to the question about saving, and "persons" is the count afterwards:
// the fixture's five, plus the new one when it is kept.
void TestFedeli::closeBoxOnANewPerson_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("persons");
    QTest::newRow("Sì stores") << int(QMessageBox::Yes) << 6;
    QTest::newRow("No is Annulla") << int(QMessageBox::No) << 5;
}

void TestFedeli::closeBoxOnANewPerson()
{
    QFETCH(int, answer);
    QFETCH(int, persons);
    activate(list());
    m_platform.messages().window(QStringLiteral("frmModificaFedeli"), [&](QDialog &editor) {
        auto &person = static_cast<TfrmModificaFedeli &>(editor);
        QTest::keyClicks(person.DBEditCognome, QStringLiteral("Neri"));
        QTest::keyClicks(person.DBEditNome, QStringLiteral("Anna"));
        m_platform.messages().answer(QStringLiteral("Salvare le modifiche?"), QMessageBox::StandardButton(answer));
        // close() takes the same way as the window's close box, through the close event, so the
        // question appears here and must be answered before the call returns.
        editor.close();
        QVERIFY(!editor.isVisible());
    });
    press(list(), "spdInserisci");
    QCOMPARE(m_fixture->value("select count(*) from Fedeli"), QString::number(persons));
    QCOMPARE(m_fixture->listed().size(), persons);
}

void TestFedeli::addRefusedByTheArchiveOpensNothing()
{
    // The trigger makes every insert into Fedeli fail while reading still works. It belongs to
    // this test's private archive and disappears with it.
    m_fixture->archive().execute(QStringLiteral("create trigger rifiuta before insert on Fedeli begin "
                                                "select raise(abort, 'archivio in sola lettura'); end"));
    // Sends store failures to the message box, where the scripted answer can meet them and the log
    // can record them. cleanup removes the reporter again.
    setStoreFailureReporter([](const QString &text, const QString &caption) { Platform::messages().error(text, caption); });
    activate(list());
    // The refusal is told; no editor opens on a person that is not there.
    m_platform.messages().answer(QMessageBox::Ok);
    press(list(), "spdInserisci");
    QVERIFY(!m_platform.messages().log().isEmpty());
    QVERIFY(m_platform.messages().log().last().text.startsWith(QStringLiteral("Attenzione: il record non è stato salvato.")));
    QVERIFY(m_platform.messages().windows().isEmpty());
    QCOMPARE(m_fixture->value("select count(*) from Fedeli"), QStringLiteral("5"));
}

void TestFedeli::aPresetValueThatDoesNotFitLeavesNoRow()
{
    Tform_DB &db = m_fixture->db();
    // Categoria_id is given the preset "due", a word where the field needs a number, so filling in
    // the new person fails before there is a row to edit.
    m_fixture->archive().execute(QStringLiteral(
        "insert into Personalizzazioni (NomeTabella, NomeCampo, Tipo, Valore) values ('Fedeli', 'Categoria_id', 'n', 'due')"));
    db.TablePersonalizzazioni->requery();
    activate(list());
    m_platform.messages().answer(QMessageBox::Ok);
    press(list(), "spdInserisci");
    QVERIFY(m_platform.messages().windows().isEmpty());
    // The dataset must be back in Browse. If the insert were left open, the next store on this
    // query could still write the unfinished person.
    QCOMPARE(db.TableFedeli->state(), Dataset::State::Browse);
    // A later store of the query has no half-made person to write.
    QCOMPARE(m_fixture->value("select count(*) from Fedeli"), QStringLiteral("5"));
}

void TestFedeli::deleteTakesTheMarriagesAlong_data()
{
    QTest::addColumn<qint64>("person");
    QTest::addColumn<QStringList>("marriagesLeft");
    QTest::addColumn<QString>("currentAfter");
    QTest::addColumn<QString>("named"); // as the question names the person

    // The current record afterwards is the one before the deleted person: Bianchi after D'Amico,
    // Rosati after Rossi. Bianchi has none before him in the list, so the new first row, D'Amico,
    // becomes current. That person is in no marriage, and both marriages stay.
    QTest::newRow("the first spouse of a marriage") << F::damico << QStringList{"2"} << "Bianchi"
                                                    << "D'Amico Luca";
    QTest::newRow("the second spouse") << F::rossi << QStringList{"1"} << "Rosati"
                                       << "Rossi Maria";
    QTest::newRow("the first row: the cursor stays on the first") << F::bianchi << QStringList{"1", "2"} << "D'Amico"
                                                                  << "Bianchi Anna";
}

void TestFedeli::deleteTakesTheMarriagesAlong()
{
    QFETCH(qint64, person);
    QFETCH(QStringList, marriagesLeft);
    QFETCH(QString, currentAfter);
    QFETCH(QString, named);
    Tform_DB &db = m_fixture->db();
    QVERIFY(db.TableCercaFedeli->locate(QStringLiteral("Id"), person));
    activate(list());
    // The question uses surname and name, not the name shown in the list. For Rossi that one is
    // "Rossi Maria - 01/02/1950", while the question asks about "Rossi Maria".
    m_platform.messages().answer(QStringLiteral("Sei sicuro di voler eliminare il Fedele %1?").arg(named), QMessageBox::Yes);
    press(list(), "spdElimina");
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di avviso"));
    QCOMPARE(m_fixture->value(QStringLiteral("select count(*) from Fedeli where Id = %1").arg(person)), QStringLiteral("0"));
    QCOMPARE(m_fixture->value("select count(*) from Fedeli"), QStringLiteral("4"));
    QCOMPARE(m_fixture->column("select Id from FedeliMatrimoni order by Id"), marriagesLeft);
    QCOMPARE(db.TableCercaFedeli->fieldByName(QStringLiteral("Cognome"))->asString(), currentAfter);
    // The choice of spouses must have been read again as well, or it would still offer the deleted
    // person. Four is right for each row of the data, since the cancelled Bianchi counts here too.
    QCOMPARE(db.TableConiugi->recordCount(), 4);
}

void TestFedeli::copyEmail()
{
    activate(list());
    // D'Amico has no address; Rosati and Rossi have one each.
    select({1, 2, 3});
    // Filled inside the script, while the address window is still open, and compared after it has
    // closed.
    QString copied;
    m_platform.messages().window(QStringLiteral("frmIndirizziEmail"), [&](QDialog &window) {
        auto &addresses = static_cast<TfrmIndirizziEmail &>(window);
        QCOMPARE(addresses.windowTitle(), QStringLiteral("Indirizzi Email"));
        QCOMPARE(addresses.property("helpContext").toInt(), 2500);
        // Every address is followed by a comma and a space, the last one included, with a line
        // break between two addresses. D'Amico, who has none, leaves no empty line.
        QCOMPARE(addresses.Memo1->toPlainText(), QStringLiteral("carla@example.it, \nmaria@example.it, "));
        QCOMPARE(addresses.Memo1->actions().size(), 2);
        QCOMPARE(addresses.CopiaTutto1->text(), QStringLiteral("Copia Tutto"));
        QCOMPARE(addresses.Copia1->text(), QStringLiteral("Copia"));
        addresses.CopiaTutto1->trigger();
        copied = QApplication::clipboard()->text();
        press(window, "spdIndietro");
    });
    press(list(), "spdCopiaEmail");
    QCOMPARE(copied, QStringLiteral("carla@example.it, \nmaria@example.it, "));
    // The current row is the last selected; the selection stays.
    QCOMPARE(m_fixture->db().TableCercaFedeli->fieldByName(QStringLiteral("Cognome"))->asString(), QStringLiteral("Rossi"));
    QCOMPARE(list().DBGrid1->selectedPositions(), (QList<int>{1, 2, 3}));

    // A second copy starts from an empty text.
    select({0});
    m_platform.messages().window(QStringLiteral("frmIndirizziEmail"), [&](QDialog &window) {
        QCOMPARE(static_cast<TfrmIndirizziEmail &>(window).Memo1->toPlainText(), QStringLiteral("anna@example.it, "));
        window.accept();
    });
    press(list(), "spdCopiaEmail");
}

void TestFedeli::copyEmailWithoutSelection()
{
    activate(list());
    const QString told = QStringLiteral("Attenzione devi selezionare i contatti da copiare le email");
    // Two cases must be refused alike: no row selected at all, and the single row that is selected
    // because it is the current one.
    list().DBGrid1->selectionModel()->clearSelection();
    m_platform.messages().answer(told, QMessageBox::Ok);
    press(list(), "spdCopiaEmail");
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Messaggio di errore"));
    // The row the list opened on, marked as current, is no choice either.
    QVERIFY(m_fixture->db().TableCercaFedeli->locate(QStringLiteral("Id"), F::rossi));
    // One position does count as selected here, so the button cannot rely on an empty selection to
    // know that the user has chosen nobody.
    QCOMPARE(list().DBGrid1->selectedPositions().size(), 1);
    m_platform.messages().answer(told, QMessageBox::Ok);
    press(list(), "spdCopiaEmail");
    QCOMPARE(m_platform.messages().log().size(), 2);
    QVERIFY(m_platform.messages().windows().isEmpty());
}

void TestFedeli::selectAllAndCount()
{
    activate(list());
    list().SelezionaTutti1->trigger();
    QCOMPARE(list().DBGrid1->selectedPositions(), (QList<int>{0, 1, 2, 3, 4}));
    // The message text is the bare number of records, here the five persons of the fixture.
    m_platform.messages().answer(QStringLiteral("5"), QMessageBox::Ok);
    list().ContaRecords1->trigger();
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().last().caption, QStringLiteral("Numero dei records"));
}

void TestFedeli::launcherFilters()
{
    Tform_DB &db = m_fixture->db();
    // A filter left over from earlier that fits none of the persons. If the launcher did not clear
    // it, the list would open empty.
    db.TableCercaFedeli->setFilter(QStringLiteral("Cognome like 'Z*'"));
    m_platform.messages().window(QStringLiteral("frmGrigliaFedeli"), [&](QDialog &window) {
        // Opened unfiltered: the cancelled Bianchi too.
        QVERIFY(db.TableCercaFedeli->filter().isEmpty());
        QVERIFY(!m_fixture->listed().isEmpty());
        QCOMPARE(m_fixture->listed().first(), QStringLiteral("Bianchi"));
        press(window, "spdIndietro");
    });
    // Returns after the scripted spdIndietro has closed the list. By then the filter must have
    // changed once more, to leave out the cancelled persons: Bianchi has -1 in Annullato, the
    // other four have 0.
    apriFedeli();
    QCOMPARE(db.TableCercaFedeli->filter(), QStringLiteral("Annullato = 0"));
    QCOMPARE(m_fixture->listed(), (QStringList{"D'Amico", "Rosati", "Rossi", "Verdi"}));
}

QTEST_MAIN(TestFedeli)
#include "tst_forms_fedeli.moc"
