// The categories of the faithful: the list and the editor, and the copies of a
// category's colour in its persons' rows, kept in step on save and on delete.

#include "CategorieFedeli.h"
#include "ColourBox.h"
#include "DataEdit.h"
#include "DataGrid.h"
#include "Dataset.h"
#include "FormsArchive.h"
#include "PictureButton.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "TfrmGrigliaCategorieFedeli.h"
#include "TfrmModificaCategorieFedeli.h"
#include "Tform_DB.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// The tests drive the global windows frmGrigliaCategorieFedeli and frmModificaCategorieFedeli on a
// private archive, then read the tables by SQL to see what was stored. Editor tests go through
// openEditor, which scripts the editor before the list opens it.
class TestCategorie : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void windowsAsTheUserSeesThem();
    void theStatementsAsWritten();
    void addingGivesWhiteAndAnnullaLeavesNoRow();
    void savingCopiesTheColourToItsPersons_data();
    void savingCopiesTheColourToItsPersons();
    void anEmptyDescriptionIsRefused();
    void deletingTakesTheColourAway();
    void searchDoublesApostrophes();

private:
    // Opens the editor from the list with a button and runs the script in it.
    void openEditor(const char *button, std::function<void(TfrmModificaCategorieFedeli &)> script);
    QString value(const QString &sql) const { return m_archive->value(sql); }
    void chooseColour(const char *name);

    TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
    Tform_DB *m_db = nullptr;
};

// Persons 1 and 2 belong to category 7 and person 3 to category 8, so a change to 7 can be told
// from one that touches everybody. Colours hold red in the lowest byte: 255 is red, 65280 is
// green. Person 2 also has a colour of their own, 65535, which must survive.
void TestCategorie::init()
{
    m_platform.reset();
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
    m_db = &m_archive->db();
    for (const char *sql : {"insert into FedeliCategoria (ID, Descrizione, ColoreCategoria) values (7, 'Coro', 255)",
                            "insert into FedeliCategoria (ID, Descrizione, ColoreCategoria) values (8, 'D''Amico e amici', 65280)",
                            "insert into Fedeli (Id, Cognome, Categoria_id, ColoreCategoria, NumeroColore) values (1, 'Rossi', 7, 255, null)",
                            "insert into Fedeli (Id, Cognome, Categoria_id, ColoreCategoria, NumeroColore) values (2, 'Bianchi', 7, 255, 65535)",
                            "insert into Fedeli (Id, Cognome, Categoria_id, ColoreCategoria, NumeroColore) values (3, 'Verdi', 8, 65280, null)"})
        m_archive->execute(QString::fromUtf8(sql));
    // The rows were inserted by direct SQL, so the query is read again before the windows are made
    // on it.
    m_db->TableCategoriaFedeli->requery();
    createWindows(CategorieFedeli::windowEntries(m_db));
}

