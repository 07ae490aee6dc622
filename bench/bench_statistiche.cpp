// The yearly numbers on a large archive: 100,000 persons (or as many as asked)
// born over 80 years with their baptisms, first communions, confirmations,
// deaths and marriages, and the counts of one year and of ten years, with the
// indexes of the acts' dates and without them.
//   build/bench/bench_statistiche [persons]

#include "SqliteEngine.h"
#include "Statistiche.h"
#include "Timing.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int firstYear = 1945, lastYear = 2024;

QVariant day(const QDate &d)
{
    return d.isValid() && d.year() <= lastYear ? QVariant(d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")) : QVariant();
}

QVariant reg(QRandomGenerator &random)
{
    // Nine acts in ten written in this parish's register.
    return random.bounded(10) == 0 ? QVariant() : QVariant(QString::number(random.bounded(1, 500)));
}

void fill(SqliteEngine &engine, int persons)
{
    QRandomGenerator random(30);
    Transaction all(engine);
    const QDate start(firstYear, 1, 1);
    const int days = int(start.daysTo(QDate(lastYear, 12, 31)));
    for (int i = 0; i < persons; ++i) {
        const QDate born = start.addDays(random.bounded(days));
        const QDate baptised = born.addDays(random.bounded(10) < 8 ? random.bounded(365) : random.bounded(365 * 12));
        const QDate communion = born.addYears(8 + random.bounded(3)).addDays(random.bounded(200));
        const QDate confirmed = born.addYears(12 + random.bounded(5)).addDays(random.bounded(200));
        const QDate died = random.bounded(4) == 0 ? born.addYears(random.bounded(1, 80)).addDays(random.bounded(365)) : QDate();
        engine.execute(QStringLiteral("insert into Fedeli (Cognome, Nome, Sesso, Annullato, DataNascita, Batt_DataBattesimo, "
                                      "Batt_Vol, Batt_Num, Comun_Data, Comun_Vol, Comun_Num, Cresima_Data, Cresima_Vol, "
                                      "Cresima_Num, Morte_DataOra, Morte_Vol, Morte_Num) values "
                                      "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("Cognome%1").arg(i % 997), QStringLiteral("Nome%1").arg(i % 331),
                        i % 2 ? QStringLiteral("M") : QStringLiteral("F"), random.bounded(50) == 0 ? -1 : 0, day(born),
                        day(baptised), reg(random), reg(random), day(communion), reg(random), reg(random), day(confirmed),
                        reg(random), reg(random), day(died), reg(random), reg(random)});
    }
    for (int i = 0; i < persons / 4; ++i)
        engine.execute(QStringLiteral("insert into FedeliMatrimoni (Coniuge1_id, Coniuge2_id, Matr_Data, Matr_Vol, Matr_Num) "
                                      "values (?, ?, ?, ?, ?)"),
                       {random.bounded(1, persons + 1), random.bounded(1, persons + 1), day(start.addDays(random.bounded(days))),
                        reg(random), reg(random)});
    all.commit();
}

double countTime(SqliteEngine &engine, int from, int to, int *counted)
{
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i)
        runs.push_back(timed([&] {
            const Statistiche::Risultato r = Statistiche::conta(engine, from, to);
            *counted = r.totale.cella(Statistiche::Colonna::Battesimi).numero;
        }));
    return median(runs);
}

void measure(SqliteEngine &engine, const char *what)
{
    int year = 0, decade = 0;
    const double one = countTime(engine, 2020, 2020, &year);
    const double ten = countTime(engine, 2011, 2020, &decade);
    std::printf("%s: un anno (2020, %d battesimi) %.1f ms; dieci anni (2011-2020, %d battesimi) %.1f ms\n", what, year, one,
                decade, ten);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("archivio.mdb"));
    if (!QFile::copy(QStringLiteral(PIEVARIO_PROGRAM_DIR "/archivio-vuoto.mdb"), path)) {
        std::fprintf(stderr, "archivio consegnato non trovato\n");
        return 1;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    SqliteEngine engine;
    engine.open(path, Engine::Mode::ReadWrite);
    const double made = timed([&] { fill(engine, persons); });
    std::printf("%d persone con i sacramenti dal %d al %d, %d matrimoni: create in %.0f ms\n", persons, firstYear, lastYear,
                persons / 4, made);
    measure(engine, "con gli indici");
    for (const char *index : {"Fedeli_DataBattesimo", "Fedeli_DataComunione", "Fedeli_DataCresima", "Fedeli_DataMorte"})
        engine.execute(QStringLiteral("drop index ") + QLatin1String(index));
    measure(engine, "senza gli indici delle date");
    return 0;
}
