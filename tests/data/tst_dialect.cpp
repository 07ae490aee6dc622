// The translation of the archive's SQL dialect into SQLite's, text to text.

#include "JetDialect.h"
#include "SqlError.h"
#include "SqlTokenizer.h"

#include <QtTest>

// Feeds SQL text to JetDialect and checks the text that comes back, with no database opened. A
// slot whose name ends in _data fills a table, and Qt Test hands its rows one at a time to the
// slot of the same name, which reads them by column name and type. Statements for SQLite go
// through toSqlite, those for PostgreSQL through toPostgres, and table definitions through
// schemaToPostgres. Translations are compared after folding blanks on both sides, so letter case
// and token order count but spacing does not. The remaining slots check what is gathered beside
// the translation: column spellings and the names a definition introduces.
class TestDialect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void translates_data();
    void translates();
    void rejects_data();
    void rejects();
    void translatesForServer_data();
    void translatesForServer();
    void serverSpellings();
    void namesDefined();
    void schemaForServer_data();
    void schemaForServer();
};

// The expected texts keep the letter case of the input wherever a word is copied. That is why a
// row may mix the dialect's lower-case select with the upper-case SELECT * FROM that the
// translation adds itself.
void TestDialect::translates_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("sqlite");

    QTest::newRow("identity") << "SELECT @@IDENTITY as ID;" << "SELECT last_insert_rowid() as ID;";
    QTest::newRow("top") << "select Top 1 * from Fedeli" << "select * from Fedeli LIMIT 1";
    // SQLite takes LIMIT only after ORDER BY, so the number has to travel past the sort to the end
    // of the select.
    QTest::newRow("top before order by")
        << "SELECT top 1 * from Clero order by Nominativo" << "SELECT * from Clero order by Nominativo LIMIT 1";
    // The limit goes in front of the closing semicolon; after it, the LIMIT would start a
    // statement of its own.
    QTest::newRow("top with trailing blank and semicolon")
        << "select top 5 * from TempAvvisi ;" << "select * from TempAvvisi  LIMIT 5;";
    QTest::newRow("top distinct") << "select distinct top 2 Cap from Comuni" << "select distinct Cap from Comuni LIMIT 2";
    // Each TOP stays with its own select: the 3 lands before the closing parenthesis, the 1 at the
    // end of the outer statement.
    QTest::newRow("top in a sub-query and outside")
        << "SELECT TOP 1 * FROM (select top 3 Id from Fedeli order by Id) where Id > 1"
        << "SELECT * FROM (select Id from Fedeli order by Id LIMIT 3) where Id > 1 LIMIT 1";
    // In SQLite a LIMIT closes the whole union and cannot stand inside one branch. Wrapping the
    // branch in a sub-select keeps the 2 on the first select alone.
    QTest::newRow("top in the first select of a union")
        << "select top 2 Nominativo from Clero union select Descrizione from Diocesi"
        << "SELECT * FROM (select Nominativo from Clero LIMIT 2) union select Descrizione from Diocesi";
    // The order by 1 sorts the result of the union, so it stays outside the parentheses while
    // LIMIT 1 goes inside.
    QTest::newRow("top in the last select of a union, the order stays the union's")
        << "select a from t union all select top 1 b from u order by 1"
        << "select a from t union all SELECT * FROM (select b from u LIMIT 1) order by 1";
    // Here the order by comes before except and so belongs to the first select. It must go inside
    // with the limit, because it decides which three rows are taken.
    QTest::newRow("top with its own order before except")
        << "select top 3 a from t order by a except select a from u"
        << "SELECT * FROM (select a from t order by a LIMIT 3) except select a from u";
    QTest::newRow("top in both selects, inside a sub-query")
        << "select * from (select top 1 a from t union select top 1 b from u) where a > 0"
        << "select * from (SELECT * FROM (select a from t LIMIT 1) union SELECT * FROM (select b from u LIMIT 1)) where a > 0";
    // SQLite's DELETE has no column list, so the star is dropped, with or without a table name
    // before it.
    QTest::newRow("delete star") << "delete * from TempAvvisi where NomeComputer ='PC'"
                                 << "delete from TempAvvisi where NomeComputer ='PC'";
    QTest::newRow("delete table star") << "DELETE Fedeli.* FROM Fedeli WHERE Id = 3" << "DELETE FROM Fedeli WHERE Id = 3";
    // Dates are read month first: 12/25/2024 is 25 December. A missing time is written as
    // midnight, which gives the literals one width and lets them compare as text in date order.
    QTest::newRow("date") << "select * from Calendario where Data <=#12/25/2024#"
                          << "select * from Calendario where Data <='2024-12-25 00:00:00'";
    // Dots are accepted between hours, minutes and seconds. Month 1 and day 2 are padded to two
    // digits, giving 1950-01-02.
    QTest::newRow("date and time, dots") << "x >= #1/2/1950 23.59.59#" << "x >= '1950-01-02 23:59:59'";
    QTest::newRow("date and time, colons") << "x = #2/29/2024 7:05:00#" << "x = '2024-02-29 07:05:00'";
    // True is -1 in this dialect, while SQLite's own TRUE is 1. Passing the word through would
    // therefore compare with another number.
    QTest::newRow("true and false") << "where Attivo=true and Conclusa = FALSE" << "where Attivo=-1 and Conclusa = 0";
    // The word is the first and the last token here, so the translation must cope with no
    // neighbour on either side.
    QTest::newRow("true as the whole text") << "true" << "-1";
    // After a dot the word is a column name and must not become -1.
    QTest::newRow("qualified names stay") << "select t.true from t" << "select t.true from t";
    QTest::newRow("brackets") << "SET x = [FedeliCategoria].[ColoreCategoria]" << "SET x = \"FedeliCategoria\".\"ColoreCategoria\"";
    // The dialect allows text in double quotes, but SQLite reads those as a name first. The text
    // gets single quotes, and the doubled quote inside shrinks to one.
    QTest::newRow("double-quoted text") << "where Nome = \"Anna \"\"la\"\" Rossi\"" << "where Nome = 'Anna \"la\" Rossi'";
    // The literal holds words and signs that are rewritten elsewhere in this table. Nothing
    // between the apostrophes may change, or stored texts would no longer match.
    QTest::newRow("literal contents untouched")
        << "select 'true #1/1/2000# [x] @@IDENTITY top 1 delete * from' from t"
        << "select 'true #1/1/2000# [x] @@IDENTITY top 1 delete * from' from t";
    QTest::newRow("apostrophes stay doubled") << "where Cognome = 'D''AMICO'" << "where Cognome = 'D''AMICO'";
    QTest::newRow("like with percent") << "where Note like 'l''oratorio%'" << "where Note like 'l''oratorio%'";
    // The joined table moves to FROM and the ON condition joins the WHERE. Each condition gets its
    // own parentheses, so that an OR inside one cannot take in the other. The column being set
    // loses its table name, which SQLite does not accept there.
    QTest::newRow("update join, first table")
        << "UPDATE Fedeli INNER JOIN FedeliCategoria ON Fedeli.Categoria_id=FedeliCategoria.ID SET Fedeli.ColoreCategoria = "
           "[FedeliCategoria].[ColoreCategoria] WHERE Fedeli.Categoria_id = 4"
        << "UPDATE Fedeli SET ColoreCategoria = \"FedeliCategoria\".\"ColoreCategoria\" FROM FedeliCategoria WHERE "
           "( Fedeli.Categoria_id=FedeliCategoria.ID ) AND ( Fedeli.Categoria_id = 4)";
    // Clero is both a column of Calendario and the joined table: the bare name left of the equals
    // sign is the column, the one after FROM the table. The qualifier calendario must also match
    // Calendario despite its case.
    QTest::newRow("update join, table named like a column")
        << "UPDATE Calendario INNER JOIN Clero ON calendario.Clero_Id = Clero.Id SET calendario.Clero = [Clero].[Nominativo] where Clero.Id=3"
        << "UPDATE Calendario SET Clero = \"Clero\".\"Nominativo\" FROM Clero WHERE ( calendario.Clero_Id = Clero.Id ) AND ( Clero.Id=3)";
    // The assignments decide which table is updated. Both set columns of C, so FedeliCategoria
    // becomes the target and Fedeli goes to FROM, each keeping its alias. Without a WHERE, the ON
    // condition stands alone.
    QTest::newRow("update join, second table, aliases, no where")
        << "update Fedeli AS F inner join FedeliCategoria C on F.Categoria_id = C.ID set C.Descrizione = F.Nome, C.ColoreCategoria = 1"
        << "update FedeliCategoria AS C SET Descrizione = F.Nome, ColoreCategoria = 1 FROM Fedeli AS F WHERE ( F.Categoria_id = C.ID )";
    QTest::newRow("plain update untouched") << "update opzioni set TabIniziale = 2 where Id = 1"
                                            << "update opzioni set TabIniziale = 2 where Id = 1";
}

