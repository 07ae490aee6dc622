// The main window's launcher buttons, pressed as the user presses them: each
// opens its list, with the shared query's filter (and, for some lists, the
// search box) cleared before and after.

#include "DataGrid.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "Finestre.h"
#include "Globali.h"
#include "LauncherButtons.h"
#include "SimpleListWindow.h"
#include "SimpleTableCases.h"
#include "SimpleTableWindows.h"
#include "SqliteEngine.h"
#include "TForm1.h"
#include "TestArchive.h"
#include "TestPlatform.h"
#include "TfrmGrigliaCategorieFedeli.h"
#include "TfrmGrigliaComuni.h"
#include "TfrmGrigliaFedeli.h"
#include "TfrmModificaFedeli.h"
#include "TfrmModificaMatrimonio.h"
#include "Tform_DB.h"
#include "WindowEntry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

class TestLancio : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void buttonsOpenTheirLists();
    void everyWindowOfTheLauncherIsCreated();
    void aWindowLeftOutOfTheListIsFound();
    void windowsAreMadeWhenFirstOpened();
    void spousesAreReadWhenTheMarriageEditorFirstShows();
    void beforeAndAfter_data();
    void beforeAndAfter();
    void categoriesClearTheirFilter();
    void cleroClearsItsFilter();
    void comuniEmptiesItsSixBoxes();
    void parrocchiaOpensTheParishEditor();

private:
    QToolButton *button(const SimpleTableCase &c) const { return Form1->findChild<QToolButton *>(QLatin1String(c.button)); }

    TestPlatform m_platform;
};

void TestLancio::init()
{
    m_platform.reset();
    const QString archive = QDir(m_platform.programFolder().path()).filePath(QStringLiteral("archivio.mdb"));
    QVERIFY(QFile::copy(TestArchive::deliveredPath(), archive));
    QVERIFY(QFile::setPermissions(archive, QFile::ReadOwner | QFile::WriteOwner));
    m_platform.messages().answer(QMessageBox::Ok); // no help file in the test's program folder
    AvvioEseguito = false;
    CreaFinestre(m_platform.computerName().name());
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
}

