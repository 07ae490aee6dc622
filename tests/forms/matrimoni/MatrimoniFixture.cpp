/*
 * Prepares an archive with four persons, one marriage and two clergy members, makes the windows on
 * it and runs the marriage editor as a modal dialog under a test's script. The constructor fills
 * the tables, rereads the datasets, installs the print dispatcher and creates the windows, in that
 * order. openNew() and openExisting() load the person, place the marriages dataset on a record,
 * set the editor's state and put back the side lock after the modal run. The datasets and
 * frmModificaMatrimonio are shared by all openings.
 */
#include "MatrimoniFixture.h"

#include "CategorieFedeli.h"
#include "Clero.h"
#include "Clock.h"
#include "Comuni.h"
#include "Dataset.h"
#include "Fedeli.h"
#include "Matrimoni.h"
#include "Messages.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "RecordHelpers.h"
#include "ScriptedMessages.h"
#include "SimpleTableWindows.h"
#include "Tform_DB.h"
#include "TfrmModificaMatrimonio.h"
#include "WindowEntry.h"

#include <QDateTime>
#include <QFile>

namespace {

// The constructor and the destructor both take their list from here, so the windows destroyed are
// those that were created.
WindowEntries windows(Tform_DB *const &db)
{
    WindowEntries all = simpleTableWindowEntries(db);
    // The elements of an initializer list are const, so each list is copied into 'more', whose
    // entries can then be moved.
    for (WindowEntries more :
         {CategorieFedeli::windowEntries(db), Comuni::windowEntries(db), Clero::windowEntries(db), Matrimoni::windowEntries(db)})
        for (WindowEntry &entry : more)
            all.push_back(std::move(entry));
    return all;
}

} // namespace

// m_valid becomes true only at the end. An early return leaves it false, and the destructor then
// touches no window.
MatrimoniFixture::MatrimoniFixture() : m_archive(std::make_unique<FormsArchive>())
{
    if (!m_archive->isValid())
        return;
    // The tables are emptied first, which frees the keys 1 to 4 that the header's constants name.
    // Rosati has a birth date, but her stored display name lacks it: a test sees it appear when
    // her record is saved again.
    for (const char *sql : {
             "delete from Fedeli",
             "delete from FedeliMatrimoni",
             "delete from Clero",
             "delete from Personalizzazioni",
             "update Parrocchia set RagioneSociale = 'Parrocchia di San Martino'",
             "insert into Fedeli (Id, Cognome, Nome, Sesso, NominativoVisualizzato, LuogoNascita_id, DataNascita) values "
             "(1, 'D''Amico', 'Luca', 'M', 'D''Amico Luca - 03/05/1980', 268, '1980-05-03 00:00:00'), "
             "(2, 'Rosati', 'Carla', 'F', 'Rosati Carla', 268, '1982-11-21 00:00:00'), "
             "(3, 'Rossi', 'Maria', 'F', 'Rossi Maria', NULL, NULL), "
             "(4, 'Verdi', 'Paolo', 'M', 'Verdi Paolo', NULL, NULL)",
             "insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data, Matr_Parrocchia) values "
             "(1, 1, 2, '2010-06-12 00:00:00', 'San Martino')",
             "insert into Clero (Id, Nominativo, Qualifica, Vescovo) values (1, 'don Bosco', 'Parroco', 0), "
             "(2, 'don Milani', 'Vicario', 0)",
         })
        m_archive->execute(QString::fromUtf8(sql));
    // The statements went straight to the archive, so these datasets must read their rows again to
    // show them.
    Tform_DB &module = m_archive->db();
    for (Dataset *query :
         {module.TableCercaFedeli, module.TableConiugi, module.TableParrocchia, module.TablePersonalizzazioni, module.TableClero})
        query->requery();
    // The dispatcher looks for the report program before the launcher is asked.
    QFile program(Platform::programFolder() + QStringLiteral("Stampa"));
    // Opening for writing is enough to create the file, which stays empty.
    if (!program.open(QIODevice::WriteOnly))
        return;
    installaStampa(module);
    m_module = &module;
    createWindows(windows(m_module));
    m_valid = true;
}

MatrimoniFixture::~MatrimoniFixture()
{
    // The archive is a member and is released after this body, so the windows go while their
    // datasets still exist.
    if (m_valid)
        destroyWindows(windows(m_module));
}

QString MatrimoniFixture::marriage(const char *column, qint64 id) const
{
    // The text is put into the query as it stands, so an expression such as "count(*)" works as
    // well as a column name.
    return value(QStringLiteral("select %1 from FedeliMatrimoni where Id = %2").arg(QLatin1String(column)).arg(id));
}

void MatrimoniFixture::loadPerson(qint64 person)
{
    Fedeli::caricaPerModifica(db(), person);
}

qint64 MatrimoniFixture::openNew(ScriptedMessages &messages, qint64 person, std::function<void(QDialog &)> script)
{
    loadPerson(person);
    Dataset *marriages = db().TableFedeliMatrimoni;
    // A filter left by an earlier opening could hide the record.
    marriages->setFilter(QString());
    marriages->append();
    marriages->fieldByName(QStringLiteral("Matr_Data"))->setValue(QDateTime(Platform::clock().today(), QTime(0, 0)));
    marriages->fieldByName(QStringLiteral("Coniuge1_id"))->setValue(person);
    InserisciRecord(marriages, QStringLiteral("Id"));
    // The key is read only after the record has been stored.
    const qint64 id = marriages->fieldByName(QStringLiteral("Id"))->asInteger();
    frmModificaMatrimonio->setChanged(true);
    frmModificaMatrimonio->lockSpouse(1);
    frmModificaMatrimonio->showFirstPage();
    frmModificaMatrimonio->setCancelVisible(true);
    // The script must be waiting before execModal(), which returns only when the editor has
    // closed.
    messages.window(QStringLiteral("frmModificaMatrimonio"), std::move(script));
    Platform::messages().execModal(*frmModificaMatrimonio);
    // The editor is one window used again and again, so the state set for a new marriage must not
    // reach the next opening.
    frmModificaMatrimonio->setCancelVisible(false);
    frmModificaMatrimonio->unlockSpouses();
    return id;
}

void MatrimoniFixture::openExisting(ScriptedMessages &messages, qint64 person, qint64 id, std::function<void(QDialog &)> script)
{
    loadPerson(person);
    frmModificaMatrimonio->setChanged(false);
    Dataset *marriages = db().TableFedeliMatrimoni;
    marriages->setFilter(QString());
    marriages->locate(QStringLiteral("Id"), id);
    // Side 1 if the person is the first spouse, else side 2. In marriage 1, person 1 gives 1 and
    // person 2 gives 2. An empty first spouse also gives 2.
    frmModificaMatrimonio->lockSpouse(marriages->fieldByName(QStringLiteral("Coniuge1_id"))->asInteger() == person ? 1 : 2);
    frmModificaMatrimonio->showFirstPage();
    messages.window(QStringLiteral("frmModificaMatrimonio"), std::move(script));
    Platform::messages().execModal(*frmModificaMatrimonio);
    frmModificaMatrimonio->unlockSpouses();
}