void TestDialect::translates()
{
    QFETCH(QString, dialect);
    QFETCH(QString, sqlite);
    // Blanks between tokens carry no meaning; compare with runs of blanks folded.
    QCOMPARE(JetDialect::toSqlite(dialect).simplified(), sqlite.simplified());
}

// The second column is a piece of the message that must appear. A wrong date is quoted back whole,
// while an unterminated token is reported by its position counted from 1: in "select [Nome" the
// bracket is character 8.
void TestDialect::rejects_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("messagePart");

    // Month 31 does not exist, and the literal is refused instead of being read again with the day
    // first.
    QTest::newRow("day 31 of month 12 written day first") << "where Data = #31/12/2024#" << "#31/12/2024#";
    QTest::newRow("30 February") << "where Data = #2/30/2024#" << "#2/30/2024#";
    // The counterpart of the 2/29/2024 row among the translations: 2023 is no leap year.
    QTest::newRow("29 February of a common year") << "where Data = #2/29/2023#" << "#2/29/2023#";
    QTest::newRow("hour 25") << "where Data = #1/1/2024 25:00:00#" << "#1/1/2024 25:00:00#";
    QTest::newRow("two-digit year") << "where Data = #1/1/24#" << "#1/1/24#";
    QTest::newRow("not a date") << "where Data = #oggi#" << "#oggi#";
    QTest::newRow("unterminated date") << "where Data = #1/1/2024" << "posizione 14";
    QTest::newRow("unterminated text") << "where Nome = 'Anna" << "posizione 14";
    QTest::newRow("unterminated name") << "select [Nome from Fedeli" << "posizione 8";
    QTest::newRow("top without a number") << "select top x * from Fedeli" << "TOP";
    // A LIMIT counts rows and cannot express a share of them, so PERCENT is refused and not
    // silently dropped.
    QTest::newRow("top percent") << "select top 10 percent * from Fedeli" << "PERCENT";
    // An UPDATE in SQLite changes one table, so assignments to both A and B have no single target.
    QTest::newRow("update join setting both tables")
        << "UPDATE A INNER JOIN B ON A.x = B.x SET A.y = 1, B.y = 2" << "una tabella sola";
    QTest::newRow("update join without on") << "UPDATE A INNER JOIN B SET A.y = 1" << "ON";
    // The text ends right after ON, so the search for SET runs to the end of the tokens and must
    // stop there with a message.
    QTest::newRow("update join without set") << "UPDATE Calendario INNER JOIN Clero ON " << "manca SET";
    QTest::newRow("update join, assignment without =") << "UPDATE A INNER JOIN B ON A.x = B.x SET A.y" << "'='";
    // A left join also updates the rows of A that have no partner in B. The FROM and WHERE form
    // would lose them, so only an inner join is translated.
    QTest::newRow("update left join") << "UPDATE A LEFT JOIN B ON A.x = B.x SET A.y = 1" << "INNER JOIN";
}

