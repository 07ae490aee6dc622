// The filter window on the list of the faithful: the columns offered, the values
// of a column, the conditions written by the column's class, the description,
// the two messages of "Aggiungi", "Azzera", "Conferma" and the close box.

#include "CaricaCampi.h"
#include "Fixture.h"
#include "Platform.h"
#include "ReadBack.h"
#include "ReportCatalogue.h"
#include "ReportDocument.h"
#include "ReportRun.h"
#include "RequestContext.h"
#include "PageDump.h"
#include "StampaFixture.h"
#include "TestPlatform.h"
#include "TfrmFiltro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Script = std::function<void(QDialog &)>;

QString faithfulList()
{
    return ReportCatalogue::mainSql(*ReportCatalogue::entry(1), RequestContext());
}

const QString yesNoSql = QStringLiteral("SELECT Fedeli.Cognome, Fedeli.Annullato AS Cancellato FROM Fedeli ORDER BY Fedeli.Cognome");
const QString numberSql = QStringLiteral("SELECT Fedeli.Cognome, Fedeli.Categoria_id AS Gruppo FROM Fedeli ORDER BY Fedeli.Cognome");

template <typename Widget>
Widget *control(QDialog &window, const char *name)
{
    auto *found = window.findChild<Widget *>(QLatin1String(name));
    if (!found)
        qFatal("the filter window has no %s", name);
    return found;
}

QStringList entries(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts.append(combo->itemText(i));
    return texts;
}

QStringList entries(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

void press(QDialog &window, const char *button)
{
    QTest::mouseClick(control<QPushButton>(window, button), Qt::LeftButton);
}

// The names of the columns behind the entries.
QStringList columnNames(const QListWidget *list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names.append(list->item(i)->data(Qt::UserRole).toString());
    return names;
}

// The entry of the column named 'column', whatever its title.
void chooseColumn(QDialog &window, const QString &column)
{
    auto *list = control<QListWidget>(window, "lstCampiFiltro");
    const int row = columnNames(list).indexOf(column);
    QVERIFY2(row >= 0, qPrintable(column));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Chosen with the arrow key, as a user goes down the list of a box.
void chooseValue(QDialog &window, const char *box, const QString &value)
{
    auto *combo = control<QComboBox>(window, box);
    const int index = combo->findText(value, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(value + QStringLiteral(" not in ") + entries(combo).join(u'|')));
    QVERIFY(combo->currentIndex() < index);
    combo->setFocus();
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
}

void typeValue(QDialog &window, const char *box, const QString &text)
{
    QLineEdit *edit = control<QComboBox>(window, box)->lineEdit();
    edit->clear();
    QTest::keyClicks(edit, text);
}

// One condition: the column, then the lower and the upper value ("" for none), then "Aggiungi".
void addCondition(QDialog &window, const QString &column, const QString &lower, const QString &upper)
{
    chooseColumn(window, column);
    if (!lower.isEmpty())
        chooseValue(window, "cmbDA", lower);
    if (!upper.isEmpty())
        chooseValue(window, "cmbA", upper);
    press(window, "Command2");
}

} // namespace

class TestStampaFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void offersTheColumnsOfTheReport();
    void excludedColumnNames_data();
    void excludedColumnNames();
    void rangeOnTextColumnThenOr();
    void lowerValueNarrowsTheUpperList();
    void apostropheDoubled();
    void yesNoColumn_data();
    void yesNoColumn();
    void onlyUpperValues();
    void datesUpToTheFirstDayOf1900AreNotOffered();
    void dateCondition();
    void valueThatIsNotOfItsClass_data();
    void valueThatIsNotOfItsClass();
    void messagesOfAdd();
    void azzeraStartsAgain();
    void confirmedFilterNarrowsTheReport_data();
    void confirmedFilterNarrowsTheReport();
    void leavingWithoutConfirmingCancelsThePrint_data();
    void leavingWithoutConfirmingCancelsThePrint();

private:
    struct Outcome
    {
        bool confirmed = false;
        QString condition;
        QString description;
    };

    // The window shown modally on the SQL, driven by the script.
    Outcome runWindow(const QString &sql, const Script &script);
    // The surnames of the faithful the filtered SQL returns, in its order.
    QStringList surnames(const QString &sql, const QString &condition);

    TestPlatform m_platform;
    std::unique_ptr<StampaFixture> m_fixture;
    std::unique_ptr<SqliteEngine> m_readOnly;
};

