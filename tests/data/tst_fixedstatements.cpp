// Every fixed SQL text of the programs runs through the dialect on the delivered
// archive; the ones with a known answer on a small fixture give it.

#include "SqlError.h"
#include "SqliteEngine.h"
#include "StatementFile.h"
#include "TestArchive.h"

#include <QtTest>

namespace {

// The fixture: two spouses and a third person, a category with a colour, a
// priest with calendar entries.
const char *const fixture[] = {
    "insert into FedeliCategoria (ID, Descrizione, ColoreCategoria) values (4, 'Catechisti', 255)",
    "insert into FedeliCategoria (ID, Descrizione, ColoreCategoria) values (2, 'Coro', 65280)",
    "insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, DataNascita, LuogoNascita_id, Categoria_id, "
    "ColoreCategoria, Annullato) values (1, 'ROSSI', 'MARIO', 'ROSSI MARIO', 'M', #3/15/1980#, "
    "(select ID from Comuni where Comune = 'Roma'), 4, 1, false)",
    "insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, DataNascita, Categoria_id, Annullato) "
    "values (2, 'BIANCHI', 'ANNA', 'BIANCHI ANNA', 'F', #7/2/1982#, 2, false)",
    "insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, Annullato) values (3, 'ÈRCOLI', 'LUCA', 'ÈRCOLI LUCA', 'M', true)",
    "insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data, Matr_Parrocchia) values (1, 1, 2, #6/1/2005#, 'San Marco')",
    "insert into Clero (Id, Nominativo, Vescovo) values (3, 'Don Pietro Neri', false)",
    "insert into Calendario (Data, DataAvviso, Clero, Clero_Id, Note, Conclusa) values (#12/24/2024#, #12/20/2024#, 'Don Pietro', 3, 'Novena', false)",
    "insert into Calendario (Data, DataAvviso, Clero, Clero_Id, Note, Conclusa) values (#12/31/2024#, #12/26/2024#, 'Don Pietro', 3, 'Te Deum', false)",
    "insert into Calendario (Data, DataAvviso, Clero, Clero_Id, Note, Conclusa) values (#12/1/2024#, #11/30/2024#, 'Altro', 9, 'Fatto', true)",
};

} // namespace

// Qt Test calls init() before every test function and every data row, so each check starts on a
// fresh archive holding just the fixture. The statement texts are loaded once and shared. The
// named tests look a statement up, run it and compare whole result lists, so an extra, missing or
// reordered row fails as well as a wrong value.
class TestFixedStatements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void runs_data();
    void runs();
    void marriageReportsPrintEachSpouse();
    void faithfulListJoinsOuter();
    void categoryColourFollowsTheCategory();
    void clergyRenameReachesTheCalendar();
    void remindersDueByTheDay();

private:
    QStringList rows(const QString &name, const QStringList &columns);
    QStringList select(const QString &sql);

    // Declared before m_engine, so it is destroyed after it: the engine goes first and the archive
    // it has open outlives it.
    std::unique_ptr<TestArchive> m_archive;
    SqliteEngine m_engine;
    QVector<NamedStatement> m_statements = programStatements();
};

void TestFixedStatements::init()
{
    // The assignment below destroys the previous test's archive, so the engine has to let go of it
    // first.
    m_engine.close();
    m_archive = std::make_unique<TestArchive>();
    QVERIFY(m_archive->isValid());
    m_engine.open(m_archive->path(), Engine::Mode::ReadWrite);
    // Array order matters: categories precede the persons who refer to them, and the persons
    // precede their marriage. The texts are decoded as UTF-8 for the È in ÈRCOLI.
    for (const char *sql : fixture)
        m_engine.execute(QString::fromUtf8(sql));
}