void TestDialect::rejects()
{
    QFETCH(QString, dialect);
    QFETCH(QString, messagePart);
    try {
        const QString translated = JetDialect::toSqlite(dialect);
        // Reached only when the translation returned without throwing; the text it gave is printed
        // to show what was let through.
        QFAIL(qPrintable(QStringLiteral("accepted, gave: ") + translated));
    } catch (const SqlError &e) {
        QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
    }
}

void TestDialect::translatesForServer_data()
{
    QTest::addColumn<QString>("dialect");
    QTest::addColumn<QString>("server");

    // The counter is handed in by the caller: 42 comes from translatesForServer and is written
    // into the text as a number. The closing semicolon is dropped here, while toSqlite keeps it.
    QTest::newRow("identity is the connection's last counter") << "SELECT @@IDENTITY as ID;"
                                                               << "SELECT 42 as ID";
    // PostgreSQL folds unquoted names to lower case but takes quoted ones literally. Bracketed
    // names are therefore lowered before quoting, so that they meet the same tables as unquoted
    // ones.
    QTest::newRow("bracketed names in lower case") << "SET x = [FedeliCategoria].[ColoreCategoria]"
                                                   << "SET x = \"fedelicategoria\".\"colorecategoria\"";
    QTest::newRow("top, dates, true") << "select top 2 * from Calendario where Data <=#12/25/2024# and Conclusa=true"
                                      << "select * from Calendario where Data <='2024-12-25 00:00:00' and Conclusa=-1 LIMIT 2";
    // ILIKE ignores case, and the cast to text lets columns of other types be matched. PostgreSQL
    // treats a backslash in a pattern as an escape by default; ESCAPE '' turns that off.
    QTest::newRow("like: case ignored, no escape")
        << "where Fedeli.Note like 'l''oratorio%'"
        << "where (Fedeli.Note)::text ILIKE 'l''oratorio%' COLLATE italiano_like ESCAPE ''";
    // A statement that names its own escape character keeps it, and no second ESCAPE clause is
    // added. The question mark becomes the numbered parameter $1.
    QTest::newRow("not like, its own escape kept") << "where Cognome not like ? escape '!'"
                                                   << "where (Cognome)::text not ILIKE $1 COLLATE italiano_like escape '!'";
    // SQLite's IS compares two values and lets null equal null. PostgreSQL has IS only before
    // words such as NULL, so a comparison with a parameter turns into IS NOT DISTINCT FROM, and IS
    // NOT into IS DISTINCT FROM.
    QTest::newRow("is compares values, is null stays")
        << "where a IS ? and b is not ? and c is null and d is not null"
        << "where a IS NOT DISTINCT FROM $1 and b IS DISTINCT FROM $2 and c is null and d is not null";
    // COLLATE BINARY becomes the collation "C". Both sides are cast to text, since a collation
    // applies to text only. Parameters are numbered through the whole statement, so the one in the
    // last condition is $3.
    QTest::newRow("byte for byte, whatever the type")
        << "UPDATE [Fedeli] SET [Note] = ? WHERE [Id] = ? AND [Note] IS ? COLLATE BINARY"
        << "UPDATE \"fedeli\" SET \"note\" = $1 WHERE \"id\" = $2 AND (\"note\")::text IS NOT DISTINCT FROM ($3)::text COLLATE "
           "\"C\"";
    // PostgreSQL servers may refuse a sub-query in FROM that has no alias, so a numbered one is
    // supplied.
    QTest::newRow("a sub-query gets a name") << "Select * from (SELECT a FROM t) where a > 1"
                                             << "Select * from (SELECT a FROM t) AS pievario_sottoquery_1 where a > 1";
    // A second alias after x would be a syntax error, so a written name has to be recognised.
    QTest::newRow("a named sub-query keeps its name") << "select * from (select a from t) x"
                                                      << "select * from (select a from t) x";
    QTest::newRow("update over a join") << "UPDATE Calendario INNER JOIN Clero ON calendario.Clero_Id = Clero.Id SET "
                                           "calendario.Clero = [Clero].[Nominativo] where Clero.Id=3"
                                        << "UPDATE Calendario SET Clero = \"clero\".\"nominativo\" FROM Clero WHERE ( "
                                           "calendario.Clero_Id = Clero.Id ) AND ( Clero.Id=3)";
    // SQLite sorts nulls below every value and PostgreSQL above. Spelling out NULLS FIRST for
    // rising and NULLS LAST for falling columns gives the same order on both.
    QTest::newRow("nulls where the file puts them: first going up, last going down")
        << "select a from t order by a, b desc, [c] asc LIMIT 3"
        << "select a from t order by a NULLS FIRST, b desc NULLS LAST, \"c\" asc NULLS FIRST LIMIT 3";
    // The comma inside coalesce(a, 1) does not end a sort term, so the addition comes after its
    // closing parenthesis. The outer order already says nulls last and is left as written.
    QTest::newRow("nulls of an inner order, a function's arguments kept whole")
        << "select * from (select a from t order by coalesce(a, 1), b) x order by a nulls last"
        << "select * from (select a from t order by coalesce(a, 1) NULLS FIRST, b NULLS FIRST) x order by a nulls last";
    QTest::newRow("literal contents untouched") << "select 'a like b is ? [x]' from t"
                                                << "select 'a like b is ? [x]' from t";
    // YESNO becomes smallint and not boolean, because true is written as -1.
    QTest::newRow("an update script's types")
        << "ALTER TABLE Fedeli ADD COLUMN Soprannome TEXT(50), Defunto YESNO, Ricordo MEMO, Foto LONGBINARY"
        << "ALTER TABLE Fedeli ADD COLUMN Soprannome varchar(50), Defunto smallint, Ricordo text, Foto bytea";
}