void TestStampaFilter::init()
{
    m_platform.reset();
    m_fixture = std::make_unique<StampaFixture>();
    QVERIFY(m_fixture->isValid());
    m_readOnly = std::make_unique<SqliteEngine>();
    m_readOnly->open(m_fixture->archivePath(), Engine::Mode::ReadOnly);
}

void TestStampaFilter::cleanup()
{
    QCOMPARE(m_platform.messages().pending(), 0);
    m_readOnly.reset();
    m_fixture.reset();
}

TestStampaFilter::Outcome TestStampaFilter::runWindow(const QString &sql, const Script &script)
{
    TfrmFiltro window(*m_readOnly);
    window.setQueryStampa(sql);
    m_platform.messages().window(QStringLiteral("frmFiltro"), script);
    Platform::messages().execModal(window);
    return {window.FiltroConfermato(), window.CondizioneFiltro(), control<QPlainTextEdit>(window, "txtFiltro")->toPlainText()};
}

QStringList TestStampaFilter::surnames(const QString &sql, const QString &condition)
{
    auto rows = m_readOnly->query(QStringLiteral("Select * from (") + sql + QStringLiteral(")") + condition);
    QStringList found;
    while (rows->next())
        found.append(rows->text(0));
    return found;
}

void TestStampaFilter::offersTheColumnsOfTheReport()
{
    QStringList offered;
    QStringList names;
    const Outcome outcome = runWindow(faithfulList(), [&](QDialog &window) {
        QCOMPARE(window.windowTitle(), QStringLiteral("Selezione filtri"));
        QCOMPARE(control<QCheckBox>(window, "chkAnd")->text(), QStringLiteral("Tutte le condizioni insieme (e)"));
        QCOMPARE(control<QPushButton>(window, "Command1")->text(), QStringLiteral("Azzera"));
        QCOMPARE(control<QPushButton>(window, "Command2")->text(), QStringLiteral("Aggiungi"));
        QCOMPARE(control<QPushButton>(window, "Command3")->text(), QStringLiteral("Conferma"));
        offered = entries(control<QListWidget>(window, "lstCampiFiltro"));
        names = columnNames(control<QListWidget>(window, "lstCampiFiltro"));
        press(window, "Command3");
    });
    // The screens' words are shown, no internal name.
    QCOMPARE(offered, (QStringList{"Cognome", "Nome", "Sesso", "Telefono", "Cellulare", "E-mail", "Data di nascita", "Categoria",
                                   "Comune di residenza", "Provincia di residenza", "Cap", "Indirizzo"}));
    QCOMPARE(names, (QStringList{"Cognome", "Nome", "Sesso", "Telefono", "Cellulare", "Email", "DataNascita", "Categoria",
                                 "ComuneResidenza", "ProvinciaResidenza", "Cap", "Indirizzo"}));
    QVERIFY(outcome.confirmed);
    QCOMPARE(outcome.condition, QString());
}

void TestStampaFilter::excludedColumnNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("excluded");
    QTest::newRow("ID") << QStringLiteral("ID") << true;
    QTest::newRow("Id, any case") << QStringLiteral("Id") << true;
    QTest::newRow("a reference ending in _id") << QStringLiteral("Categoria_id") << true;
    QTest::newRow("a reference starting with ID_") << QStringLiteral("ID_Fedele") << true;
    QTest::newRow("Annullato") << QStringLiteral("Annullato") << true;
    QTest::newRow("HYPER_ID") << QStringLiteral("Link_HYPER_IDX") << true;
    QTest::newRow("the letters ID inside a name") << QStringLiteral("ProvinciaResidenza") << false;
    QTest::newRow("IDoneo") << QStringLiteral("Idoneo") << false;
    QTest::newRow("more than Annullato") << QStringLiteral("AnnullatoIl") << false;
}

void TestStampaFilter::excludedColumnNames()
{
    QFETCH(QString, name);
    QFETCH(bool, excluded);
    QCOMPARE(CampoEscluso(name), excluded);
}

// "Filtra con AND" unchecked: the second condition is joined with OR; the two
// bounds of one condition always with AND.
void TestStampaFilter::rangeOnTextColumnThenOr()
{
    const Outcome outcome = runWindow(faithfulList(), [](QDialog &window) {
        QVERIFY(!control<QCheckBox>(window, "chkAnd")->isChecked());
        addCondition(window, QStringLiteral("Cognome"), QStringLiteral("ROSSI"), QStringLiteral("Verdi"));
        QCOMPARE(control<QComboBox>(window, "cmbDA")->currentText(), QString());
        QCOMPARE(control<QComboBox>(window, "cmbA")->currentText(), QString());
        addCondition(window, QStringLiteral("Cognome"), QString(), QStringLiteral("BIANCHI"));
        press(window, "Command3");
    });
    QVERIFY(outcome.confirmed);
    QCOMPARE(outcome.condition, QStringLiteral(" Where [Cognome] >= 'ROSSI' AND [Cognome] <= 'Verdi' OR [Cognome] <= 'BIANCHI'"));
    QCOMPARE(outcome.description, QStringLiteral(" Da ROSSI fino a Verdi o  fino a BIANCHI"));
    QCOMPARE(surnames(faithfulList(), outcome.condition), (QStringList{"BIANCHI", "ROSSI", "Rossini", "Verdi"}));
}

