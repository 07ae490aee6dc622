// The report program on a large parish: the list of the faithful (report 1)
// and a notice letter per person (report 38, on the simple letter template of
// this folder), each run as Stampa runs an export request, phase by phase, with
// the peak memory of the process; then the preview (the time from the data read
// to its first page on screen, and to its last page laid out); then, in the same process, the bare baseline
// (bench_reports_baseline.h): the same rows' texts painted straight onto
// QPdfWriter, with its own peak. The ratio of the whole export to the baseline
// is the figure that matters: it holds on a busy machine where the times do not.
// Every case runs in a process of its own, so that each peak is that case's alone.
// The list exported to an Excel workbook (case "excel") is timed alone, from the
// data read to the file written, with its peak.
//
//   build/bench/bench_reports                    the cases: list of 1,000, 10,000
//                                                and 50,000 persons, 100 and 1,000
//                                                letters, the list of 10,000 to Excel
//   build/bench/bench_reports elenco 5000        one case, once
//   build/bench/bench_reports -n 5 elenco 10000  one case five times, with the
//                                                median and the spread of each figure
//   BENCH_KEEP=folder                            keeps the PDF files of the case there

#include "ProcessMemory.h"
#include "bench_reports_baseline.h"
#include "DatasetReportData.h"
#include "Dataset.h"
#include "HostComputerName.h"
#include "Platform.h"
#include "ProgramFolder.h"
#include "RealPlatform.h"
#include "ReportCatalogue.h"
#include "PageProducer.h"
#include "PageView.h"
#include "PreviewWindow.h"
#include "ReportDocument.h"
#include "ReportFonts.h"
#include "ReportRun.h"
#include "ReportTemplate.h"
#include "TemplateParser.h"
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
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <malloc.h>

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

// The peak starts again from what the process holds now, once the memory it
// freed went back to the system (Linux: 5 written to clear_refs).
void resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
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

void writeRequest(SqliteEngine &engine, int report, const QString &templateFile, const QString &output, int kind)
{
    RequestContext context;
    context.computerName = computer;
    engine.execute(QStringLiteral("insert into TempStampa (NomeComputer, NomeProgramma, NomeReport, NomeReportLandscape, Query, "
                                  "Filtro, Setup, PresenzaTestata, Esportazione, FileEsportazione, TipoEsportazione) "
                                  "values (?, 'Pievario', ?, '', ?, 0, 0, -1, -1, ?, ?)"),
                   {computer, templateFile, ReportCatalogue::mainSql(*ReportCatalogue::entry(report), context), output, kind});
}

// The preview as Stampa opens it: from the data read to the first page drawn
// on screen, then until the last page is laid out.
struct Preview
{
    double firstPage = 0;
    double allPages = 0;
};

// The steps of a run up to the data read.
void readData(ReportRun &run)
{
    run.readArchivePath();
    run.openArchive();
    run.readRequest();
    run.openSubreportData();
    run.filter();
    run.openMainData();
}

// The steps of an export run after the data read: the template, the printer,
// the file written, the data let go.
void exportData(ReportRun &run)
{
    run.openTemplate();
    run.choosePrinter();
    run.applyOrientation();
    run.exportReport();
    run.release();
}

Preview runPreview()
{
    ReportRun run;
    readData(run);
    Preview result;
    std::unique_ptr<PreviewWindow> window;
    PageProducer *producer = nullptr;
    QElapsedTimer clock;
    clock.start();
    run.openTemplate();
    run.choosePrinter();
    run.applyOrientation();
    run.startPreview();
    window = std::make_unique<PreviewWindow>(run.takeDocument(), run.takePrinter());
    window->setProducer(run.takeProducer());
    producer = window->producer();
    window->showReport();
    window->pageView()->viewport()->grab();
    result.firstPage = double(clock.nsecsElapsed()) / 1e6;
    while (producer->turn())
        QCoreApplication::processEvents();
    result.allPages = double(clock.nsecsElapsed()) / 1e6;
    return result;
}

// The baseline on the rows the report printed, read again from the archive.
struct Baseline
{
    double ms = 0;
    double peak = 0;
};

