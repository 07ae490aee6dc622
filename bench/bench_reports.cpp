// The report program on a large parish: the list of the faithful (report 1)
// and a notice letter per person (report 38, on the simple letter template of
// this folder), each run as Stampa runs an export request, phase by phase, with
// the peak memory of the process. Every case runs in a process of its own, so
// that each peak is that case's alone.
//
//   build/bench/bench_reports                 the four cases: list of 1,000 and
//                                             10,000 persons, 100 and 1,000 letters
//   build/bench/bench_reports elenco 5000     one case

#include "ProcessMemory.h"
#include "HostComputerName.h"
#include "Platform.h"
#include "ProgramFolder.h"
#include "RealPlatform.h"
#include "ReportCatalogue.h"
#include "ReportDocument.h"
#include "ReportRun.h"
#include "RequestContext.h"
#include "SqliteEngine.h"
#include "Timing.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QString computer = QStringLiteral("BENCH");

const char *const surnames[] = {"ROSSI", "RUSSO", "FERRARI", "ESPOSITO", "BIANCHI", "ROMANO", "COLOMBO", "RICCI",
                                "MARINO", "GRECO", "BRUNO", "GALLO", "CONTI", "DE LUCA", "MANCINI", "COSTA",
                                "GIORDANO", "RIZZO", "LOMBARDI", "MORETTI", "D'AMICO", "NICOLÒ", "ÈRCOLI"};
const char *const names[] = {"Mario", "Giuseppe", "Anna", "Maria", "Luca", "Francesca", "Paolo", "Giulia",
                             "Marco", "Chiara", "Andrea", "Sara", "Nicolò", "Èrica", "Giovanni", "Elena"};
const char *const notice =
    "Domenica prossima, alle ore 11, la comunità si riunirà per la festa patronale: dopo la Santa Messa solenne "
    "seguiranno la processione per le vie del paese e un momento di fraternità nel cortile dell'oratorio. "
    "Sei invitato con la tua famiglia.";

// The program folder of the bench: the temporary folder of the case.
class BenchFolder : public ProgramFolder
{
public:
    explicit BenchFolder(const QString &folder) : m_folder(withTrailingSlash(folder)) {}
    QString path() const override { return m_folder; }

private:
    QString m_folder;
};

double peakMegabytes()
{
    return processMegabytes("VmHWM");
}

QByteArray logo()
{
    QImage picture(400, 400, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0x7a, 0x1f, 0x1f), 18));
    painter.drawEllipse(QPoint(200, 200), 180, 180);
    painter.fillRect(180, 80, 40, 240, QColor(0x7a, 0x1f, 0x1f));
    painter.fillRect(110, 140, 180, 40, QColor(0x7a, 0x1f, 0x1f));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

