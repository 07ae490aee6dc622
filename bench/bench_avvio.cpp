// Pievario as a user meets it on a large archive: the real start-up (the
// program's own entry point, its windows and data module) on archives of
// 25,000 to 200,000 persons, each in a process of its own, and beside it the
// raw SQLite read of the faithful list's rows in the same run.
//
//   build/bench/bench_avvio [persons ...]      (default 25000 50000 100000 200000)
//
// Run it offscreen (QT_QPA_PLATFORM=offscreen) or on a display. For each size it
// prints: the time until the main window answers (shown, its event loop
// serving a timer every 100 ms or sooner for half a second), the longest pause
// of the event loop with the window shown before that, the resident memory after start-up, after opening the
// faithful list and after opening a marriage editor, the open of a spouse
// drop-down, "Ricarica" of the faithful list, a stored name change seen by the
// list, and the title-click sort by Cognome.
//
// Figures at 100,000 persons, offscreen, on a shared build machine (load 15 to
// 60 on 16 cores: each figure varies by up to a half from run to run):
//
//   measure                           before       after
//   answers (longest freeze)          3.9 s (3.5)  0.6-0.7 s (0.55-0.65)
//   RSS after start-up                271 MB       81-109 MB
//   RSS + faithful list               -            86-113 MB
//   RSS + marriage editor             303 MB       172-198 MB
//   spouse drop-down open             1.45 s       7-20 ms
//   Ricarica of the faithful list     2.1-2.9 s    0.45-0.6 s
//   stored name change                3.1 s        0.54-0.58 s
//   Cognome sort                      11 ms        10-19 ms
//
// What made them: windows made when first opened (only the main window and
// the data module at the start); the persons the marriages choose from
// (TableConiugi) read when the marriage editor is first shown and reloaded
// after a store only once read; drop-downs reading their items from the
// dataset (no item per row), a long one opening as a scrolling list.
//
// One run of all sizes after those changes (load 48-60):
//
//  persons   answers     pause      RSS    +list   +marr.   list ms    spouse  ricarica      name    sort  raw read  raw mmap
//    25000       341       276       69       73      103        83         9        92       151     6.5      45.3      41.1
//    50000       418       358       82       87      134        68         7       252       240     6.7      53.9      49.2
//   100000       696       650      109      113      198        63        11       454       583    19.0     101.0      95.4
//   200000      1506      1435      160      166      320        75        14      1039      1170    24.5     279.6     266.0

#include "DataEdit.h"
#include "DataGrid.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EntryPoint.h"
#include "FaithfulArchive.h"
#include "Finestre.h"
#include "Messages.h"
#include "PictureButton.h"
#include "Platform.h"
#include "ProcessMemory.h"
#include "ProgramFolder.h"
#include "RealPlatform.h"
#include "SingleInstance.h"
#include "TForm1.h"
#include "Tform_DB.h"
#include "TfrmGrigliaFedeli.h"
#include "TfrmModificaFedeli.h"
#include "TfrmModificaMatrimonio.h"
#include "Timing.h"
#include "WindowEntry.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

// The temporary program folder the run works in.
class BenchFolder : public ProgramFolder
{
public:
    explicit BenchFolder(const QString &path)
        : m_path(withTrailingSlash(path))
    {
    }
    QString path() const override { return m_path; }

private:
    QString m_path;
};

// No other instance: the benchmark's Pievario runs beside the user's own.
class AlwaysFirst : public SingleInstance
{
public:
    bool claim() override { return true; }
    void release() override {}
};

// Answers every message with its default (No to a question), and runs the
// benchmark's script in a modal window instead of waiting for a user.
class BenchMessages : public Messages
{
public:
    // The scripts of the next modal windows, in the order they open.
    std::vector<std::function<void(QDialog &)>> scripts;

protected:
    QMessageBox::StandardButton show(const Message &message) override
    {
        std::fprintf(stderr, "  [message] %s\n", qPrintable(message.text.left(120)));
        if (message.buttons & QMessageBox::No)
            return QMessageBox::No;
        if (message.buttons & QMessageBox::Ok)
            return QMessageBox::Ok;
        return QMessageBox::Cancel;
    }
    int runModal(QDialog &window) override
    {
        window.show();
        QCoreApplication::processEvents();
        if (scripts.empty()) {
            window.reject();
        } else {
            auto run = scripts.front();
            scripts.erase(scripts.begin());
            run(window);
        }
        window.hide();
        return window.result();
    }
    QString choose(const FileChoice &) override { return {}; }
};