Baseline runBaseline(const QString &archive, const QString &sql, const QString &templateFile, bool letters,
                     const QString &output)
{
    SqliteEngine engine;
    engine.open(archive, Engine::Mode::ReadOnly);
    Dataset dataset(&engine);
    dataset.setSql(sql);
    dataset.open();
    const DatasetReportData data(dataset);
    const ReportTemplate report = TemplateParser::readFile(templateFile);
    QImage picture;
    picture.loadFromData(logo());
    const BaselinePaint baseline(report, data, letters ? BaselinePaint::Kind::Letter : BaselinePaint::Kind::List,
                                 picture);
    resetPeak();
    Baseline result;
    result.ms = timed([&] { baseline.paint(output); });
    result.peak = peakMegabytes();
    return result;
}

// The archive of a case in its folder: `rows` persons and the request of the
// report, with percorso.txt naming the archive.
QString prepareCase(const QTemporaryDir &dir, int report, const QString &templateFile, const QString &output,
                    int rows, int kind)
{
    const QString archive = QDir(dir.path()).filePath(QStringLiteral("archivio.mdb"));
    QFile::copy(QStringLiteral(PIEVARIO_PROGRAM_DIR "/archivio-vuoto.mdb"), archive);
    QFile::setPermissions(archive, QFile::ReadOwner | QFile::WriteOwner);
    {
        SqliteEngine engine;
        engine.open(archive, Engine::Mode::ReadWrite);
        generate(engine, rows);
        writeRequest(engine, report, templateFile, output, kind);
    }
    QFile path(QDir(dir.path()).filePath(QStringLiteral("percorso.txt")));
    path.open(QIODevice::WriteOnly);
    path.write(archive.toUtf8() + "\r\n");
    path.close();
    return archive;
}

// The platform of a case: the program folder is the case's folder, the
// computer the bench's. The fonts are loaded once per program, before the
// clock runs for any step.
struct CasePlatform
{
    RealPlatform platform;
    BenchFolder folder;
    HostComputerName name{[] { return computer; }};

    explicit CasePlatform(const QString &path) : folder(path)
    {
        Platform::setProgramFolder(&folder);
        Platform::setComputerName(&name);
        ReportFonts::ensureLoaded();
    }
};

// The list of the faithful exported to a workbook, as Stampa runs an export
// request of kind 4: the data read, then the rows written and the file put in place.
int runWorkbookCase(int rows)
{
    QTemporaryDir dir;
    const QString output = QDir(dir.path()).filePath(QStringLiteral("elenco.xlsx"));
    prepareCase(dir, 1, QStringLiteral(PIEVARIO_PROGRAM_DIR "/Fedeli.rpt"), output, rows, 4);
    const CasePlatform platform(dir.path());

    resetPeak();
    const double before = peakMegabytes();
    double data = 0;
    double exported = 0;
    {
        ReportRun run;
        data = timed([&] { readData(run); });
        exported = timed([&] { exportData(run); });
    }
    const double peak = peakMegabytes();
    const double size = QFileInfo(output).size() / 1024.0;
    if (const QString keep = qEnvironmentVariable("BENCH_KEEP"); !keep.isEmpty())
        QFile::copy(output, QDir(keep).filePath(QStringLiteral("elenco.xlsx")));
    std::printf("excel    %6d rows: data %6.0f ms, workbook %6.0f ms, total %6.0f ms; %6.0f KB; peak %4.0f MB (%3.0f MB before)\n",
                rows, data, exported, data + exported, size, peak, before);
    std::printf("= %f %f %f %f\n", data, exported, data + exported, peak);
    std::fflush(stdout);
    return 0;
}

