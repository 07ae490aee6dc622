/*
 * Prepares the archive state the print tests start from and reads back what a print leaves there.
 * The constructor opens a copy of the archive for writing, inserts the parish and notice rows,
 * opens the standing queries, installs the dispatcher and points two tables at one record each.
 * Tests then move those tables or change an option, print, and look at TempStampa through
 * requestRows() and requestCount(). Everything runs on the one connection of the data module, so a
 * test sees its own writes without reopening anything.
 */
#include "PrintFixture.h"

#include "Dataset.h"
#include "Fixture.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "Tform_DB.h"

#include <QFile>

namespace {

// Municipalities and dioceses are the delivered ones, the municipalities found
// by name; dioceses 1 Roma, 3 Torino.
QString place(const char *name)
{
    // A subquery instead of a number, so a row carries whatever ID the archive gives that town.
    // The name goes in as it stands: pass one without an apostrophe.
    return QStringLiteral("(select ID from Comuni where Comune = '%1')").arg(QLatin1String(name));
}

// Faithful come before the marriages that name them, and the Ids match the constants of
// PrintFixture. Dates between # signs are month first: #3/15/1980# is 15 March 1980. GIULIA NERI
// has no birthplace, residence or baptism, and marriage 8 no place or diocese, so reports also
// meet null keys.
const QStringList parish = {
    QStringLiteral("update Parrocchia set RagioneSociale = 'Parrocchia di San Marco', Comune_Id = %1, Diocesi_Id = 1, "
                   "Indirizzo = 'Piazza San Marco 1', Cap = '00186'")
        .arg(place("Roma")),
    QStringLiteral(
        "insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, DataNascita, LuogoNascita_id, "
        "ComuneResidenza_id, Batt_Luogo_id, Batt_Diocesi_Id, Batt_DataBattesimo, Cresima_Luogo_id, Cresima_Diocesi_id, "
        "StatoCivile_id, Professione_id, Annullato) values (42, 'ROSSI', 'MARIO', 'ROSSI MARIO', 'M', #3/15/1980#, %1, %2, %3, "
        "3, "
        "#5/1/1980#, %1, 1, 1, 2, false)")
        .arg(place("Roma"), place("Milano"), place("Torino")),
    QStringLiteral(
        "insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, DataNascita, LuogoNascita_id, "
        "ComuneResidenza_id, Batt_Luogo_id, Annullato) values (43, 'BIANCHI', 'ANNA', 'BIANCHI ANNA', 'F', #7/2/1982#, %1, %2, "
        "%3, false)")
        .arg(place("Firenze"), place("Roma"), place("Venezia")),
    QStringLiteral("insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, DataNascita, LuogoNascita_id, "
                   "ComuneResidenza_id, Maternita, Paternita, Annullato) values (44, 'VERDI', 'LUCA', 'VERDI LUCA', 'M', "
                   "#1/9/2007#, %1, %1, "
                   "'Maria', 'Paolo', false)")
        .arg(place("Napoli")),
    QStringLiteral(
        "insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, Annullato) values (45, 'NERI', 'GIULIA', "
        "'NERI GIULIA', 'F', false)"),
    QStringLiteral("insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data, Matr_Luogo_id, Matr_Parrocchia, "
                   "Matr_Diocesi_id, Matr_Vol, Matr_Num) values (7, 42, 43, #6/1/2005#, %1, 'San Marco', 1, 'III', '12')")
        .arg(place("Roma")),
    QStringLiteral("insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data, Matr_Parrocchia) values (8, 44, 45, "
                   "#9/10/2025#, 'San Luca')"),
};

// A computer name as an SQL text literal.
QString quoted(const QString &name)
{
    // Doubles each apostrophe inside the name: L'UFFICIO becomes 'L''UFFICIO'. The replacement
    // works on a copy, since replace() changes the string it is called on.
    return u'\'' + QString(name).replace(u'\'', QStringLiteral("''")) + u'\'';
}

QStringList noticeRows(const QString &computer)
{
    const QString own = quoted(computer);
    const QString other = quoted(QLatin1String(PrintFixture::otherComputer));
    // One notice and two faithful for this computer, one of each for the other. A notice report
    // that forgot to filter by computer would show the extra text or person.
    return {
        QStringLiteral("insert into TempAvvisi (NomeComputer, Testo) values (%1, 'Festa patronale')").arg(own),
        QStringLiteral("insert into TempAvvisi (NomeComputer, Testo) values (%1, 'Riunione dei catechisti')").arg(other),
        QStringLiteral("insert into TempAvvisiFedeli (NomeComputer, Fedele_ID) values (%1, 43)").arg(own),
        QStringLiteral("insert into TempAvvisiFedeli (NomeComputer, Fedele_ID) values (%1, 42)").arg(own),
        QStringLiteral("insert into TempAvvisiFedeli (NomeComputer, Fedele_ID) values (%1, 44)").arg(other),
    };
}

} // namespace