void TestDialect::translatesForServer()
{
    QFETCH(QString, dialect);
    QFETCH(QString, server);
    QCOMPARE(JetDialect::toPostgres(dialect, 42).sql.simplified(), server.simplified());
}

// PostgreSQL returns unquoted column names in lower case. The aliases lead from that form back to
// the spelling in the statement.
void TestDialect::serverSpellings()
{
    // The outer list writes EMail and the sub-query Email, so the text can show which of the two
    // spellings wins.
    const JetDialect::ServerText text = JetDialect::toPostgres(
        QStringLiteral(
            "select Fedeli.EMail, Comuni.Comune AS ComuneNascita from (select Fedeli.Email, Id from Fedeli) f where id = 1"),
        0);
    QCOMPARE(text.aliases.value(QStringLiteral("comunenascita")), QStringLiteral("ComuneNascita"));
    // A sub-query's columns are named as written there; the outer list and the
    // conditions name none.
    QCOMPARE(text.aliases.value(QStringLiteral("email")), QStringLiteral("Email"));
    // The condition at the end writes id in lower case; it must not replace the Id of the
    // sub-query's column list.
    QCOMPARE(text.aliases.value(QStringLiteral("id")), QStringLiteral("Id"));
    // Two statements in one text are refused with an SqlError.
    QVERIFY_THROWS_EXCEPTION(SqlError, JetDialect::toPostgres(QStringLiteral("select 1; select 2"), 0));
}

