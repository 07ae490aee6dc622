/*
 * Gives tests an archive with eight known persons and runs the notice windows on it under a chosen
 * computer name. The constructor fills the archive through a short-lived Tform_DB; start() then
 * makes the one a test works with, prepares that computer's rows, publishes it as form_DB and
 * creates the windows, and stop() takes this down again. The query helpers go through the current
 * Tform_DB, so outside the constructor they need a start() first.
 */
#include "NoticeOffice.h"

#include "Avvisi.h"
#include "PrintDispatcher.h"
#include "PrintFixture.h"
#include "RecordHelpers.h"
#include "TextHelpers.h"
#include "Tform_DB.h"

NoticeOffice::NoticeOffice()
{
    if (!m_archive.isValid())
        return;
    m_db = std::make_unique<Tform_DB>(QStringLiteral("PC-PROVA"));
    m_db->Connessione.open(m_archive.path(), Engine::Mode::ReadWrite);
    addFaithful();
    // Released once the persons are in, so that start() opens the archive anew under the computer
    // name the test chooses.
    m_db.reset();
    m_valid = true;
}

NoticeOffice::~NoticeOffice()
{
    stop();
}

void NoticeOffice::addFaithful()
{
    const QString bergamo = QString::number(comune(QStringLiteral("Bergamo")));
    const QString seriate = QString::number(comune(QStringLiteral("Seriate")));
    const QString milano = QString::number(comune(QStringLiteral("Milano")));
    const QString omobono = QString::number(comune(QStringLiteral("Sant'Omobono Terme")));
    execute(QStringLiteral("insert into FedeliCategoria (ID, Descrizione) values (1, 'Coro'), (2, 'Catechisti')"));
    execute(QStringLiteral("delete from Professioni"));
    execute(QStringLiteral("insert into Professioni (Id, Descrizione) values (1, 'Insegnante'), (2, 'Impiegato')"));
    // The persons are chosen for their edges: 501 and 505 share a birth date and 505 is cancelled,
    // 503 is born a day earlier, 504 and 506 lie on either side of a new year, 507 has no name,
    // 508 no sex or residence. D'Angelo and 'Coro*' bring an apostrophe and an asterisk into the
    // searched texts.
    execute(
        QStringLiteral(
            "insert into Fedeli (Id, Cognome, Nome, NominativoVisualizzato, Sesso, ComuneResidenza_id, StatoCivile_id, "
            "Categoria_id, Professione_id, DataNascita, Note, Annullato, Indirizzo, CodFiscale) values "
            "(501, 'Rossi', 'Maria', 'Rossi Maria', 'F', %1, 2, 1, 1, '1960-03-05 00:00:00', 'Coro parrocchiale, soprano', 0, "
            "'Via Roma 1', 'RSSMRA60C45A794X'), "
            "(502, 'Rossi', 'Mario', 'Rossi Mario', 'M', %1, 1, 1, 2, '1958-07-10 00:00:00', 'Coro parrocchiale', 0, "
            "'Via Roma 1', 'RSSMRA58L10A794Y'), "
            "(503, 'Bianchi', 'Anna', 'Bianchi Anna', 'F', %2, 3, 2, 1, '1960-03-04 00:00:00', 'Catechista dell''oratorio', 0, "
            "'Via Dante 3', null), "
            "(504, 'Verdi', 'Lucia', 'Verdi Lucia', 'F', %3, 4, null, null, '1975-12-31 08:00:00', null, 0, null, null), "
            "(505, 'D''Angelo', 'Rosa', 'D''Angelo Rosa', 'F', %1, 2, 1, 1, '1960-03-05 00:00:00', 'Coro parrocchiale', -1, "
            "null, null), "
            "(506, 'Neri', 'Paolo', 'Neri Paolo', 'M', %4, 3, 2, 2, '1976-01-01 00:00:00', 'Coro* e lettore', 0, null, null), "
            "(507, null, null, null, 'F', %1, null, null, null, null, null, 0, null, null), "
            "(508, 'Galli', 'Pietro', 'Galli Pietro', null, null, null, null, null, null, null, 0, null, null)")
            .arg(bergamo, seriate, milano, omobono));
}

Tform_DB &NoticeOffice::start(const QString &computer)
{
    // A second start() ends the first run but keeps the archive, so what was saved there can be
    // read under another computer name.
    stop();
    m_db = std::make_unique<Tform_DB>(computer);
    m_db->Connessione.open(m_archive.path(), Engine::Mode::ReadWrite);
    prepareComputerRows();
    // Skips the queries already open, such as those prepareComputerRows() has just set and opened.
    for (Dataset *query : m_db->standingQueries())
        if (!query->active())
            query->open();
    form_DB = m_db.get();
    installaStampa(*m_db);
    PrintFixture::createReportProgram();
    m_module = m_db.get();
    m_windows = Avvisi::windowEntries(m_module);
    createWindows(m_windows);
    return *m_db;
}

// As the start-up does: this computer's notice rows of the last run removed,
// the two notice queries on this computer's rows, and its text row made.
void NoticeOffice::prepareComputerRows()
{
    const QString own = RaddoppiaApici(NomeComputerLocale);
    execute(QStringLiteral("delete * from TempAvvisi where NomeComputer ='") + own + u'\'');
    execute(QStringLiteral("delete * from TempAvvisiFedeli where NomeComputer ='") + own + u'\'');
    m_db->TableTempAvvisiFedeli->setSql(QStringLiteral("select * from TempAvvisiFedeli where NomeComputer ='") + own + u'\'');
    m_db->TableTempAvvisiFedeli->open();
    Dataset *text = m_db->TableTempAvvisi;
    text->setSql(QStringLiteral("select top 1 * from TempAvvisi where NomeComputer ='") + own + u'\'');
    text->open();
    // Posting puts the row into the table, and the edit after it leaves the dataset in editing
    // state on that row.
    text->append();
    text->fieldByName(QStringLiteral("NomeComputer"))->setAsString(NomeComputerLocale);
    text->post();
    text->edit();
}

void NoticeOffice::stop()
{
    if (!m_db)
        return;
    // The windows go before the database object they were created with, and form_DB is cleared
    // while its pointer can still be compared.
    destroyWindows(m_windows);
    m_windows.clear();
    if (form_DB == m_db.get())
        form_DB = nullptr;
    m_db.reset();
}

void NoticeOffice::execute(const QString &sql) const
{
    m_db->Connessione.execute(sql);
}

QString NoticeOffice::value(const QString &sql) const
{
    auto rows = m_db->Connessione.query(sql);
    // A text no row is expected to hold, so that a missing row is not taken for an empty value.
    return rows->next() ? rows->text(0) : QStringLiteral("<none>");
}

QStringList NoticeOffice::column(const QString &sql) const
{
    QStringList values;
    auto rows = m_db->Connessione.query(sql);
    while (rows->next())
        values.append(rows->text(0));
    return values;
}

qint64 NoticeOffice::comune(const QString &name) const
{
    // The doubled apostrophe lets Sant'Omobono Terme be found; an unknown name gives -1.
    auto rows = m_db->Connessione.query(QStringLiteral("select ID from Comuni where Comune = '") + RaddoppiaApici(name) + u'\'');
    return rows->next() ? rows->integer(0) : -1;
}
