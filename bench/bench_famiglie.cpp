// The households on a large archive: the families list opened beside the
// faithful list on the same archive (30,000 persons in 10,000 families), and
// "Proponi famiglie" on 100,000 persons living in households of one to five,
// with the couples married, then the writing of every proposal.
//   build/bench/bench_famiglie [persons in families] [persons to propose]

#include "Dataset.h"
#include "FaithfulArchive.h"
#include "FamiglieCivici.h"
#include "FamiglieDati.h"
#include "FamiglieProposte.h"
#include "SqliteEngine.h"
#include "Tform_DB.h"
#include "Timing.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// makeHouseholds picks a family's street with a literal 10, so the list must keep ten entries for
// families and their members to share a street.
const char *const streets[] = {"Via Roma",        "Via Garibaldi",  "Piazza Duomo", "Corso Italia", "Via XX Settembre",
                               "Viale dei Tigli", "Via D'Annunzio", "Largo Ètna",   "Via Mazzini",  "Via Verdi"};

// Gives each house a different address by running through the streets before raising the number.
// House 21 is "Via Garibaldi 3/A" (street 1, number 1 + 2, divisible by 7) and house 23 is "Corso
// Italia 3".
QString address(int house)
{
    const int street = house % int(std::size(streets));
    const int number = 1 + house / int(std::size(streets));
    return QStringLiteral("%1 %2%3")
        .arg(QString::fromUtf8(streets[street]))
        .arg(number)
        .arg(house % 7 == 0 ? QStringLiteral("/A") : QString());
}

// Persons 1.. in households of 'size(house)' persons each, the first two of a
// household of two or more married; with 'families', each household is also
// a family with its members. The number of households.
template <typename Size>
int makeHouseholds(SqliteEngine &engine, int persons, bool families, Size size)
{
    engine.execute(QStringLiteral("BEGIN"));
    int person = 1, house = 0;
    while (person <= persons) {
        // The last household is cut to the persons left: 100 persons in threes end with a
        // household of one.
        const int members = std::min(size(house), persons - person + 1);
        // The Id is set explicitly, so the member rows below can refer to house + 1 without asking
        // for it; the table must not hold these Ids yet.
        if (families)
            engine.execute(
                QStringLiteral("insert into Famiglie (Id, Nominativo, Indirizzo, NumeroCivico, OrdineCivico, Comune_id, "
                               "Annullato) values (?, ?, ?, ?, ?, 1, 0)"),
                QVariantList{house + 1, QStringLiteral("Famiglia %1").arg(house), QString::fromUtf8(streets[house % 10]),
                             QString::number(1 + house / 10), FamiglieDati::ordineCivico(QString::number(1 + house / 10))});
        for (int m = 0; m < members; ++m, ++person) {
            // The persons must already exist with Ids from 1 upwards, as they are only updated.
            // Sharing the address text and the town is what puts them in one household, and
            // clearing Annullato and Morte_DataOra makes everyone a living, valid member.
            engine.execute(
                QStringLiteral("update Fedeli set Indirizzo = ?, ComuneResidenza_id = 1, Annullato = 0, Morte_DataOra = "
                               "null where Id = ?"),
                {address(house), person});
            if (families)
                engine.execute(QStringLiteral("insert into FamiglieComponenti (Famiglia_id, Fedele_id, Ruolo_id, Ordine) "
                                              "values (?, ?, ?, ?)"),
                               {house + 1, person,
                                m == 0   ? 1
                                : m == 1 ? 2
                                         : 3,
                                m + 1});
        }
        // The loop has already moved person past the household, so its first member is person -
        // members: after a first household of three, person is 4 and the couple is 1 and 2.
        if (members >= 2)
            engine.execute(QStringLiteral("insert into FedeliMatrimoni (Coniuge1_id, Coniuge2_id) values (?, ?)"),
                           QVariantList{person - members, person - members + 1});
        ++house;
    }
    engine.execute(QStringLiteral("COMMIT"));
    return house;
}

// Median of five opens. Closing first makes each open start afresh and stays outside the timing;
// the dataset is left open, which lets main read its recordCount afterwards.
double openTime(Dataset &dataset)
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        dataset.close();
        times.push_back(timed([&] { dataset.open(); }));
    }
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int inFamilies = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30000;
    const int toPropose = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 100000;

    {
        // This block has its own folder and module, both gone before the second archive is made.
        QTemporaryDir dir;
        const QString path = makeFaithfulArchive(dir, inFamilies);
        int families = 0;
        {
            // The inner block destroys the generating engine before the module opens the same
            // file.
            SqliteEngine engine;
            engine.open(path, Engine::Mode::ReadWrite);
            families = makeHouseholds(engine, inFamilies, true, [](int) { return 3; });
        }
        Tform_DB module(QStringLiteral("BENCH"));
        module.Connessione.open(path, Engine::Mode::ReadWrite);
        Dataset elenco(&module.Connessione);
        elenco.setSql(FamiglieDati::elencoSql());
        const double faithful = openTime(*module.TableCercaFedeli);
        const double list = openTime(elenco);
        std::printf("%d persons in %d families: faithful list open %.1f ms (%d rows), families list open %.1f ms (%d rows), "
                    "ratio %.2f\n",
                    inFamilies, families, faithful, module.TableCercaFedeli->recordCount(), list, elenco.recordCount(),
                    list / faithful);
        std::printf("house number keys brought up to date: %.1f ms\n",
                    timed([&] { FamiglieDati::aggiornaOrdineCivico(module.Connessione); }));
    }

    QTemporaryDir dir;
    const QString path = makeFaithfulArchive(dir, toPropose);
    SqliteEngine engine;
    engine.open(path, Engine::Mode::ReadWrite);
    // The sizes repeat as 1, 5, 4, 3, 2, since 7919 leaves 4 when divided by 5; that averages
    // three, so 100,000 persons make 33,333 households. The product fits an int up to house
    // 271,181. No family rows are written, leaving the grouping to proponiFamiglie.
    const int households = makeHouseholds(engine, toPropose, false, [](int house) { return 1 + (house * 7919) % 5; });
    std::vector<double> times;
    QVector<FamiglieDati::PropostaFamiglia> proposals;
    // All three runs come before anything is written, so they work on the same archive; each
    // replaces the proposals of the one before.
    for (int i = 0; i < 3; ++i)
        times.push_back(timed([&] { proposals = FamiglieDati::proponiFamiglie(engine); }));
    std::printf("Proponi famiglie on %d persons in %d households: %.1f ms (median of 3), %lld proposals\n", toPropose, households,
                median(times), qlonglong(proposals.size()));
    // Writing is timed once, with the proposals of the last run, because it changes the archive.
    std::printf("writing every proposal: %.1f ms\n", timed([&] { FamiglieDati::creaFamiglie(engine, proposals); }));
    return 0;
}