int runCase(const QString &kind, int rows)
{
    if (kind == QLatin1String("excel"))
        return runWorkbookCase(rows);
    const bool letters = kind == QLatin1String("lettere");
    const QString templateFile =
        letters ? QStringLiteral(BENCH_SOURCE_DIR "/bench_reports_lettera.rpt") : QStringLiteral(PIEVARIO_PROGRAM_DIR "/Fedeli.rpt");
    QTemporaryDir dir;
    const QString output = QDir(dir.path()).filePath(QStringLiteral("stampa.pdf"));
    const QString archive = prepareCase(dir, letters ? 38 : 1, templateFile, output, rows, 3);

    const CasePlatform platform(dir.path());

    resetPeak();
    const double before = peakMegabytes();
    QString sql;
    int pages = 0;
    double data = 0;
    double exported = 0;
    {
        ReportRun run;
        data = timed([&] { readData(run); });
        sql = run.mainSql();
        exported = timed([&] { exportData(run); });
        pages = run.pagesExported();
    }
    const double peak = peakMegabytes();
    const double size = QFileInfo(output).size() / 1024.0;
    const double total = data + exported;
    const Preview preview = runPreview();
    const QString baselineOutput = QDir(dir.path()).filePath(QStringLiteral("base.pdf"));
    const Baseline baseline = runBaseline(archive, sql, templateFile, letters, baselineOutput);
    // BENCH_KEEP names a folder where the two PDF files stay, to be looked at.
    if (const QString keep = qEnvironmentVariable("BENCH_KEEP"); !keep.isEmpty()) {
        QFile::copy(output, QDir(keep).filePath(kind + QStringLiteral(".pdf")));
        QFile::copy(baselineOutput, QDir(keep).filePath(kind + QStringLiteral("-base.pdf")));
    }
    std::printf("%-8s %6d rows: data %6.0f ms, layout and PDF %6.0f ms, total %6.0f ms; %5d pages, "
                "%6.0f KB; peak %4.0f MB (%3.0f MB before) | baseline %6.0f ms, peak %4.0f MB | ratio %.2f | "
                "preview: first page %5.0f ms, all pages %6.0f ms\n",
                qPrintable(kind), rows, data, exported, total, pages, size, peak, before, baseline.ms, baseline.peak,
                total / baseline.ms, preview.firstPage, preview.allPages);
    // The same figures for the parent process that repeats the case.
    std::printf("= %f %f %f %f %f %f %f %f %f\n", data, exported, total, peak, baseline.ms, baseline.peak,
                total / baseline.ms, preview.firstPage, preview.allPages);
    std::fflush(stdout);
    return 0;
}

// The figures of one run of a case, as its process wrote them.
QVector<double> runChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    QVector<double> figures;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("= ")) {
            for (const QByteArray &figure : line.mid(2).split(' '))
                figures.append(figure.toDouble());
        } else if (!line.isEmpty()) {
            std::printf("%s\n", line.constData());
        }
    }
    std::fflush(stdout);
    return figures;
}

// A case run several times: the median of each figure and its spread (least to most).
void repeatCase(const QStringList &arguments, int times)
{
    const QStringList names = arguments.at(0) == QLatin1String("excel")
        ? QStringList{"data ms", "workbook ms", "total ms", "peak MB"}
        : QStringList{"data ms", "layout and PDF ms", "total ms", "peak MB", "baseline ms", "baseline peak MB", "ratio",
                      "preview 1st page ms", "preview all ms"};
    QVector<QVector<double>> runs;
    for (int i = 0; i < times; ++i) {
        const QVector<double> figures = runChild(arguments);
        if (figures.size() == names.size())
            runs.append(figures);
    }
    if (runs.size() < 2)
        return;
    std::printf("%s %s, %d runs: median (least - most)\n", qPrintable(arguments.at(0)), qPrintable(arguments.at(1)),
                int(runs.size()));
    for (int f = 0; f < int(names.size()); ++f) {
        QVector<double> values;
        for (const QVector<double> &run : std::as_const(runs))
            values.append(run.at(f));
        std::sort(values.begin(), values.end());
        const int n = int(values.size());
        const double median = n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
        std::printf("  %-17s %8.2f (%.2f - %.2f)\n", qPrintable(names.at(f)), median, values.first(), values.last());
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int times = 0;
    if (arguments.size() >= 2 && arguments.first() == QLatin1String("-n")) {
        times = std::max(1, arguments.at(1).toInt());
        arguments = arguments.mid(2);
    }
    if (arguments.size() >= 2 && times == 0)
        return runCase(arguments.at(0), arguments.at(1).toInt());
    const QList<QStringList> cases = arguments.size() >= 2 ? QList<QStringList>{arguments.mid(0, 2)}
                                                           : QList<QStringList>{{"elenco", "1000"},
                                                                                {"elenco", "10000"},
                                                                                {"elenco", "50000"},
                                                                                {"lettere", "100"},
                                                                                {"lettere", "1000"},
                                                                                {"excel", "10000"}};
    for (const QStringList &reportCase : cases)
        repeatCase(reportCase, std::max(1, times));
    return 0;
}
