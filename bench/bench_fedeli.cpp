// The faithful list on a large archive, as the user meets it: the window on
// screen with its rows, a "cerca", a title-click sort, a page of scrolling,
// and the resident memory, each beside the dataset's own open of the list's
// query in the same run. Run it on a display (or QT_QPA_PLATFORM=offscreen).

#include "DataGrid.h"
#include "Dataset.h"
#include "FaithfulArchive.h"
#include "Platform.h"
#include "ProcessMemory.h"
#include "RealPlatform.h"
#include "Tform_DB.h"
#include "TfrmGrigliaFedeli.h"
#include "Timing.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The grid painted now, as the screen shows it after the events in hand.
void painted(TfrmGrigliaFedeli &list)
{
    QCoreApplication::processEvents();
    list.DBGrid1->viewport()->repaint();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    RealPlatform platform;
    QTemporaryDir dir;
    const QString path = makeFaithfulArchive(dir, persons);
    const double residentBefore = processMegabytes("VmRSS");

    Tform_DB module(QStringLiteral("BENCH"));
    module.Connessione.open(path, Engine::Mode::ReadWrite);
    for (Dataset *query : {module.TableParrocchia, module.TableGriglie})
        query->open();
    Dataset *cerca = module.TableCercaFedeli;
    std::vector<double> opens;
    for (int k = 0; k < 3; ++k) {
        opens.push_back(timed([&] { cerca->open(); }));
        cerca->close();
    }
    const double open = median(opens);

    TfrmGrigliaFedeli list(module);
    list.resize(1280, 1024);
    std::vector<double> shows;
    for (int k = 0; k < 3; ++k) {
        shows.push_back(timed([&] {
            cerca->open();
            list.show();
            if (!QTest::qWaitForWindowExposed(&list))
                std::printf("the window was not shown\n");
            painted(list);
        }));
        list.hide();
        cerca->close();
    }
    cerca->open();
    list.show();
    if (!QTest::qWaitForWindowExposed(&list))
        std::printf("the window was not shown\n");
    painted(list);
    const double shown = median(shows);
    std::printf("%d persons: TableCercaFedeli open %.1f ms; list on screen with its rows %.1f ms, ratio %.2f\n", persons,
                open, shown, shown / open);

    const double search = timed([&] {
        list.Edit1->setText(QStringLiteral("ROS"));
        list.btnCerca->click();
        painted(list);
    });
    const int found = cerca->recordCount();
    const double reset = timed([&] {
        list.btnReset->click();
        painted(list);
    });
    std::printf("cerca 'ROS' and repaint %.1f ms (%d rows); reset and repaint %.1f ms\n", search, found, reset);

    std::vector<double> sorts;
    for (int k = 0; k < 4; ++k) {
        const int section = k % 2;
        sorts.push_back(timed([&] {
            Q_EMIT list.DBGrid1->horizontalHeader()->sectionClicked(section);
            painted(list);
        }));
    }
    std::printf("title-click sort and repaint: median %.1f ms, slowest %.1f ms (%s)\n", median(sorts),
                *std::max_element(sorts.begin(), sorts.end()), qPrintable(cerca->sort()));
    // The same sort on the dataset alone, with the grid following it.
    std::vector<double> datasetSorts;
    for (int k = 0; k < 4; ++k)
        datasetSorts.push_back(timed([&] { cerca->setSort(k % 2 ? QStringLiteral("Nome DESC") : QStringLiteral("Cognome ASC")); }));
    std::printf("  of which the dataset's sort, the grid following: median %.1f ms\n", median(datasetSorts));

    QScrollBar *bar = list.DBGrid1->verticalScrollBar();
    std::vector<double> pages;
    for (int k = 0; k < 50; ++k)
        pages.push_back(timed([&] {
            bar->setValue(bar->value() + bar->pageStep());
            painted(list);
        }));
    std::printf("a page of scrolling and repaint: median %.2f ms, slowest %.2f ms (%d pages)\n", median(pages),
                *std::max_element(pages.begin(), pages.end()), int(pages.size()));

    const double resident = processMegabytes("VmRSS");
    std::printf("resident memory with the list shown: %.0f MB (%.0f MB before the data module; peak %.0f MB)\n", resident,
                residentBefore, processMegabytes("VmHWM"));
    return 0;
}