void TestDialect::namesDefined()
{
    // A name without a column stands for the table itself and shows up as "Registri." with nothing
    // after the dot.
    const auto names = [](const QString &sql) {
        QStringList out;
        for (const JetDialect::DefinedName &n : JetDialect::namesDefined(sql))
            out.append(n.table + u'.' + n.column);
        return out;
    };
    // PRIMARY KEY and CONSTRAINT open table constraints, not columns, so they add no names. The
    // brackets go, but the blank inside Nome Lungo stays.
    QCOMPARE(names(QStringLiteral("CREATE TABLE IF NOT EXISTS Registri (Id COUNTER, [Nome Lungo] TEXT(5), Dal DATETIME, "
                                  "PRIMARY KEY (Id), CONSTRAINT c UNIQUE (Dal))")),
             (QStringList{QStringLiteral("Registri."), QStringLiteral("Registri.Id"), QStringLiteral("Registri.Nome Lungo"),
                          QStringLiteral("Registri.Dal")}));
    // The word COLUMN is optional after add, and the table alone is not listed because this
    // statement does not create it.
    QCOMPARE(names(QStringLiteral("alter table Comuni add SoppressoDal DATETIME")),
             QStringList{QStringLiteral("Comuni.SoppressoDal")});
    // An index introduces neither a table nor a column, so its own name i is not reported.
    QCOMPARE(names(QStringLiteral("CREATE INDEX i ON Comuni (Comune)")), QStringList());
}

void TestDialect::schemaForServer_data()
{
    QTest::addColumn<QString>("sqlite");
    QTest::addColumn<QString>("server");
    // The counter column may still be given explicit numbers, because BY DEFAULT, unlike ALWAYS,
    // accepts them. INTEGER widens to bigint, since SQLite's integers reach 64 bits, and
    // timestamp(0) keeps whole seconds.
    QTest::newRow("table")
        << "CREATE TABLE Clero (Id INTEGER PRIMARY KEY AUTOINCREMENT, Nominativo VARCHAR(255) COLLATE ITALIANO, "
           "Vescovo BOOLEAN NOT NULL DEFAULT 0, Data DATETIME, Logo BLOB, Colore INTEGER)"
        << "CREATE TABLE Clero (Id bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY , Nominativo VARCHAR(255) "
           "COLLATE ITALIANO, Vescovo smallint NOT NULL DEFAULT 0, Data timestamp(0), Logo bytea, Colore bigint)";
    // A column called Data and the word DESC must pass unchanged: only column types are replaced,
    // and an index has none.
    QTest::newRow("index") << "CREATE INDEX Calendario_DataClero ON Calendario (Data DESC, Clero)"
                           << "CREATE INDEX Calendario_DataClero ON Calendario (Data DESC, Clero)";
    QTest::newRow("a date as its storage text") << "ALTER TABLE Comuni ADD Dal DATETIME DEFAULT #1/2/2000#"
                                                << "ALTER TABLE Comuni ADD Dal timestamp(0) DEFAULT '2000-01-02 00:00:00'";
    // The blank in the name makes the quotes necessary, and the name is lowered as in the
    // statements that will look for it.
    QTest::newRow("added column") << "ALTER TABLE Comuni ADD COLUMN [Soppresso il] DATETIME"
                                  << "ALTER TABLE Comuni ADD COLUMN \"soppresso il\" timestamp(0)";
}

void TestDialect::schemaForServer()
{
    QFETCH(QString, sqlite);
    QFETCH(QString, server);
    QCOMPARE(JetDialect::schemaToPostgres(sqlite).simplified(), server.simplified());
}

QTEST_GUILESS_MAIN(TestDialect)
#include "tst_dialect.moc"
