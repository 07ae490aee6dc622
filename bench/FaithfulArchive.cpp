/*
 * Builds the large archive that the benchmarks run on: a ready-made one is copied into the
 * caller's temporary folder, made writable, and filled with categories and persons through one
 * engine. The varying values come from a generator with a fixed seed or from the row's index. The
 * folder must outlive every use of the returned path, since QTemporaryDir deletes its contents
 * when destroyed.
 */
#include "FaithfulArchive.h"

#include "SqliteEngine.h"
#include "Timing.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const char *const surnames[] = {"ROSSI", "RUSSO", "FERRARI", "ESPOSITO", "BIANCHI", "ROMANO", "COLOMBO", "RICCI", "MARINO",
                                "GRECO", "BRUNO", "GALLO", "CONTI", "DE LUCA", "MANCINI", "COSTA", "GIORDANO", "RIZZO",
                                "LOMBARDI", "MORETTI", "ROSSINI", "D'AMICO", "NICOLÒ", "ÈRCOLI", "BARBIERI", "FONTANA"};
const char *const names[] = {"Mario", "Giuseppe", "Anna", "Maria", "Luca", "Francesca", "Paolo", "Giulia", "Marco",
                             "Chiara", "Andrea", "Sara", "Nicolò", "Èrica", "Giovanni", "Elena", "Pietro", "Laura"};

void generate(SqliteEngine &engine, int persons)
{
    // Each draw depends on those before it, so adding, removing or moving a call changes the
    // persons that follow.
    QRandomGenerator random(20261218);
    // One transaction holds all rows; otherwise SQLite would commit each insert by itself, which
    // is far slower.
    engine.execute(QStringLiteral("BEGIN"));
    // Persons draw Categoria_id from 1 to 8, which fits these eight rows as long as the archive
    // numbers them from 1.
    for (int c = 1; c <= 8; ++c)
        engine.execute(QStringLiteral("insert into FedeliCategoria (Descrizione, ColoreCategoria) values (?, ?)"),
                       {QStringLiteral("Categoria %1").arg(c), c * 1000});
    for (int i = 0; i < persons; ++i) {
        // About one surname in four gets a number from 0 to 499, as in "ROSSI 37", so there are
        // far more distinct surnames than the 26 listed.
        const QString surname = QString::fromUtf8(surnames[random.bounded(int(std::size(surnames)))]) +
                                (random.bounded(4) == 0 ? QStringLiteral(" %1").arg(random.bounded(500)) : QString());
        const QString name = QString::fromUtf8(names[random.bounded(int(std::size(names)))]);
        const QDate born = QDate(1920, 1, 1).addDays(random.bounded(36500));
        // Volume and number together differ for each person: i = 2345 gives volume 3, number 345,
        // page 245.
        engine.execute(QStringLiteral("insert into Fedeli (Cognome, Nome, NominativoVisualizzato, Sesso, DataNascita, LuogoNascita_id, "
                                      "ComuneResidenza_id, Categoria_id, Indirizzo, Cap, Telefono, CodFiscale, Annullato, DataInserimento, "
                                      "Batt_DataBattesimo, Batt_Parrocchia, Batt_Vol, Batt_Num, Batt_Pag) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       QVariantList{} << surname << name << QString(surname + u' ' + name)
                                      << (random.bounded(2) ? QStringLiteral("M") : QStringLiteral("F")) << born
                                      << 1 + random.bounded(9) << 1 + random.bounded(9) << 1 + random.bounded(8)
                                      << QStringLiteral("Via Roma %1").arg(random.bounded(200))
                                      << QStringLiteral("00%1").arg(100 + random.bounded(99))
                                      << QStringLiteral("06 %1").arg(random.bounded(9000000))
                                      << QVariant() << (random.bounded(50) == 0)
                                      << QDateTime(QDate(2020, 1, 1), QTime(10, 0)) << born.addDays(30) << QStringLiteral("San Marco")
                                      << QString::number(1 + i / 1000) << QString::number(i % 1000) << QString::number(i % 300));
    }
    engine.execute(QStringLiteral("COMMIT"));
}

} // namespace

QString makeFaithfulArchive(const QTemporaryDir &dir, int persons)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("archivio.mdb"));
    // QFile::copy does not overwrite, so each archive needs a folder of its own.
    QFile::copy(QStringLiteral(PIEVARIO_PROGRAM_DIR "/archivio-vuoto.mdb"), path);
    // The copy takes over the source's permissions, and a read-only source would prevent the
    // inserts.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    SqliteEngine engine;
    engine.open(path, Engine::Mode::ReadWrite);
    // The archive is filled here, inside the argument of printf.
    std::printf("generating %d persons... %.0f ms\n", persons, timed([&] { generate(engine, persons); }));
    return path;
}