// Reads every row and column of 'sql' with SQLite alone, as the fastest a
// list could be read; 'mapped' reads through a memory map as the engine may.
double rawRead(const QString &path, const QString &sql, bool mapped)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (mapped)
        sqlite3_exec(db, "PRAGMA mmap_size=268435456", nullptr, nullptr, nullptr);
    const QByteArray text = sql.toUtf8();
    std::vector<double> times;
    for (int k = 0; k < 3; ++k)
        times.push_back(timed([&] {
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr);
            qint64 checksum = 0;
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    checksum += sqlite3_column_type(stmt, c) == SQLITE_TEXT ? sqlite3_column_bytes(stmt, c)
                                                                            : sqlite3_column_int64(stmt, c);
            sqlite3_finalize(stmt);
            if (checksum == 42)
                std::printf(" ");
        }));
    sqlite3_close(db);
    return median(times);
}

// The faithful list's query with the names the archive knows (no collation of
// ours: SQLite alone cannot order by it, and the raw read needs no order).
const char *const cercaSql = "SELECT Fedeli.Id, Fedeli.Cognome, Fedeli.Nome, Fedeli.Sesso, Fedeli.Telefono, Fedeli.Cellulare, "
                             "Fedeli.EMail, Fedeli.Cap, Fedeli.DataNascita, Comuni.Comune, FedeliCategoria.Descrizione as "
                             "Categoria, Fedeli.ColoreCategoria, Fedeli.NumeroColore, Fedeli.Annullato FROM (Fedeli LEFT JOIN "
                             "Comuni ON Fedeli.LuogoNascita_id = Comuni.ID) LEFT JOIN FedeliCategoria ON Fedeli.Categoria_id = "
                             "FedeliCategoria.ID";

void settle()
{
    for (int k = 0; k < 3; ++k)
        QCoreApplication::processEvents();
}

QToolButton *launcherButton(const char *name)
{
    return Form1 ? Form1->findChild<QToolButton *>(QString::fromLatin1(name)) : nullptr;
}

int cognomeColumn(DataGrid *grid)
{
    auto *model = grid->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString().startsWith(QStringLiteral("Cognome")))
            return c;
    return 1;
}

struct Figures
{
    double answers = 0, longestPause = 0, rssStart = 0, rssList = 0, rssMarriage = 0, openList = 0, spouseOpen = 0,
           ricarica = 0, nameChange = 0, sort = 0, raw = 0, rawMapped = 0;
};

// The faithful list's steps, run while the list is open (it is modal).
void measureList(BenchMessages &messages, Figures &f)
{
    frmGrigliaFedeli->DBGrid1->viewport()->repaint();
    f.rssList = processMegabytes("VmRSS");
    f.ricarica = timed([&] {
        frmGrigliaFedeli->spdRicarica->click();
        settle();
    });
    const int column = cognomeColumn(frmGrigliaFedeli->DBGrid1);
    std::vector<double> sorts;
    for (int k = 0; k < 4; ++k)
        sorts.push_back(timed([&] {
            Q_EMIT frmGrigliaFedeli->DBGrid1->horizontalHeader()->sectionClicked(column);
            frmGrigliaFedeli->DBGrid1->viewport()->repaint();
        }));
    f.sort = median(sorts);

    QElapsedTimer stored;
    messages.scripts.push_back([&](QDialog &) {
        frmModificaFedeli->DBEditCognome->setFocus();
        QTest::keyClick(frmModificaFedeli->DBEditCognome, Qt::Key_End);
        QTest::keyClicks(frmModificaFedeli->DBEditCognome, QStringLiteral("X"));
        if (!frmModificaFedeli->changed())
            std::fprintf(stderr, "the name typed did not change the record\n");
        stored.start();
        frmModificaFedeli->spdIndietroClick();
    });
    frmGrigliaFedeli->spdAvantiClick();
    settle();
    f.nameChange = stored.isValid() ? double(stored.nsecsElapsed()) / 1e6 : -1;
}

// The marriage editor's spouse drop-down, opened on its own.
void measureSpouse(Figures &f)
{
    // Made here if no one opened it before, as the faithful editor would.
    openedWindow(frmModificaMatrimonio).show();
    settle();
    f.spouseOpen = timed([&] {
        frmModificaMatrimonio->DBLookupConiuge1->showPopup();
        settle();
    });
    frmModificaMatrimonio->DBLookupConiuge1->hidePopup();
    f.rssMarriage = processMegabytes("VmRSS");
    frmModificaMatrimonio->hide();
}

