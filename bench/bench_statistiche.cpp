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

// Null for an invalid date, such as that of a person with no death, and for an act later than
// lastYear: someone born in 2020 would receive first communion in 2028 at the earliest, so that
// column stays empty.
QVariant day(const QDate &d)
{
    return d.isValid() && d.year() <= lastYear ? QVariant(d.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")) : QVariant();
}

// The upper bound is excluded, so the numbers go from 1 to 499. Volume and number come from
// separate calls, so an act can have one and lack the other.
QVariant reg(QRandomGenerator &random)
{
    // Nine acts in ten written in this parish's register.
    return random.bounded(10) == 0 ? QVariant() : QVariant(QString::number(random.bounded(1, 500)));
}

void fill(SqliteEngine &engine, int persons)
{
    // The fixed seed gives the same archive at every run with the same number of persons. A draw
    // added or moved changes the values drawn after it.
    QRandomGenerator random(30);
    // Without one transaction around the inserts SQLite would commit each by itself and wait for
    // the disk every time.
    Transaction all(engine);
    const QDate start(firstYear, 1, 1);
    // bounded leaves out its upper end, so the last possible birth is 30 December 2024.
    const int days = int(start.daysTo(QDate(lastYear, 12, 31)));
    for (int i = 0; i < persons; ++i) {
        const QDate born = start.addDays(random.bounded(days));
        // Eight in ten are baptised within a year of birth, the others at any time in about the
        // first twelve years.
        const QDate baptised = born.addDays(random.bounded(10) < 8 ? random.bounded(365) : random.bounded(365 * 12));
        const QDate communion = born.addYears(8 + random.bounded(3)).addDays(random.bounded(200));
        const QDate confirmed = born.addYears(12 + random.bounded(5)).addDays(random.bounded(200));
        // One in four gets a date of death, 1 to 79 years and up to 364 days after birth; day
        // empties those after 2024, so fewer deaths are stored.
        const QDate died = random.bounded(4) == 0 ? born.addYears(random.bounded(1, 80)).addDays(random.bounded(365)) : QDate();
        // The values follow the order of the columns. Volume and number are drawn even where day
        // gives null, so there are also acts with a number and no date, which the "senza data"
        // statements of parts look for.
        engine.execute(QStringLiteral("insert into Fedeli (Cognome, Nome, Sesso, Annullato, DataNascita, Batt_DataBattesimo, "
                                      "Batt_Vol, Batt_Num, Comun_Data, Comun_Vol, Comun_Num, Cresima_Data, Cresima_Vol, "
                                      "Cresima_Num, Morte_DataOra, Morte_Vol, Morte_Num) values "
                                      "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("Cognome%1").arg(i % 997), QStringLiteral("Nome%1").arg(i % 331),
                        i % 2 ? QStringLiteral("M") : QStringLiteral("F"), random.bounded(50) == 0 ? -1 : 0, day(born),
                        day(baptised), reg(random), reg(random), day(communion), reg(random), reg(random), day(confirmed),
                        reg(random), reg(random), day(died), reg(random), reg(random)});
    }
    // The spouses' Ids go from 1 to persons, hence the + 1; this counts on the delivered archive
    // holding no person before fill.
    for (int i = 0; i < persons / 4; ++i)
        engine.execute(QStringLiteral("insert into FedeliMatrimoni (Coniuge1_id, Coniuge2_id, Matr_Data, Matr_Vol, Matr_Num) "
                                      "values (?, ?, ?, ?, ?)"),
                       {random.bounded(1, persons + 1), random.bounded(1, persons + 1), day(start.addDays(random.bounded(days))),
                        reg(random), reg(random)});
    all.commit();
}

// Each of the seven runs writes counted again with the same number of baptisms, as nothing changes
// the archive in between.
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

// One statement read to its end, the median of five.
double statementTime(SqliteEngine &engine, const QString &sql)
{
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i)
        runs.push_back(timed([&] {
            // SQLite finds the rows while they are stepped through, so the reading loop belongs
            // inside the timing.
            auto rows = engine.query(sql);
            while (rows->next()) {}
        }));
    return median(runs);
}

void parts(SqliteEngine &engine)
{
    // The periods include their start and exclude their end: from 1/1/2011 to before 1/1/2021
    // takes in the whole of 2011 to 2020, whatever the time on the last day.
    const struct
    {
        const char *what;
        const char *sql;
    } statements[] = {
        {"battesimi di un anno", "select Id, DataNascita, Batt_DataBattesimo, Batt_Vol, Batt_Num from Fedeli where Annullato "
                                 "= false and Batt_DataBattesimo >= #1/1/2020# and Batt_DataBattesimo < #1/1/2021#"},
        {"battesimi di dieci anni", "select Id, DataNascita, Batt_DataBattesimo, Batt_Vol, Batt_Num from Fedeli where Annullato "
                                    "= false and Batt_DataBattesimo >= #1/1/2011# and Batt_DataBattesimo < #1/1/2021#"},
        {"matrimoni di dieci anni",
         "select FedeliMatrimoni.Matr_Data, FedeliMatrimoni.Matr_Vol, FedeliMatrimoni.Matr_Num, C1.Id, C2.Id from "
         "(FedeliMatrimoni left join Fedeli as C1 on (FedeliMatrimoni.Coniuge1_id = C1.Id and C1.Annullato = false)) "
         "left join Fedeli as C2 on (FedeliMatrimoni.Coniuge2_id = C2.Id and C2.Annullato = false) where (C1.Id is not "
         "null or C2.Id is not null) and FedeliMatrimoni.Matr_Data >= #1/1/2011# and FedeliMatrimoni.Matr_Data < "
         "#1/1/2021#"},
        {"battesimi senza data", "select Id from Fedeli where Annullato = false and Fedeli.Batt_DataBattesimo is null and "
                                 "(trim(Fedeli.Batt_Vol) <> '' or trim(Fedeli.Batt_Num) <> '')"},
        {"morti senza data", "select Id from Fedeli where Annullato = false and Fedeli.Morte_DataOra is null and "
                             "(trim(Fedeli.Morte_Vol) <> '' or trim(Fedeli.Morte_Num) <> '')"},
        {"persone in archivio", "select Id from Fedeli where Annullato = false and Morte_DataOra is null and (Morte_Vol is "
                                "null or trim(Morte_Vol) = '') and (Morte_Num is null or trim(Morte_Num) = '')"},
    };
    for (const auto &s : statements)
        std::printf("  %s: %.1f ms\n", s.what, statementTime(engine, QString::fromUtf8(s.sql)));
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
    // QFile::copy carries over the rights of the delivered file, which may be read-only, while the
    // engine needs to write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    SqliteEngine engine;
    engine.open(path, Engine::Mode::ReadWrite);
    const double made = timed([&] { fill(engine, persons); });
    std::printf("%d persone con i sacramenti dal %d al %d, %d matrimoni: create in %.0f ms\n", persons, firstYear, lastYear,
                persons / 4, made);
    measure(engine, "con gli indici");
    parts(engine);
    // Only these four indexes of Fedeli go, and the rows stay the same, so the two measures differ
    // by them alone. parts has already run with the indexes in place.
    for (const char *index : {"Fedeli_DataBattesimo", "Fedeli_DataComunione", "Fedeli_DataCresima", "Fedeli_DataMorte"})
        engine.execute(QStringLiteral("drop index ") + QLatin1String(index));
    measure(engine, "senza gli indici delle date");
    return 0;
}