void TestLancio::cleanup()
{
    DistruggiFinestre();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

void TestLancio::buttonsOpenTheirLists()
{
    QStringList opened;
    for (const SimpleTableCase &c : simpleTableCases()) {
        QToolButton *pressed = button(c);
        QVERIFY2(pressed, c.button);
        QCOMPARE(pressed->text(), QString::fromUtf8(c.buttonCaption));
        QCOMPARE(pressed->parentWidget(), Form1->tabArchivio);
        m_platform.messages().window(QString::fromUtf8(c.listName), [](QDialog &list) { press(list, "spdIndietro"); });
        QTest::mouseClick(pressed, Qt::LeftButton);
        opened.append(m_platform.messages().windows().last());
    }
    QCOMPARE(opened, (QStringList{"frmGrigliaProfessioni", "frmGrigliaQualifiche", "frmGrigliaStatoCivile", "frmGrigliaDiocesi",
                                  "frmGrigliaTipologieCalendario"}));
}

// Every button that opens a window finds it made at the start: the window list
// holds it, and pressing the button shows it.
void TestLancio::everyWindowOfTheLauncherIsCreated()
{
    QCOMPARE(launcherWindowsMissingFrom(finestreCreate()), QStringList());
    for (const LauncherButton &entry : launcherButtons()) {
        if (!entry.window)
            continue;
        const QString name = QString::fromLatin1(entry.window);
        QToolButton *pressed = Form1->findChild<QToolButton *>(QLatin1String(entry.name));
        QVERIFY2(pressed, entry.name);
        // The about window is not modal: it stays open beside the main window.
        const bool modal = name != QLatin1String("frmRealizzazione");
        if (modal)
            m_platform.messages().window(name, [](QDialog &shown) { shown.reject(); });
        const int shownBefore = int(m_platform.messages().windows().size());
        QTest::mouseClick(pressed, Qt::LeftButton);
        QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
        if (modal) {
            QCOMPARE(m_platform.messages().windows().size(), shownBefore + 1);
            QVERIFY(!m_platform.messages().windows().isEmpty());
            QCOMPARE(m_platform.messages().windows().last(), name);
        } else {
            const QWidgetList shown = QApplication::topLevelWidgets();
            QVERIFY2(std::any_of(shown.begin(), shown.end(),
                                 [&](const QWidget *w) { return w->objectName() == name && w->isVisible(); }),
                     entry.window);
        }
    }
}

// A window left out of the list is found by the check above; pressed, its
// button tells the fault in the error box instead of opening a window that
// was never made.
void TestLancio::aWindowLeftOutOfTheListIsFound()
{
    DistruggiFinestre();
    WindowEntries windows = programWindows(m_platform.computerName().name());
    const auto planted = std::find_if(windows.begin(), windows.end(),
                                      [](const WindowEntry &e) { return e.name == QLatin1String("frmGrigliaCategorieFedeli"); });
    QVERIFY(planted != windows.end());
    windows.erase(planted);
    QCOMPARE(launcherWindowsMissingFrom(windows), QStringList{QStringLiteral("frmGrigliaCategorieFedeli")});

    m_platform.messages().answer(QMessageBox::Ok); // no help file in the test's program folder
    AvvioEseguito = false;
    CreaFinestre(std::move(windows));
    Form1->FormActivate();
    QVERIFY(AvvioEseguito);
    m_platform.messages().answer(QStringLiteral("Si è verificato un errore imprevisto: l'operazione non è stata completata.\n"
                                                "a window is opened that no entry of the window list makes"),
                                 QMessageBox::Ok);
    QTest::mouseClick(Form1->findChild<QToolButton *>(QStringLiteral("btnCategorieFedeli")), Qt::LeftButton);
    QVERIFY(!frmGrigliaCategorieFedeli);
}

// The start makes the main window and the data module only, and leaves the
// persons the marriages choose from unread; a window is made when first opened
// and takes the grid layout this computer saved, as the start would have
// given it.
void TestLancio::windowsAreMadeWhenFirstOpened()
{
    QVERIFY(Form1 && form_DB);
    QVERIFY(!frmGrigliaFedeli && !frmModificaFedeli && !frmModificaMatrimonio && !frmGrigliaComuni
            && !frmGrigliaCategorieFedeli);
    QVERIFY(form_DB->TableCercaFedeli->active());
    QVERIFY(!form_DB->TableConiugi->active());

    // This computer's municipalities list was arranged and saved in an earlier run.
    form_DB->Connessione.execute(QStringLiteral(
        "insert into griglie (NomeComputer, NomeGriglia, CampiUtente, WidthUtente, CaptionUtente, CampiPredefiniti, "
        "WidthPredefiniti, CaptionPredefiniti, TotaleCampiPredefiniti) values ('%1', 'frmGrigliaComuni_Griglia', "
        "'Cap|Comune|', '70|260|', 'CAP|Città|', 'Comune|Provincia|Cap|COD_ISTAT|CODICE_F|PrefNaz|', "
        "'300|40|80|80|80|80|', 'Comune|Prov.|Cap|Cod. Istat|Cod. Belfiore|Prefisso Tel.|', 6)")
                                     .arg(m_platform.computerName().name()));
    form_DB->TableGriglie->requery();
    QList<DataGrid::Column> shown;
    m_platform.messages().window(QStringLiteral("frmGrigliaComuni"), [&](QDialog &list) {
        shown = frmGrigliaComuni->DBGrid1->columns();
        press(list, "spdIndietro");
    });
    QTest::mouseClick(Form1->findChild<QToolButton *>(QStringLiteral("btnComuni")), Qt::LeftButton);
    QCOMPARE(shown, (QList<DataGrid::Column>{{QStringLiteral("Cap"), QStringLiteral("CAP"), 70},
                                             {QStringLiteral("Comune"), QStringLiteral("Città"), 260}}));
    // Made once: the window opened again is the same one, its layout as the user left it.
    TfrmGrigliaComuni *made = frmGrigliaComuni;
    made->DBGrid1->removeColumn(0);
    m_platform.messages().window(QStringLiteral("frmGrigliaComuni"), [](QDialog &list) { press(list, "spdIndietro"); });
    QTest::mouseClick(Form1->findChild<QToolButton *>(QStringLiteral("btnComuni")), Qt::LeftButton);
    QCOMPARE(frmGrigliaComuni, made);
    QCOMPARE(made->DBGrid1->columnCount(), 1);
    QVERIFY(!frmGrigliaFedeli);
}

// The persons the marriages choose from are read at the marriage editor's first
// showing, with every name stored until then; a reload of the faithful list
// before that leaves them unread, one after it reloads them.
void TestLancio::spousesAreReadWhenTheMarriageEditorFirstShows()
{
    Dataset *persons = form_DB->TableConiugi;
    form_DB->Connessione.execute(QStringLiteral(
        "insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso) values (901, 'Neri', 'Ada', 'Neri Ada', 'F')"));
    m_platform.messages().window(QStringLiteral("frmGrigliaFedeli"), [](QDialog &list) {
        press(list, "spdRicarica");
        press(list, "spdIndietro");
    });
    QTest::mouseClick(Form1->findChild<QToolButton *>(QStringLiteral("btnFedeli")), Qt::LeftButton);
    QVERIFY(!persons->active());

    form_DB->Connessione.execute(QStringLiteral("update Fedeli set NominativoVisualizzato = 'Neri Ada Maria' where Id = 901"));
    TfrmModificaMatrimonio &editor = openedWindow(frmModificaMatrimonio);
    editor.show();
    QVERIFY(persons->active());
    QVERIFY(persons->locate(QStringLiteral("Id"), 901));
    QCOMPARE(persons->fieldByName(QStringLiteral("NominativoVisualizzato"))->asString(), QStringLiteral("Neri Ada Maria"));
    QVERIFY(editor.DBLookupConiuge1->findText(QStringLiteral("Neri Ada Maria")) >= 0);
    editor.hide();

    form_DB->Connessione.execute(QStringLiteral("update Fedeli set NominativoVisualizzato = 'Neri Ada' where Id = 901"));
    m_platform.messages().window(QStringLiteral("frmGrigliaFedeli"), [](QDialog &list) {
        press(list, "spdRicarica");
        press(list, "spdIndietro");
    });
    QTest::mouseClick(Form1->findChild<QToolButton *>(QStringLiteral("btnFedeli")), Qt::LeftButton);
    QVERIFY(editor.DBLookupConiuge1->findText(QStringLiteral("Neri Ada")) >= 0);
    QCOMPARE(editor.DBLookupConiuge1->findText(QStringLiteral("Neri Ada Maria")), -1);
}

void TestLancio::beforeAndAfter_data()
{
    addSimpleTableRows();
}

void TestLancio::beforeAndAfter()
{
    QFETCH(SimpleTableId, id);
    const SimpleTableCase &c = simpleTableCase(id);
    SimpleListWindow &list = *simpleListWindow(id);
    // Left by the last showing: a search typed, and a filter another window set.
    list.Edit1->setText(QStringLiteral("x"));
    list.query()->setFilter(QStringLiteral("Id = 2"));
    auto rows = form_DB->Connessione.query(QStringLiteral("select count(*) from ") + c.table);
    QVERIFY(rows->next());
    const int all = int(rows->integer(0));

    QString textShown;
    int rowsShown = -1;
    m_platform.messages().window(QString::fromUtf8(c.listName), [&](QDialog &shown) {
        textShown = list.Edit1->text();
        rowsShown = list.query()->recordCount();
        list.Edit1->selectAll();
        QTest::keyClicks(list.Edit1, c.prefix);
        QCOMPARE(list.query()->recordCount(), c.prefixRows);
        press(shown, "spdIndietro");
    });
    QTest::mouseClick(button(c), Qt::LeftButton);

    QCOMPARE(textShown, c.emptySearchBefore ? QString() : QStringLiteral("x"));
    QCOMPARE(rowsShown, all);
    QCOMPARE(list.Edit1->text().isEmpty(), c.emptySearchAfter);
    QVERIFY(list.query()->filter().isEmpty());
    QCOMPARE(list.query()->recordCount(), all);
}

void TestLancio::categoriesClearTheirFilter()
{
    QToolButton *pressed = Form1->findChild<QToolButton *>(QStringLiteral("btnCategorieFedeli"));
    QCOMPARE(pressed->text(), QStringLiteral("Categorie Fedeli"));
    Dataset *categories = form_DB->TableCategoriaFedeli;
    categories->setFilter(QStringLiteral("ID = -1"));
    QString filterShown = QStringLiteral("<not shown>");
    m_platform.messages().window(QStringLiteral("frmGrigliaCategorieFedeli"), [&](QDialog &list) {
        filterShown = categories->filter();
        categories->setFilter(QStringLiteral("ID = -1"));
        press(list, "spdIndietro");
    });
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(filterShown, QString());
    QVERIFY(categories->filter().isEmpty());
}

void TestLancio::cleroClearsItsFilter()
{
    QToolButton *pressed = Form1->findChild<QToolButton *>(QStringLiteral("btnClero"));
    QCOMPARE(pressed->text(), QStringLiteral("Clero"));
    QCOMPARE(pressed->parentWidget(), Form1->tabArchivio);
    Dataset *clergy = form_DB->TableClero;
    clergy->setFilter(QStringLiteral("Id = -1"));
    QString filterShown = QStringLiteral("<not shown>");
    bool maximised = false;
    m_platform.messages().window(QStringLiteral("frmGrigliaClero"), [&](QDialog &list) {
        filterShown = clergy->filter();
        maximised = list.windowState() & Qt::WindowMaximized;
        clergy->setFilter(QStringLiteral("Id = -1"));
        press(list, "spdIndietro");
    });
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(filterShown, QString());
    QVERIFY(maximised);
    QVERIFY(clergy->filter().isEmpty());
}

void TestLancio::parrocchiaOpensTheParishEditor()
{
    QToolButton *pressed = Form1->findChild<QToolButton *>(QStringLiteral("btnParrocchia"));
    QCOMPARE(pressed->text(), QStringLiteral("Parrocchia"));
    QCOMPARE(pressed->parentWidget(), Form1->tabArchivio);
    form_DB->Connessione.execute(QStringLiteral("update Parrocchia set RagioneSociale = 'Parrocchia di Prova'"));
    form_DB->TableParrocchia->requery();
    const QString caption = Form1->windowTitle();
    QString nameShown = QStringLiteral("<not shown>");
    m_platform.messages().window(QStringLiteral("frmModificaParrocchia"), [&](QDialog &editor) {
        auto *name = editor.findChild<QLineEdit *>(QStringLiteral("DBEdit1"));
        nameShown = name->text();
        QTest::keyClicks(name, QStringLiteral(" di San Martino"));
        press(editor, "spdIndietro");
    });
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(nameShown, QStringLiteral("Parrocchia di Prova"));
    auto stored = form_DB->Connessione.query(QStringLiteral("select RagioneSociale from Parrocchia"));
    QVERIFY(stored->next());
    QCOMPARE(stored->text(0), QStringLiteral("Parrocchia di Prova di San Martino"));
    // The new name shows at once, in the caption and in the licensee's line.
    QVERIFY(caption != Form1->windowTitle());
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Pievario - Parrocchia di Prova di San Martino"));
    QCOMPARE(Form1->Label1->text(), TForm1::designCaptionLabel1() + QStringLiteral("Parrocchia di Prova di San Martino"));
}

void TestLancio::comuniEmptiesItsSixBoxes()
{
    QToolButton *pressed = Form1->findChild<QToolButton *>(QStringLiteral("btnComuni"));
    QCOMPARE(pressed->text(), QStringLiteral("Comuni"));
    QCOMPARE(pressed->parentWidget(), Form1->tabArchivio);
    TfrmGrigliaComuni &list = openedWindow(frmGrigliaComuni);
    const QList<QLineEdit *> boxes = {list.Edit1, list.Edit2, list.Edit3, list.Edit4, list.Edit5, list.txtCap};
    // Left by the last showing: a search in every box, and a filter another window set.
    for (QLineEdit *box : boxes)
        box->setText(QStringLiteral("x"));
    list.query()->setFilter(QStringLiteral("ID = -1"));
    auto rows = form_DB->Connessione.query(QStringLiteral("select count(*) from Comuni where Soppresso is null"));
    QVERIFY(rows->next());
    const int all = int(rows->integer(0));

    QStringList textsShown;
    int rowsShown = -1;
    m_platform.messages().window(QStringLiteral("frmGrigliaComuni"), [&](QDialog &shown) {
        for (QLineEdit *box : boxes)
            textsShown.append(box->text());
        rowsShown = list.query()->recordCount();
        QTest::keyClicks(list.Edit1, QStringLiteral("Tor"));
        QTest::keyClicks(list.Edit4, QStringLiteral("TO"));
        QCOMPARE(list.query()->filter(), QStringLiteral("Comune like 'Tor*' and Provincia like 'TO*'"));
        QVERIFY(list.query()->recordCount() >= 1);
        press(shown, "spdIndietro");
    });
    QTest::mouseClick(pressed, Qt::LeftButton);

    QCOMPARE(textsShown, QStringList(6, QString()));
    QCOMPARE(rowsShown, all);
    for (QLineEdit *box : boxes)
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    QVERIFY(list.query()->filter().isEmpty());
    QCOMPARE(list.query()->recordCount(), all);
}

QTEST_MAIN(TestLancio)
#include "tst_lancio.moc"