PrintFixture::PrintFixture()
{
    // Without an archive m_db stays null, so a test must check isValid() before it calls db() or
    // any method that uses the connection.
    if (!m_archive.isValid())
        return;
    m_db = std::make_unique<Tform_DB>(Platform::computerName());
    // form_DB only borrows the module; m_db owns it.
    form_DB = m_db.get();
    m_db->Connessione.open(m_archive.path(), Engine::Mode::ReadWrite);
    // The rows go in before the standing queries open, so the first read already finds them.
    runStatements(m_db->Connessione, parish);
    runStatements(m_db->Connessione, noticeRows(NomeComputerLocale));
    for (Dataset *q : m_db->standingQueries())
        q->open();
    installaStampa(*m_db);
    showFaithful(person);
    showMarriage(marriage);
    m_valid = true;
}

// Defined here because unique_ptr needs the complete Tform_DB to delete it, and the header only
// declares the class. Members go in reverse order, so the data module is destroyed before the
// archive copy it has open.
PrintFixture::~PrintFixture() = default;

void PrintFixture::showFaithful(qint64 id)
{
    m_db->TableFedeli->setSql(QStringLiteral("select * from Fedeli where Id = %1").arg(id));
    m_db->TableFedeli->open();
}

void PrintFixture::showMarriage(qint64 id)
{
    m_db->TableFedeliMatrimoni->setSql(QStringLiteral("select * from FedeliMatrimoni where Id = %1").arg(id));
    m_db->TableFedeliMatrimoni->open();
}

// The column name becomes part of the SQL text, since a name cannot be bound as a parameter.
// TableOpzioni is already open, hence the requery after the update.
void PrintFixture::setOption(const QString &column, bool on)
{
    m_db->Connessione.execute(QStringLiteral("update opzioni set %1 = %2").arg(column, on ? QStringLiteral("true") : QStringLiteral("false")));
    m_db->TableOpzioni->requery();
}

QList<QVariantMap> PrintFixture::requestRows(const QString &computer)
{
    QList<QVariantMap> found;
    auto cursor = m_db->Connessione.query(QStringLiteral("select * from TempStampa where NomeComputer = ? order by Id"), {computer});
    while (cursor->next()) {
        // Keys of a QVariantMap are case-sensitive: look a column up exactly as the table spells
        // it, such as NomeReport.
        QVariantMap row;
        for (int i = 0; i < cursor->columnCount(); ++i)
            row.insert(cursor->column(i).name, cursor->value(i));
        found.append(row);
    }
    return found;
}

int PrintFixture::requestCount()
{
    auto cursor = m_db->Connessione.query(QStringLiteral("select count(*) from TempStampa"));
    // -1 tells a query that gave no row from a table that is really empty.
    return cursor->next() ? int(cursor->integer(0)) : -1;
}

QStringList PrintFixture::rows(const QString &sql, const QStringList &columns)
{
    auto cursor = m_db->Connessione.query(sql);
    QList<int> indexes;
    // Indexes follow the order of the requested columns, not that of the statement. Asking for
    // Nome, Cognome gives "MARIO|ROSSI" even when the statement selects Cognome first.
    for (const QString &c : columns)
        for (int i = 0; i < cursor->columnCount(); ++i)
            if (cursor->column(i).name.compare(c, Qt::CaseInsensitive) == 0)
                indexes.append(i);
    // A column that is missing, or that the statement returns twice, makes the counts differ and
    // ends the test run.
    if (indexes.size() != columns.size())
        qFatal("the statement does not return every column of %s", qPrintable(columns.join(u',')));
    QStringList out;
    while (cursor->next()) {
        QStringList values;
        for (int i : indexes)
            values.append(cursor->text(i));
        out.append(values.join(u'|'));
    }
    return out;
}

void PrintFixture::createReportProgram()
{
    QFile program(Platform::programFolder() + QStringLiteral("Stampa"));
    if (!program.open(QIODevice::WriteOnly) || program.write("#!/bin/sh\n") < 0)
        qFatal("cannot write the report program in %s", qPrintable(Platform::programFolder()));
    // Closed before the permissions change, so the content is written out by then. The new flag is
    // added to the existing ones, which keeps the file readable.
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
}
