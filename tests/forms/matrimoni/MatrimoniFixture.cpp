#include "MatrimoniFixture.h"

#include "CategorieFedeli.h"
#include "Clero.h"
#include "Comuni.h"
#include "Dataset.h"
#include "Matrimoni.h"
#include "SimpleTableWindows.h"
#include "Tform_DB.h"
#include "WindowEntry.h"

namespace {

WindowEntries windows(Tform_DB *const &db)
{
    WindowEntries all = simpleTableWindowEntries(db);
    for (WindowEntries more : {CategorieFedeli::windowEntries(db), Comuni::windowEntries(db), Clero::windowEntries(db),
                               Matrimoni::windowEntries(db)})
        for (WindowEntry &entry : more)
            all.push_back(std::move(entry));
    return all;
}

} // namespace

MatrimoniFixture::MatrimoniFixture() : m_archive(std::make_unique<FormsArchive>())
{
    if (!m_archive->isValid())
        return;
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
    Tform_DB &module = m_archive->db();
    for (Dataset *query : {module.TableCercaFedeli, module.TableConiugi, module.TableParrocchia, module.TablePersonalizzazioni,
                           module.TableClero})
        query->requery();
    m_module = &module;
    createWindows(windows(m_module));
    m_valid = true;
}

MatrimoniFixture::~MatrimoniFixture()
{
    if (m_valid)
        destroyWindows(windows(m_module));
}

QString MatrimoniFixture::marriage(const char *column, qint64 id) const
{
    return value(QStringLiteral("select %1 from FedeliMatrimoni where Id = %2").arg(QLatin1String(column)).arg(id));
}
