/*
 * Sets up an archive with known persons, categories and marriages, and the windows that work on
 * it, for tests of the faithful. The constructor replaces the rows by direct SQL, re-reads the
 * affected queries, writes an idle report program, installs the print dispatcher and then creates
 * the windows. The destructor destroys the windows while the archive is still alive, since members
 * are freed after its body has run. If the archive is not valid the constructor stops early, and
 * the destructor then has no windows to destroy.
 */
#include "FedeliFixture.h"

#include "CategorieFedeli.h"
#include "Clero.h"
#include "Comuni.h"
#include "Dataset.h"
#include "Fedeli.h"
#include "Matrimoni.h"
#include "Platform.h"
#include "PrintDispatcher.h"
#include "SimpleTableWindows.h"
#include "Tform_DB.h"
#include "WindowEntry.h"

#include <QFile>

namespace {

// The pointer is passed on by reference, so callers should give one that outlives the windows, as
// the fixture does with its member m_module.
WindowEntries windows(Tform_DB *const &db)
{
    WindowEntries all = simpleTableWindowEntries(db);
    // The elements of a braced list are const, so each one is copied into "more"; its entries can
    // then be moved out.
    for (WindowEntries more : {CategorieFedeli::windowEntries(db), Clero::windowEntries(db), Comuni::windowEntries(db),
                               Fedeli::windowEntries(db), Matrimoni::windowEntries(db)})
        for (WindowEntry &entry : more)
            all.push_back(std::move(entry));
    return all;
}

// A report program that starts and does nothing.
void createReportProgram()
{
    QFile program(Platform::programFolder() + QStringLiteral("Stampa"));
    if (!program.open(QIODevice::WriteOnly) || program.write("#!/bin/sh\n") < 0)
        qFatal("cannot write the report program in %s", qPrintable(Platform::programFolder()));
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
}

} // namespace

FedeliFixture::FedeliFixture() : m_archive(std::make_unique<FormsArchive>())
{
    if (!m_archive->isValid())
        return;
    for (const char *sql : {
             "delete from Fedeli",
             "delete from FedeliMatrimoni",
             "delete from FedeliCategoria",
             "delete from Personalizzazioni",
             "update Parrocchia set RagioneSociale = 'Parrocchia di San Martino'",
             "insert into FedeliCategoria (Id, Descrizione, ColoreCategoria) values (1, 'Catechisti', 255), (2, 'Coro', 32768)",
             "insert into Fedeli (Id, Cognome, Nome, Sesso, NominativoVisualizzato, Categoria_id, ColoreCategoria, NumeroColore, "
             "EMail, Telefono, Cellulare, LuogoNascita_id, DataNascita, Annullato) values "
             "(1, 'Bianchi', 'Anna', 'F', 'Bianchi Anna', 1, 255, 16777215, 'anna@example.it', '', '', NULL, NULL, -1), "
             "(2, 'D''Amico', 'Luca', 'M', 'D''Amico Luca', NULL, NULL, 0, '', '011 55', '', 268, '1980-05-03 00:00:00', 0), "
             "(3, 'Rosati', 'Carla', 'F', 'Rosati Carla', 2, 32768, 16776960, 'carla@example.it', '', '333 1', 268, NULL, 0), "
             "(4, 'Rossi', 'Maria', 'F', 'Rossi Maria - 01/02/1950', 1, 255, 16777215, 'maria@example.it', '011 12', '', 268, "
             "'1950-02-01 00:00:00', 0), "
             "(5, 'Verdi', 'Paolo', 'M', 'Verdi Paolo', 2, 32768, 0, '', '', '', NULL, NULL, 0)",
             "insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id, Matr_Data) values "
             "(1, 2, 3, '2010-06-12'), (2, 5, 4, '1975-09-20')",
         })
        m_archive->execute(QString::fromUtf8(sql));
    Tform_DB &module = m_archive->db();
    // These queries are read again because the statements above changed their tables behind their
    // backs.
    for (Dataset *query : {module.TableCercaFedeli, module.TableCategoriaFedeli, module.TableConiugi, module.TableParrocchia,
                           module.TablePersonalizzazioni})
        query->requery();
    createReportProgram();
    installaStampa(module);
    // Set before the windows are made, because their entries receive a reference to this member.
    m_module = &module;
    createWindows(windows(m_module));
    m_valid = true;
}

FedeliFixture::~FedeliFixture()
{
    if (m_valid)
        destroyWindows(windows(m_module));
}

// Reads the surnames by position, through rowAt, so the result follows the filter and sort in
// force. The current record is not moved, and tests can therefore call this between steps that
// depend on it.
QStringList FedeliFixture::listed() const
{
    QStringList names;
    Dataset *list = db().TableCercaFedeli;
    const int surname = list->fieldByName(QStringLiteral("Cognome"))->index();
    for (int position = 0; position < list->recordCount(); ++position)
        names.append(list->textAt(list->rowAt(position), surname));
    return names;
}