void TestStampaFilter::lowerValueNarrowsTheUpperList()
{
    runWindow(faithfulList(), [](QDialog &window) {
        chooseColumn(window, QStringLiteral("Cognome"));
        const QStringList all{"BIANCHI", "D'AMICO", "rosa", "ROSSI", "Rossini", "Verdi"};
        QCOMPARE(entries(control<QComboBox>(window, "cmbDA")), all);
        QCOMPARE(entries(control<QComboBox>(window, "cmbA")), all);
        chooseValue(window, "cmbDA", QStringLiteral("ROSSI"));
        QCOMPARE(entries(control<QComboBox>(window, "cmbA")), (QStringList{"ROSSI", "Rossini", "Verdi"}));
        QCOMPARE(control<QComboBox>(window, "cmbA")->currentText(), QString());
        chooseColumn(window, QStringLiteral("Sesso"));
        QCOMPARE(entries(control<QComboBox>(window, "cmbDA")), (QStringList{"F", "M"}));
        QCOMPARE(control<QComboBox>(window, "cmbDA")->currentText(), QString());
        window.close();
    });
}

void TestStampaFilter::apostropheDoubled()
{
    const Outcome outcome = runWindow(faithfulList(), [](QDialog &window) {
        addCondition(window, QStringLiteral("Cognome"), QStringLiteral("D'AMICO"), QStringLiteral("D'AMICO"));
        press(window, "Command3");
    });
    QCOMPARE(outcome.condition, QStringLiteral(" Where [Cognome] >= 'D''AMICO' AND [Cognome] <= 'D''AMICO'"));
    QCOMPARE(outcome.description, QStringLiteral(" Da D''AMICO fino a D''AMICO"));
    QCOMPARE(surnames(faithfulList(), outcome.condition), QStringList{"D'AMICO"});
}

void TestStampaFilter::yesNoColumn_data()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("Si from") << QStringLiteral("Si") << QString() << QStringLiteral(" Where [Cancellato] = True")
                             << QStringList{"BIANCHI"};
    QTest::newRow("No up to") << QString() << QStringLiteral("No") << QStringLiteral(" Where [Cancellato] = False")
                              << QStringList{"D'AMICO", "rosa", "ROSSI", "Rossini", "Verdi"};
}

void TestStampaFilter::yesNoColumn()
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, condition);
    QFETCH(QStringList, rows);
    const Outcome outcome = runWindow(yesNoSql, [&](QDialog &window) {
        QCOMPARE(entries(control<QListWidget>(window, "lstCampiFiltro")), (QStringList{"Cognome", "Cancellato"}));
        chooseColumn(window, QStringLiteral("Cancellato"));
        QCOMPARE(entries(control<QComboBox>(window, "cmbDA")), (QStringList{"Si", "No"}));
        QCOMPARE(entries(control<QComboBox>(window, "cmbA")), (QStringList{"Si", "No"}));
        addCondition(window, QStringLiteral("Cancellato"), lower, upper);
        press(window, "Command3");
    });
    QCOMPARE(outcome.condition, condition);
    QCOMPARE(surnames(yesNoSql, outcome.condition), rows);
}

// An upper value alone: joined with " Where ", then with the AND/OR word.
void TestStampaFilter::onlyUpperValues()
{
    const Outcome outcome = runWindow(faithfulList(), [](QDialog &window) {
        addCondition(window, QStringLiteral("Cognome"), QString(), QStringLiteral("rosa"));
        QTest::keyClick(control<QCheckBox>(window, "chkAnd"), Qt::Key_Space);
        addCondition(window, QStringLiteral("Nome"), QString(), QStringLiteral("Luca"));
        press(window, "Command3");
    });
    QCOMPARE(outcome.condition, QStringLiteral(" Where [Cognome] <= 'rosa' AND [Nome] <= 'Luca'"));
    QCOMPARE(outcome.description, QStringLiteral(" fino a rosa e  fino a Luca"));
    QCOMPARE(surnames(faithfulList(), outcome.condition), (QStringList{"BIANCHI", "rosa"}));
}