// The steps after the main window answers, in the running program.
void measureWindows(BenchMessages &messages, Figures &f)
{
    f.rssStart = processMegabytes("VmRSS");
    QElapsedTimer opening;
    messages.scripts.push_back([&](QDialog &) {
        f.openList = double(opening.nsecsElapsed()) / 1e6;
        measureList(messages, f);
    });
    opening.start();
    if (QToolButton *fedeli = launcherButton("btnFedeli"))
        fedeli->click();
    settle();
    if (f.openList == 0)
        std::fprintf(stderr, "the faithful list did not open\n");
    measureSpouse(f);
}

int measureOne(int argc, char **argv, int persons)
{
    QApplication app(argc, argv);
    RealPlatform platform;
    QTemporaryDir dir;
    const QString archive = makeFaithfulArchive(dir, persons);
    for (const char *file : {"Pievario.html", "realizzazione.ini"})
        QFile::copy(QStringLiteral(PIEVARIO_PROGRAM_DIR "/") + QLatin1String(file), QDir(dir.path()).filePath(QLatin1String(file)));
    QFile path(QDir(dir.path()).filePath(QStringLiteral("percorso.txt")));
    if (!path.open(QIODevice::WriteOnly))
        return 1;
    path.write(archive.toUtf8() + "\n");
    path.close();

    Figures f;
    f.raw = rawRead(archive, QString::fromLatin1(cercaSql), false);
    f.rawMapped = rawRead(archive, QString::fromLatin1(cercaSql), true);

    BenchFolder folder(dir.path());
    BenchMessages messages;
    AlwaysFirst first;
    Platform::setProgramFolder(&folder);
    Platform::setMessages(&messages);
    Platform::setSingleInstance(&first);

    // The window answers from the first tick of the probe after which the event
    // loop served it every 100 ms or sooner for half a second: a window shown
    // but busy loading does not count.
    QElapsedTimer clock;
    QTimer probe;
    probe.setInterval(5);
    qint64 lastTick = -1, stretchFrom = -1;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (!Form1 || !Form1->isVisible())
            return;
        const double gap = lastTick < 0 ? 0 : double(now - lastTick) / 1e6;
        lastTick = now;
        if (stretchFrom < 0 || gap > 100) {
            f.longestPause = std::max(f.longestPause, gap);
            stretchFrom = now;
            return;
        }
        if (now - stretchFrom < 500'000'000LL)
            return;
        probe.stop();
        f.answers = double(stretchFrom) / 1e6;
        measureWindows(messages, f);
        QCoreApplication::quit();
    });
    clock.start();
    probe.start();
    eseguiPievario(app);
    std::printf("RESULT %d %.0f %.0f %.0f %.0f %.0f %.0f %.0f %.0f %.0f %.1f %.1f %.1f\n", persons, f.answers, f.longestPause,
                f.rssStart, f.rssList, f.rssMarriage, f.openList, f.spouseOpen, f.ricarica, f.nameChange, f.sort, f.raw,
                f.rawMapped);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && QByteArray(argv[1]) == "--uno")
        return measureOne(argc, argv, QByteArray(argv[2]).toInt());

    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (int k = 1; k < argc; ++k)
        sizes << QByteArray(argv[k]).toInt();
    if (sizes.isEmpty())
        sizes = {25000, 50000, 100000, 200000};
    std::printf("%8s %9s %9s %8s %8s %8s %9s %9s %9s %9s %7s %9s %9s\n", "persons", "answers", "pause", "RSS", "+list",
                "+marr.", "list ms", "spouse", "ricarica", "name", "sort", "raw read", "raw mmap");
    std::printf("%8s %9s %9s %8s %8s %8s %9s %9s %9s %9s %7s %9s %9s\n", "", "ms", "ms", "MB", "MB", "MB", "", "ms", "ms",
                "ms", "ms", "ms", "ms");
    for (int persons : sizes) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--uno"), QString::number(persons)});
        child.waitForFinished(-1);
        for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
            if (!line.startsWith("RESULT "))
                continue;
            const QList<QByteArray> v = line.mid(7).split(' ');
            std::printf("%8s %9s %9s %8s %8s %8s %9s %9s %9s %9s %7s %9s %9s\n", v[0].constData(), v[1].constData(),
                        v[2].constData(), v[3].constData(), v[4].constData(), v[5].constData(), v[6].constData(),
                        v[7].constData(), v[8].constData(), v[9].constData(), v[10].constData(), v[11].constData(),
                        v[12].constData());
            std::fflush(stdout);
        }
    }
    return 0;
}