void generate(SqliteEngine &engine, int persons)
{
    QRandomGenerator random(20261218);
    engine.execute(QStringLiteral("BEGIN"));
    engine.execute(QStringLiteral("update Parrocchia set RagioneSociale = 'Parrocchia di San Marco', Comune_Id = 5, Logo = ?"), {logo()});
    for (int c = 1; c <= 8; ++c)
        engine.execute(QStringLiteral("insert into FedeliCategoria (Descrizione, ColoreCategoria) values (?, ?)"),
                       {QStringLiteral("Categoria %1").arg(c), c * 1000});
    for (int i = 0; i < persons; ++i) {
        const QString surname = QString::fromUtf8(surnames[random.bounded(int(std::size(surnames)))]);
        const QString name = QString::fromUtf8(names[random.bounded(int(std::size(names)))]);
        engine.execute(QStringLiteral("insert into Fedeli (Cognome, Nome, NominativoVisualizzato, Sesso, DataNascita, ComuneResidenza_id, "
                                      "Categoria_id, Indirizzo, Cap, Telefono, Cellulare, EMail, Parrocchia, Annullato) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                       QVariantList{} << surname << name << QString(surname + u' ' + name)
                                      << (random.bounded(2) ? QStringLiteral("M") : QStringLiteral("F"))
                                      << QDate(1920, 1, 1).addDays(random.bounded(36500)) << 1 + random.bounded(9)
                                      << 1 + random.bounded(8) << QStringLiteral("Via Roma %1").arg(random.bounded(200))
                                      << QStringLiteral("00%1").arg(100 + random.bounded(99))
                                      << QStringLiteral("06 %1").arg(random.bounded(9000000))
                                      << QStringLiteral("333 %1").arg(random.bounded(9000000))
                                      << QStringLiteral("fedele%1@esempio.it").arg(i) << QStringLiteral("San Marco"));
        engine.execute(QStringLiteral("insert into TempAvvisiFedeli (NomeComputer, Fedele_ID) values (?, ?)"),
                       {computer, engine.lastInsertId()});
    }
    engine.execute(QStringLiteral("insert into TempAvvisi (NomeComputer, Testo) values (?, ?)"), {computer, QString::fromUtf8(notice)});
    engine.execute(QStringLiteral("COMMIT"));
}

void writeRequest(SqliteEngine &engine, int report, const QString &templateFile, const QString &output)
{
    RequestContext context;
    context.computerName = computer;
    engine.execute(QStringLiteral("insert into TempStampa (NomeComputer, NomeProgramma, NomeReport, NomeReportLandscape, Query, "
                                  "Filtro, Setup, PresenzaTestata, Esportazione, FileEsportazione, TipoEsportazione) "
                                  "values (?, 'Pievario', ?, '', ?, 0, 0, -1, -1, ?, 3)"),
                   {computer, templateFile, ReportCatalogue::mainSql(*ReportCatalogue::entry(report), context), output});
}

int runCase(const QString &kind, int rows)
{
    const bool letters = kind == QLatin1String("lettere");
    QTemporaryDir dir;
    const QString archive = QDir(dir.path()).filePath(QStringLiteral("archivio.mdb"));
    const QString output = QDir(dir.path()).filePath(QStringLiteral("stampa.pdf"));
    QFile::copy(QStringLiteral(PIEVARIO_PROGRAM_DIR "/archivio-vuoto.mdb"), archive);
    QFile::setPermissions(archive, QFile::ReadOwner | QFile::WriteOwner);
    {
        SqliteEngine engine;
        engine.open(archive, Engine::Mode::ReadWrite);
        generate(engine, rows);
        writeRequest(engine, letters ? 38 : 1,
                     letters ? QStringLiteral(BENCH_SOURCE_DIR "/bench_reports_lettera.rpt") : QStringLiteral(PIEVARIO_PROGRAM_DIR "/Fedeli.rpt"),
                     output);
    }
    QFile path(QDir(dir.path()).filePath(QStringLiteral("percorso.txt")));
    path.open(QIODevice::WriteOnly);
    path.write(archive.toUtf8() + "\r\n");
    path.close();

    RealPlatform platform;
    BenchFolder folder(dir.path());
    HostComputerName name([] { return computer; });
    Platform::setProgramFolder(&folder);
    Platform::setComputerName(&name);

    const double before = peakMegabytes();
    ReportRun run;
    const double data = timed([&] {
        run.readArchivePath();
        run.openArchive();
        run.readRequest();
        run.openSubreportData();
        run.filter();
        run.openMainData();
    });
    const double layout = timed([&] {
        run.openTemplate();
        run.choosePrinter();
        run.applyOrientation();
        run.layOut();
        run.release();
    });
    const double pdf = timed([&] { run.exportReport(); });
    std::printf("%-8s %6d rows: data %7.0f ms, layout %7.0f ms, PDF %7.0f ms, total %7.0f ms; %5d pages, "
                "%6.0f KB; peak memory %4.0f MB (%4.0f MB before the run)\n",
                qPrintable(kind), rows, data, layout, pdf, data + layout + pdf, run.document()->pageCount(),
                QFileInfo(output).size() / 1024.0, peakMegabytes(), before);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc >= 3)
        return runCase(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]).toInt());
    const QList<QStringList> cases = {{"elenco", "1000"}, {"elenco", "10000"}, {"lettere", "100"}, {"lettere", "1000"}};
    for (const QStringList &arguments : cases) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        child.waitForFinished(-1);
    }
    return 0;
}
