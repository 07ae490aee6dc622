/*
 * Fills an archive with a small, known set of people for the tests to search, sort and print, by
 * running literal statements in order on whatever engine it is given.
 */
#include "Fixture.h"

#include "Engine.h"

void runStatements(Engine &engine, const QStringList &statements)
{
    // An exception from one statement ends the loop, and those before it have already been run.
    for (const QString &sql : statements)
        engine.execute(sql);
}

void insertSixFaithful(Engine &engine)
{
    // Categories come first because the faithful refer to them. Dates are month first: #7/2/1982#
    // is 2 July. Row 3 is the annulled one and has a time in its birth date; row 4 has no birth
    // date or category and an empty note, where rows 2, 5 and 6 give none; row 6 is born on a leap
    // day.
    runStatements(engine, {
        QStringLiteral("insert into FedeliCategoria (ID, Descrizione, ColoreCategoria) values (1, 'Coro', 255)"),
        QStringLiteral("insert into FedeliCategoria (ID, Descrizione, ColoreCategoria) values (2, 'Catechisti', 65280)"),
        QStringLiteral("insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, DataNascita, Annullato, Categoria_id, Note, LuogoNascita_id) "
                       "values (1, 'ROSSI', 'Mario', 'ROSSI Mario', 'M', #3/15/1980#, false, 1, 'coro', 5)"),
        QStringLiteral("insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, DataNascita, Annullato, Categoria_id) "
                       "values (2, 'Rossini', 'Anna', 'Rossini Anna', 'F', #7/2/1982#, false, 2)"),
        QStringLiteral("insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, DataNascita, Annullato, Categoria_id, Note) "
                       "values (3, 'BIANCHI', 'Èrica', 'BIANCHI Èrica', 'F', #1/1/1950 10:30:00#, true, 1, 'l''oratorio')"),
        QStringLiteral("insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, Annullato, Note) "
                       "values (4, 'Verdi', 'Luca', 'Verdi Luca', 'M', false, '')"),
        QStringLiteral("insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, DataNascita, Annullato, Categoria_id) "
                       "values (5, 'D''AMICO', 'Maria', 'D''AMICO Maria', 'F', #12/31/1980#, false, 2)"),
        QStringLiteral("insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, DataNascita, Annullato, Categoria_id) "
                       "values (6, 'rosa', 'Erica', 'rosa Erica', 'F', #2/29/2000#, false, 1)"),
    });
}