// The named statement's rows, the given columns of each joined by '|'.
QStringList TestFixedStatements::rows(const QString &name, const QStringList &columns)
{
    // An empty text counts as an unknown name. The check uses qFatal, which ends the whole
    // program, because QVERIFY contains a plain return and cannot be used in a function that
    // returns a value.
    const QString sql = statementNamed(m_statements, name);
    if (sql.isEmpty())
        qFatal("no statement named %s", qPrintable(name));
    auto cursor = m_engine.query(sql);
    QVector<int> indexes;
    for (const QString &c : columns) {
        int found = -1;
        // The scan does not stop at a match, so if two columns share a name the last one wins.
        for (int i = 0; i < cursor->columnCount(); ++i)
            if (cursor->column(i).name.compare(c, Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0)
            qFatal("%s has no column %s", qPrintable(name), qPrintable(c));
        indexes.append(found);
    }
    QStringList out;
    while (cursor->next()) {
        QStringList values;
        // Values come out in the order the caller asked for, not the order of the statement's own
        // column list.
        for (int i : indexes)
            values.append(cursor->text(i));
        out.append(values.join(u'|'));
    }
    return out;
}

// Reads the first column of each row and marks null as "<null>", so a cleared value cannot be
// mistaken for an empty text.
QStringList TestFixedStatements::select(const QString &sql)
{
    QStringList out;
    auto cursor = m_engine.query(sql);
    while (cursor->next())
        out.append(cursor->kind(0) == ValueKind::Null ? QStringLiteral("<null>") : cursor->text(0));
    return out;
}

void TestFixedStatements::runs_data()
{
    QTest::addColumn<QString>("sql");
    // Without this floor a truncated statement file would just produce fewer data rows, and the
    // test would still pass.
    QVERIFY2(m_statements.size() > 100, "the statement files are missing or truncated");
    // The statement's name becomes the row tag, so a failure report names the statement.
    for (const NamedStatement &s : m_statements)
        QTest::newRow(qPrintable(s.name)) << s.sql;
}

void TestFixedStatements::runs()
{
    QFETCH(QString, sql);
    try {
        auto cursor = m_engine.query(sql);
        // The rows are read to the end because SQLite computes them step by step, and an error may
        // surface after the query has started.
        while (cursor->next()) {
        }
    } catch (const SqlError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

// The fixture's single marriage has ROSSI as Coniuge1 and BIANCHI as Coniuge2. One report must
// print it from his side and the other from hers, each as exactly one row.
void TestFixedStatements::marriageReportsPrintEachSpouse()
{
    const QStringList columns = {QStringLiteral("Cognome"), QStringLiteral("ConiugeCognome"), QStringLiteral("Matr_Parrocchia")};
    QCOMPARE(rows(QStringLiteral("report-07-main"), columns), QStringList{QStringLiteral("ROSSI|BIANCHI|San Marco")});
    QCOMPARE(rows(QStringLiteral("report-39-main"), columns), QStringList{QStringLiteral("BIANCHI|ROSSI|San Marco")});
}

void TestFixedStatements::faithfulListJoinsOuter()
{
    const QStringList columns = {QStringLiteral("Cognome"), QStringLiteral("Comune"), QStringLiteral("Categoria"), QStringLiteral("Annullato")};
    // BIANCHI has no birthplace and ÈRCOLI has neither birthplace nor category, so inner joins
    // would drop them; here the gaps are empty fields, as in "ÈRCOLI|||-1". True reads as -1. È
    // has to sort between B and R, whereas plain byte order would put it after ROSSI.
    const QStringList expected = {QStringLiteral("BIANCHI||Coro|0"), QStringLiteral("ÈRCOLI|||-1"), QStringLiteral("ROSSI|Roma|Catechisti|0")};
    QCOMPARE(rows(QStringLiteral("standing-cerca-fedeli"), columns), expected);
    QCOMPARE(rows(QStringLiteral("standing-coniugi"), {QStringLiteral("Cognome")}),
             (QStringList{QStringLiteral("BIANCHI"), QStringLiteral("ÈRCOLI"), QStringLiteral("ROSSI")}));
}

// ROSSI starts with colour 1, which differs from the 255 of category 4, so the copy is visible: 1
// becomes 255, then null after the clearing statement. BIANCHI stays null although category 2 has
// colour 65280.
void TestFixedStatements::categoryColourFollowsTheCategory()
{
    m_engine.execute(statementNamed(m_statements, QStringLiteral("faithful-categories-save-copy-colour")));
    QCOMPARE(select(QStringLiteral("select ColoreCategoria from Fedeli order by Id")),
             (QStringList{QStringLiteral("255"), QStringLiteral("<null>"), QStringLiteral("<null>")}));
    m_engine.execute(statementNamed(m_statements, QStringLiteral("faithful-categories-delete-clear-colour")));
    QCOMPARE(select(QStringLiteral("select ColoreCategoria from Fedeli where Id = 1")), QStringList{QStringLiteral("<null>")});
}

// Both entries with Clero_Id 3 change from 'Don Pietro' to the name in Clero. 'Altro' points to id
// 9, which has no row there, and must keep its text instead of turning null.
void TestFixedStatements::clergyRenameReachesTheCalendar()
{
    m_engine.execute(statementNamed(m_statements, QStringLiteral("clergy-save-rename-calendar")));
    QCOMPARE(select(QStringLiteral("select Clero from Calendario order by Data")),
             (QStringList{QStringLiteral("Altro"), QStringLiteral("Don Pietro Neri"), QStringLiteral("Don Pietro Neri")}));
}

void TestFixedStatements::remindersDueByTheDay()
{
    // Novena, with notice on 20 December, is the one row expected; Te Deum, with notice on 26
    // December, and the concluded Fatto stay out. rows() passes no parameters, so the day comes
    // from the statement itself.
    QCOMPARE(rows(QStringLiteral("startup-deadline-reminders"), {QStringLiteral("Note"), QStringLiteral("Data")}),
             QStringList{QStringLiteral("Novena|2024-12-24 00:00:00")});
}

QTEST_GUILESS_MAIN(TestFixedStatements)
#include "tst_fixedstatements.moc"