void TestStampaFilter::datesUpToTheFirstDayOf1900AreNotOffered()
{
    runStatements(m_fixture->archive(), {
        QStringLiteral("insert into Fedeli (Cognome, DataNascita) values ('Antico', #12/31/1899#)"),
        QStringLiteral("insert into Fedeli (Cognome, DataNascita) values ('Vuoto', #1/1/1900#)"),
        QStringLiteral("insert into Fedeli (Cognome, DataNascita) values ('Mattino', #1/1/1900 10:00:00#)"),
        QStringLiteral("insert into Fedeli (Cognome, DataNascita) values ('Secondo', #1/2/1900#)"),
    });
    QStringList offered;
    runWindow(faithfulList(), [&](QDialog &window) {
        chooseColumn(window, QStringLiteral("DataNascita"));
        offered = entries(control<QComboBox>(window, "cmbDA"));
        window.close();
    });
    QCOMPARE(offered, (QStringList{"02/01/1900", "01/01/1950 10:30:00", "15/03/1980", "31/12/1980", "02/07/1982", "29/02/2000"}));
}

void TestStampaFilter::dateCondition()
{
    const Outcome outcome = runWindow(faithfulList(), [](QDialog &window) {
        addCondition(window, QStringLiteral("DataNascita"), QStringLiteral("15/03/1980"), QStringLiteral("31/12/1980"));
        QTest::keyClick(control<QCheckBox>(window, "chkAnd"), Qt::Key_Space);
        chooseColumn(window, QStringLiteral("DataNascita"));
        typeValue(window, "cmbDA", QStringLiteral("1/3/1980 9.05"));
        press(window, "Command2");
        press(window, "Command3");
    });
    QCOMPARE(outcome.condition, QStringLiteral(" Where [DataNascita] >= #3/15/1980 0.0.0# AND [DataNascita] <= #12/31/1980 0.0.0#"
                                               " AND [DataNascita] >= #3/1/1980 9.5.0#"));
    QCOMPARE(outcome.description, QStringLiteral(" Da 15/03/1980 fino a 31/12/1980 e  Da 1/3/1980 9.05"));
    QCOMPARE(surnames(faithfulList(), outcome.condition), (QStringList{"D'AMICO", "ROSSI"}));
}

void TestStampaFilter::valueThatIsNotOfItsClass_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("wrong");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("condition");
    QTest::newRow("date") << faithfulList() << QStringLiteral("DataNascita") << QStringLiteral("domani")
                          << QStringLiteral("«domani» non è una data valida: scrivere la data come gg/mm/aaaa.")
                          << QStringLiteral("31/12/1980") << QStringLiteral(" Where [DataNascita] >= #12/31/1980 0.0.0#");
    QTest::newRow("impossible date") << faithfulList() << QStringLiteral("DataNascita") << QStringLiteral("30/02/1980")
                                     << QStringLiteral("«30/02/1980» non è una data valida: scrivere la data come gg/mm/aaaa.")
                                     << QStringLiteral("2/7/1982") << QStringLiteral(" Where [DataNascita] >= #7/2/1982 0.0.0#");
    QTest::newRow("number") << numberSql << QStringLiteral("Gruppo") << QStringLiteral("1 OR 1=1")
                            << QStringLiteral("«1 OR 1=1» non è un numero.") << QStringLiteral("1,5")
                            << QStringLiteral(" Where [Gruppo] >= 1.5");
}

// The message, and the window stays open with the conditions as they were.
void TestStampaFilter::valueThatIsNotOfItsClass()
{
    QFETCH(QString, sql);
    QFETCH(QString, column);
    QFETCH(QString, wrong);
    QFETCH(QString, message);
    QFETCH(QString, right);
    QFETCH(QString, condition);
    QString descriptionAfterWrong = QStringLiteral("unread");
    const Outcome outcome = runWindow(sql, [&](QDialog &window) {
        chooseColumn(window, column);
        typeValue(window, "cmbDA", wrong);
        m_platform.messages().answer(message, QMessageBox::Ok);
        press(window, "Command2");
        QVERIFY(window.isVisible());
        descriptionAfterWrong = control<QPlainTextEdit>(window, "txtFiltro")->toPlainText();
        typeValue(window, "cmbDA", right);
        press(window, "Command2");
        press(window, "Command3");
    });
    QCOMPARE(descriptionAfterWrong, QString());
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first(),
             (Message{message, QStringLiteral("Messaggio di errore"), QMessageBox::Ok, QMessageBox::Critical}));
    QCOMPARE(outcome.condition, condition);
}