// The windows go before the archive they work on. The checks come last because a failed one
// returns at once and would otherwise skip the teardown.
void TestCategorie::cleanup()
{
    destroyWindows(CategorieFedeli::windowEntries(m_db));
    m_archive.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

// The script must be registered before the button is pressed, because the press opens the editor
// and the script runs inside it. Each script has to close the editor itself. The cast relies on
// the window's name: the one called frmModificaCategorieFedeli is a TfrmModificaCategorieFedeli.
void TestCategorie::openEditor(const char *button, std::function<void(TfrmModificaCategorieFedeli &)> script)
{
    activate(*frmGrigliaCategorieFedeli);
    m_platform.messages().window(QStringLiteral("frmModificaCategorieFedeli"),
                                 [script](QDialog &shown) { script(static_cast<TfrmModificaCategorieFedeli &>(shown)); });
    press(*frmGrigliaCategorieFedeli, button);
}

void TestCategorie::chooseColour(const char *name)
{
    ColourBox *box = frmModificaCategorieFedeli->ColorBox1;
    const int index = box->findText(QString::fromUtf8(name));
    QVERIFY(index >= 0);
    box->setCurrentIndex(index);
    // Qt emits activated for a choice made by the user, not for setCurrentIndex, so it is emitted
    // by hand to make the editor see a user's choice.
    Q_EMIT box->activated(index);
}

void TestCategorie::windowsAsTheUserSeesThem()
{
    TfrmGrigliaCategorieFedeli &list = *frmGrigliaCategorieFedeli;
    QCOMPARE(list.windowTitle(), QStringLiteral("Categorie Fedeli"));
    QCOMPARE(list.property("helpContext").toInt(), 1600);
    QCOMPARE(list.Label1->text(), QStringLiteral("Ricerca Per Descrizione"));
    QCOMPARE(list.DBGrid1->columnField(0), QStringLiteral("Descrizione"));
    TfrmModificaCategorieFedeli &editor = *frmModificaCategorieFedeli;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Categorie fedeli"));
    QCOMPARE(editor.property("helpContext").toInt(), 2050);
    QCOMPARE(editor.ColorBox1->accessibleName(), QStringLiteral("Colore visualizzazione"));
    QCOMPARE(editor.ColorBox1->count(), 16);
    QCOMPARE(editor.ColorBox1->itemText(15), QStringLiteral("Bianco"));
    QCOMPARE(editor.spdAnnulla->toolTip(), QStringLiteral("Torna indietro senza salvare"));
}

// Compares the text of the two statements without running them. They differ in what they set, the
// category's colour or null, and both are limited to the persons of the key given.
void TestCategorie::theStatementsAsWritten()
{
    QCOMPARE(CategorieFedeli::propagaColore(7),
             QStringLiteral("UPDATE Fedeli INNER JOIN FedeliCategoria ON Fedeli.Categoria_id=FedeliCategoria.ID SET "
                            "Fedeli.ColoreCategoria = [FedeliCategoria].[ColoreCategoria] WHERE Fedeli.Categoria_id = 7"));
    QCOMPARE(CategorieFedeli::annullaColore(12),
             QStringLiteral("UPDATE Fedeli INNER JOIN FedeliCategoria ON Fedeli.Categoria_id=FedeliCategoria.ID SET "
                            "Fedeli.ColoreCategoria = null WHERE Fedeli.Categoria_id = 12"));
}

void TestCategorie::addingGivesWhiteAndAnnullaLeavesNoRow()
{
    const QString before = value(QStringLiteral("select count(*) from FedeliCategoria"));
    QString stored;
    openEditor("spdInserisci", [&](TfrmModificaCategorieFedeli &editor) {
        // Read while the editor is still open: the new row is already in the table by then, with
        // its colour. The descending order puts the newest key first. The value is 16777215, or
        // 0xFFFFFF, which the box shows as "Bianco".
        stored = value(QStringLiteral("select ColoreCategoria from FedeliCategoria order by ID desc"));
        QCOMPARE(editor.ColorBox1->currentText(), QStringLiteral("Bianco"));
        QVERIFY(editor.spdAnnulla->isVisible());
        press(editor, "spdAnnulla");
    });
    QCOMPARE(stored, QStringLiteral("16777215"));
    QCOMPARE(value(QStringLiteral("select count(*) from FedeliCategoria")), before);
    QVERIFY(!frmModificaCategorieFedeli->spdAnnulla->isVisible());
}

// The stored numbers have blue in the highest byte, so "Blu" is 0xFF0000, or 16711680. White and
// black are included because they are copied to the persons like any other colour, even though
// they paint nothing.
void TestCategorie::savingCopiesTheColourToItsPersons_data()
{
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blue") << "Blu" << "16711680";
    QTest::newRow("white, which paints nothing") << "Bianco" << "16777215";
    QTest::newRow("black, which paints nothing") << "Nero" << "0";
}

void TestCategorie::savingCopiesTheColourToItsPersons()
{
    QFETCH(QString, colour);
    QFETCH(QString, stored);
    // Makes category 7 the current record, the one that spdAvanti opens.
    QVERIFY(m_db->TableCategoriaFedeli->locate(QStringLiteral("ID"), 7));
    openEditor("spdAvanti", [&](TfrmModificaCategorieFedeli &editor) {
        QCOMPARE(editor.ColorBox1->currentText(), QStringLiteral("Rosso"));
        // Loading the record must not count as a change; choosing a colour must. With "Blu",
        // leaving by spdIndietro then stores 16711680 in category 7 and in persons 1 and 2, while
        // person 3 keeps 65280.
        QVERIFY(!editor.changed());
        chooseColour(qPrintable(colour));
        QVERIFY(editor.changed());
        press(editor, "spdIndietro");
    });
    QCOMPARE(value(QStringLiteral("select ColoreCategoria from FedeliCategoria where ID = 7")), stored);
    // Every person of the category takes it, whatever their own colour; the
    // persons of another category keep theirs.
    QCOMPARE(m_archive->column(QStringLiteral("select ColoreCategoria from Fedeli order by Id")),
             (QStringList{stored, stored, QStringLiteral("65280")}));
    QCOMPARE(value(QStringLiteral("select NumeroColore from Fedeli where Id = 2")), QStringLiteral("65535"));
}

void TestCategorie::anEmptyDescriptionIsRefused()
{
    QVERIFY(m_db->TableCategoriaFedeli->locate(QStringLiteral("ID"), 7));
    openEditor("spdAvanti", [&](TfrmModificaCategorieFedeli &editor) {
        editor.DBEdit1->selectAll();
        QTest::keyClick(editor.DBEdit1, Qt::Key_Delete);
        // The answer is queued before the press because the message appears during it. The refusal
        // leaves the editor open with the description still empty, so the text typed next is the
        // whole new description and the second press can store it.
        m_platform.messages().answer(QStringLiteral("Attenzione manca la Descrizione"), QMessageBox::Ok);
        press(editor, "spdIndietro");
        QVERIFY(editor.isVisible());
        QTest::keyClicks(editor.DBEdit1, QStringLiteral("Coro dei giovani"));
        press(editor, "spdIndietro");
    });
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di errore"));
    QCOMPARE(value(QStringLiteral("select Descrizione from FedeliCategoria where ID = 7")), QStringLiteral("Coro dei giovani"));
}

// Deleting a category clears the colour copied to its persons but leaves their Categoria_id as it
// was: persons 1 and 2 end as "null/7", still naming a category that is gone. ifnull is needed
// because joining a null with || would make the whole result null.
void TestCategorie::deletingTakesTheColourAway()
{
    QVERIFY(m_db->TableCategoriaFedeli->locate(QStringLiteral("ID"), 7));
    activate(*frmGrigliaCategorieFedeli);
    m_platform.messages().answer(QStringLiteral("Sei sicuro di voler eliminare la Categoria?"), QMessageBox::Yes);
    press(*frmGrigliaCategorieFedeli, "spdElimina");
    QCOMPARE(value(QStringLiteral("select count(*) from FedeliCategoria where ID = 7")), QStringLiteral("0"));
    QCOMPARE(m_archive->column(QStringLiteral("select ifnull(ColoreCategoria, 'null') || '/' || Categoria_id from Fedeli order by Id")),
             (QStringList{"null/7", "null/7", "65280/8"}));
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di avviso"));
}

void TestCategorie::searchDoublesApostrophes()
{
    TfrmGrigliaCategorieFedeli &list = *frmGrigliaCategorieFedeli;
    QTest::keyClicks(list.Edit1, QStringLiteral("D'Ami"));
    // The filter follows the typing, with no button pressed. The apostrophe is doubled to stay
    // inside the quoted text and a star is added at the end, so "D'Ami" finds "D'Amico e amici"
    // alone.
    QCOMPARE(list.query()->filter(), QStringLiteral("Descrizione like 'D''Ami*'"));
    QCOMPARE(list.query()->recordCount(), 1);
    // A lone star shows both categories again. setText replaces the text in one step, so the list
    // has to follow a change made by the program as well as typed keys.
    list.Edit1->setText(QStringLiteral("*"));
    QCOMPARE(list.query()->recordCount(), 2);
}

QTEST_MAIN(TestCategorie)
#include "tst_forms_categorie.moc"