void TestStampaFilter::messagesOfAdd()
{
    const Message noColumn{QStringLiteral("Attenzione è necessario selezionare una voce dall'elenco prima di aggiungere... "),
                           QStringLiteral("Messaggio di errore"), QMessageBox::Ok, QMessageBox::Critical};
    const Message noValue{QStringLiteral("Attenzione è necessario selezionare una voce prima di aggiungerla... "),
                          QStringLiteral("Messaggio di errore"), QMessageBox::Ok, QMessageBox::NoIcon};
    const Outcome outcome = runWindow(faithfulList(), [&](QDialog &window) {
        m_platform.messages().answer(QMessageBox::Ok);
        press(window, "Command2");
        chooseColumn(window, QStringLiteral("Nome"));
        m_platform.messages().answer(QMessageBox::Ok);
        press(window, "Command2");
        press(window, "Command3");
    });
    QCOMPARE(m_platform.messages().log(), (QList<Message>{noColumn, noValue}));
    QVERIFY(outcome.confirmed);
    QCOMPARE(outcome.condition, QString());
    QCOMPARE(outcome.description, QString());
}

void TestStampaFilter::azzeraStartsAgain()
{
    const Outcome outcome = runWindow(faithfulList(), [](QDialog &window) {
        addCondition(window, QStringLiteral("Cognome"), QStringLiteral("ROSSI"), QString());
        press(window, "Command1");
        QCOMPARE(control<QPlainTextEdit>(window, "txtFiltro")->toPlainText(), QString());
        addCondition(window, QStringLiteral("Nome"), QString(), QStringLiteral("Erica"));
        press(window, "Command3");
    });
    QCOMPARE(outcome.condition, QStringLiteral(" Where [Nome] <= 'Erica'"));
    QCOMPARE(outcome.description, QStringLiteral(" fino a Erica"));
}

void TestStampaFilter::confirmedFilterNarrowsTheReport_data()
{
    QTest::addColumn<bool>("rossiToVerdi");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QString>("total");
    QTest::newRow("nothing added: the whole list") << false << QString() << QStringLiteral("Totale fedeli: 6");
    QTest::newRow("ROSSI to Verdi") << true << QStringLiteral(" Where [Cognome] >= 'ROSSI' AND [Cognome] <= 'Verdi'")
                                    << QStringLiteral("Totale fedeli: 3");
}

void TestStampaFilter::confirmedFilterNarrowsTheReport()
{
    QFETCH(bool, rossiToVerdi);
    QFETCH(QString, condition);
    QFETCH(QString, total);
    m_fixture->writeCatalogueRequest(1, 0, {{QStringLiteral("Setup"), false}});
    m_platform.messages().window(QStringLiteral("frmFiltro"), [&](QDialog &window) {
        if (rossiToVerdi)
            addCondition(window, QStringLiteral("Cognome"), QStringLiteral("ROSSI"), QStringLiteral("Verdi"));
        press(window, "Command3");
    });
    ReportRun run;
    QCOMPARE(run.start(), ReportRun::Outcome::Preview);
    QVERIFY(run.filtroConfermato());
    QCOMPARE(run.condizioneFiltro(), condition);
    QCOMPARE(run.mainSql(), QStringLiteral("Select * from (") + faithfulList() + u')' + condition);
    const QString dump = PageDump::dump(*run.document());
    QCOMPARE(ReadBack::dumpLines(dump, QStringLiteral("text"), QStringLiteral("totale")), QStringList{total});
}

void TestStampaFilter::leavingWithoutConfirmingCancelsThePrint_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("the close box") << true;
    QTest::newRow("Esc") << false;
}

void TestStampaFilter::leavingWithoutConfirmingCancelsThePrint()
{
    QFETCH(bool, closeBox);
    m_fixture->writeCatalogueRequest(1, 0, {{QStringLiteral("Setup"), false}});
    m_platform.messages().window(QStringLiteral("frmFiltro"), [&](QDialog &window) {
        addCondition(window, QStringLiteral("Cognome"), QStringLiteral("ROSSI"), QString());
        if (closeBox)
            window.close();
        else
            QTest::keyClick(&window, Qt::Key_Escape);
    });
    ReportRun run;
    QCOMPARE(run.start(), ReportRun::Outcome::Ended);
    QVERIFY(!run.filtroConfermato());
    QVERIFY(!run.document());
    QVERIFY(m_platform.messages().log().isEmpty());
}

QTEST_MAIN(TestStampaFilter)
#include "tst_stampa_filter.moc"
