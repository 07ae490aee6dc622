// Painting laid-out pages: on images of several resolutions, where the layout
// put things, and into a PDF read back with poppler's tools (text, embedded
// fonts, the picture stored without loss).

#include "LayoutProgress.h"
#include "PageDump.h"
#include "PdfExporter.h"
#include "ReportLayout.h"
#include "ReportError.h"
#include "ReportFixture.h"
#include "ReportPainter.h"

#include <QBuffer>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace ReportFixture;

namespace {

// The output of one of poppler's command-line tools.
QString runTool(const QString &program, const QStringList &arguments)
{
    // Waits without a time limit. A tool that cannot start, crashes or exits with a code other
    // than 0 does not stop the test here: its error output comes back as the result, so the
    // caller's comparison fails and shows the reason.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray pngOf(const QImage &image)
{
    // PNG keeps each pixel exactly, so any loss seen later can only come from the export. The
    // buffer writes straight into bytes, which is why it is opened before the save.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture a lossy encoding would blur: one-pixel stripes of pure colours.
QImage stripes()
{
    // The colour depends on whether x + y is odd, so it changes with each step right or down. The
    // 60 x 40 size is looked up again in the PDF's image list.
    QImage image(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(200, 0, 0) : qRgb(0, 0, 200));
    }
    return image;
}

bool isDark(QRgb pixel)
{
    // The halfway threshold drops the lighter half of the grey pixels that antialiasing leaves
    // along edges and letters.
    return qGray(pixel) < 128;
}

QRect toPixels(const QRectF &mm, double dpi)
{
    // There are 25.4 mm to the inch. The result is rounded outwards, so no touched pixel is left
    // out: at 96 dpi a span from 10 to 30 mm runs from 37.8 to 113.4 and becomes pixels 37 to 113.
    const double scale = dpi / 25.4;
    return QRectF(mm.left() * scale, mm.top() * scale, mm.width() * scale, mm.height() * scale).toAlignedRect();
}

// A list of many rows over several pages, some rows two lines tall, with the
// page count in the footer.
struct ManyRows
{
    ReportTemplate report;
    MemoryDataSet data;

    ReportInput input() const
    {
        // The input only points to data. The struct must stay alive and in place while the input
        // is used, so call this on a named object, not on a temporary.
        ReportInput input;
        input.main = &data;
        return input;
    }
};

ManyRows manyRows()
{
    const QString xml = report(QStringLiteral(
        "<columnHeader><text x=\"0\" y=\"0\" width=\"80\"><b>Cognome e nome</b></text></columnHeader>\n"
        "<detail><text name=\"riga\" x=\"0\" y=\"0\" width=\"40\">{Cognome}</text>"
        "<text name=\"numero\" x=\"45\" y=\"0\" width=\"35\" align=\"right\">{Numero}</text></detail>\n"
        "<pageFooter height=\"6\"><text x=\"0\" y=\"0\" width=\"80\" align=\"center\">Pagina {#page} di {#pages}</text>"
        "</pageFooter>"));
    QStringList rows;
    // Each multiple of 7 gets the long name, which has to wrap in its 40 mm column: 21 of the 150
    // rows, from 7 to 147. Rows of mixed height keep the page breaks from falling at a fixed row
    // count. The running number shows later whether the last row was printed.
    for (int i = 1; i <= 150; ++i)
        rows.append(QStringLiteral("%1|%2").arg(i % 7 ? QStringLiteral("Rossi") : QStringLiteral("Cognome tanto lungo da andare a capo"))
                        .arg(i));
    return {parse(xml), textRows({QStringLiteral("Cognome"), QStringLiteral("Numero")}, rows)};
}

// Stops after a given page.
class StopAfter : public LayoutProgress
{
public:
    explicit StopAfter(int page) : m_page(page) {}
    bool keepGoing(int page, int rowsDone, int rowCount) override
    {
        // Recorded before answering, so the call that stops the work is in the list too. With a
        // limit of 2, page 1 is answered true and page 2 false, which gives two entries.
        m_calls.append({page, rowsDone, rowCount});
        return page < m_page;
    }
    // One entry per call, in call order: page, rows done, row count. The test reads them by these
    // positions.
    QList<QList<int>> m_calls;

private:
    int m_page;
};

} // namespace

// QtTest runs each private slot as a test, except the one ending in _data, which it calls first to
// get the rows for the test of the same name. The tests share no members, so they can run alone or
// in any order.
class TestReportPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintsWhereTheLayoutPlacedThings_data();
    void paintsWhereTheLayoutPlacedThings();
    void exportsPdfWithTextFontsAndPicture();
    void unwritablePdfIsAnError();
    void pageByPageExportPrintsTheKeptPages();
    void stoppedExportLeavesNoFile();
};

void TestReportPaint::paintsWhereTheLayoutPlacedThings_data()
{
    // The same page is painted at about 3.8 and 11.8 pixels per millimetre, so a position that
    // ignored the resolution would miss in at least one row.
    QTest::addColumn<double>("dpi");
    QTest::newRow("screen") << 96.0;
    QTest::newRow("printer") << 300.0;
}

void TestReportPaint::paintsWhereTheLayoutPlacedThings()
{
    QFETCH(double, dpi);
    // The box ends at 25 mm and the text starts at 30 mm. That gap, about 19 pixels at 96 dpi,
    // keeps the one-pixel tolerances used below from meeting.
    const QString xml = report(QStringLiteral(
        "<detail>\n"
        "  <box name=\"nero\" x=\"5\" y=\"5\" width=\"20\" height=\"10\" border=\"0\" fill=\"#000000\"/>\n"
        "  <text name=\"nome\" x=\"30\" y=\"5\" width=\"50\">{Cognome}</text>\n"
        "</detail>"));
    const ReportDocument document =
        layOut(parse(xml), textRows({QStringLiteral("Cognome")}, {QStringLiteral("Rossi Mario")}));
    // The expected rectangles come from the dump of the laid-out page and not from the numbers in
    // the template, so they are measured from the same page corner as the image.
    const DumpPage page = readDump(PageDump::dump(document)).first();
    const QRectF box = itemsNamed(page, QStringLiteral("box"), QStringLiteral("nero")).first().rect;
    const QRectF text = itemsNamed(page, QStringLiteral("text"), QStringLiteral("nome")).first().rect;

    const QSize size = toPixels(QRectF(QPointF(0, 0), document.pageSize()), dpi).size();
    QImage image(size, QImage::Format_RGB32);
    // The image stores its resolution in dots per metre: 96 dpi becomes 3780 and 300 dpi becomes
    // 11811. It is set before the painter opens, so that the painter sees the intended resolution.
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage has undefined contents; without the fill, leftover pixels could count as ink.
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportPainter::paintPage(painter, document, 0);
    painter.end();

    // The box is painted over its rectangle, the text's ink inside its own, and
    // nothing anywhere else.
    const QRect boxPixels = toPixels(box, dpi);
    // One pixel of slack on each side allows for rounding and for smoothed letter edges.
    const QRect textPixels = toPixels(text, dpi).adjusted(-1, -1, 1, 1);
    QVERIFY(isDark(image.pixel(boxPixels.center())));
    // The corners are tested one pixel inwards, because an outermost pixel may be covered only in
    // part: an edge at 37.8 fills just a fifth of pixel 37, which stays light.
    QVERIFY(isDark(image.pixel(boxPixels.topLeft() + QPoint(1, 1))));
    QVERIFY(isDark(image.pixel(boxPixels.bottomRight() - QPoint(1, 1))));
    int inkInText = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isDark(image.pixel(x, y)))
                continue;
            const QPoint point(x, y);
            if (textPixels.contains(point))
                ++inkInText;
            else
                QVERIFY2(boxPixels.adjusted(-1, -1, 1, 1).contains(point), qPrintable(QStringLiteral("ink at %1,%2")
                                                                                          .arg(x)
                                                                                          .arg(y)));
        }
    }
    // Without a minimum, a page with no text at all would pass the scan above.
    QVERIFY(inkInText > 20);
}

void TestReportPaint::exportsPdfWithTextFontsAndPicture()
{
    // A5 is 148 mm wide, so the two 15 mm margins leave the 118 mm that the widths below fill.
    const QString head = QStringLiteral(
        "<page size=\"A5\" marginTop=\"15\" marginBottom=\"15\" marginLeft=\"15\" marginRight=\"15\"/>\n"
        "<font id=\"n\" family=\"Liberation Serif\" size=\"12\"/>\n");
    const QString xml = report(
        QStringLiteral("<reportHeader>\n"
                       "  <subreport name=\"Intestazione\" x=\"0\" y=\"0\" width=\"118\" height=\"20\">\n"
                       "    <reportHeader><image name=\"logo\" field=\"Logo\" x=\"0\" y=\"0\" width=\"30\" height=\"20\""
                       " align=\"left\"/>\n"
                       "    <text x=\"35\" y=\"5\" width=\"80\">{RagioneSociale|upper}</text></reportHeader>\n"
                       "  </subreport>\n"
                       "</reportHeader>\n"
                       "<detail newPageAfter=\"true\"><text x=\"0\" y=\"0\" width=\"118\">Certificato di {Nome} "
                       "{Cognome}, nata il {DataNascita|date:d MMMM yyyy}</text></detail>\n"
                       "<pageFooter height=\"6\"><text x=\"0\" y=\"0\" width=\"118\" align=\"right\">Pagina {#page} "
                       "di {#pages}</text></pageFooter>"),
        head);
    // The main data set drives the detail, one page per person. The second one, handed over by
    // pointer in the list, supplies the subreport's name and logo.
    MemoryDataSet people({{QStringLiteral("Cognome"), ReportDataSet::ColumnType::Text},
                          {QStringLiteral("Nome"), ReportDataSet::ColumnType::Text},
                          {QStringLiteral("DataNascita"), ReportDataSet::ColumnType::DateTime}});
    people.addRow({QStringLiteral("Rossi"), QStringLiteral("Maria"), QStringLiteral("1990-05-12 00:00:00")});
    people.addRow({QStringLiteral("Bianchi"), QStringLiteral("Lucia"), QStringLiteral("1985-11-03 00:00:00")});
    MemoryDataSet parish({{QStringLiteral("RagioneSociale"), ReportDataSet::ColumnType::Text},
                          {QStringLiteral("Logo"), ReportDataSet::ColumnType::Bytes}});
    parish.addRow({QStringLiteral("Parrocchia di Santa Lucia"), pngOf(stripes())});

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("certificati.pdf"));
    PdfExporter::write(layOut(parse(xml), people, {&parish}), pdf);

    // pdftotext ends each page with a form feed, so splitting there gives one string per page, and
    // the empty piece after the last one is dropped.
    const QStringList pages = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                                  .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    const QStringList expected[] = {
        {QStringLiteral("PARROCCHIA DI SANTA LUCIA"), QStringLiteral("Certificato di Maria Rossi, nata il 12 maggio 1990"),
         QStringLiteral("Pagina 1 di 2")},
        {QStringLiteral("Certificato di Lucia Bianchi, nata il 3 novembre 1985"), QStringLiteral("Pagina 2 di 2")},
    };
    for (int page = 0; page < 2; ++page) {
        // Each search starts where the previous match ended, so the lines must also appear in the
        // expected order.
        int from = 0;
        for (const QString &line : expected[page]) {
            const int at = int(pages.at(page).indexOf(line, from));
            QVERIFY2(at >= 0, qPrintable(line + QStringLiteral(" not in:\n") + pages.at(page)));
            from = at + int(line.size());
        }
    }
    QVERIFY(!pages.at(1).contains(QStringLiteral("PARROCCHIA")));

    const QString fonts = runTool(QStringLiteral("pdffonts"), {pdf});
    QVERIFY2(fonts.contains(QStringLiteral("LiberationSerif")), qPrintable(fonts));
    // The first two lines are the table's headings. Embedded subsets carry a prefix before the
    // font name, hence the search with contains above.
    for (const QString &line : fonts.split(QLatin1Char('\n')).mid(2, -1)) {
        if (!line.trimmed().isEmpty())
            QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(QStringLiteral("not embedded: ") + line));
    }

    // page num type width height color comp bpc enc ...
    const QStringList images = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                   .mid(2);
    // A single entry means that the picture is stored once and without a separate mask, which
    // would be listed on its own line.
    QCOMPARE(images.size(), 1);
    // Collapsing the padding makes the columns countable from 0: width is 3, height 4 and encoding
    // 8. Finding 60 and 40 shows that the picture was not resampled.
    const QStringList columns = images.first().simplified().split(QLatin1Char(' '));
    QCOMPARE(columns.at(3), QStringLiteral("60"));
    QCOMPARE(columns.at(4), QStringLiteral("40"));
    QVERIFY2(columns.at(8) != QLatin1String("jpeg"), qPrintable(images.first()));
}

void TestReportPaint::unwritablePdfIsAnError()
{
    QTemporaryDir dir;
    // The folder manca is never created, so the file cannot be opened for writing.
    const QString pdf = dir.filePath(QStringLiteral("manca/certificato.pdf"));
    // Laid out before the try block, so an error in the layout is not mistaken for the expected
    // one.
    const ReportDocument document = layOut(parse(report(QStringLiteral("<detail/>"))), MemoryDataSet());
    try {
        PdfExporter::write(document, pdf);
        QFAIL("a PDF was written into a missing folder");
    } catch (const ReportError &error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("Il file \"%1\" non si può scrivere").arg(pdf)),
                 qPrintable(error.message()));
    }
}

// Laid out and painted a page at a time, with nothing kept, the report prints
// exactly the pages the kept layout gives, page numbers and count included.
void TestReportPaint::pageByPageExportPrintsTheKeptPages()
{
    const ManyRows list = manyRows();
    const ReportInput input = list.input();
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.pdf"));
    const QString streamed = dir.filePath(QStringLiteral("streamed.pdf"));
    const ReportDocument document = ReportLayout::layOut(list.report, input);
    PdfExporter::write(document, kept);
    // This layout is handed over unfinished and the export drives it page by page, whereas the
    // document above already holds all its pages.
    ReportLayout layout(list.report, input);
    QVERIFY(PdfExporter::write(layout, streamed));

    const auto text = [](const QString &pdf) {
        return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    };
    QVERIFY(document.pageCount() > 5);
    QCOMPARE(layout.pagesDone(), document.pageCount());
    // The extracted text is compared and not the bytes, since a PDF may also record things such as
    // its creation time.
    QCOMPARE(text(streamed), text(kept));
    const QStringList pages = text(streamed).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // This also catches a failing tool: the same error message twice would compare equal above,
    // but it counts as a single page.
    QCOMPARE(pages.size(), document.pageCount());
    // Both %1 marks take the same number, so with 8 pages the last footer must read "Pagina 8 di
    // 8".
    QVERIFY(pages.last().contains(QStringLiteral("Pagina %1 di %1").arg(document.pageCount())));
    QVERIFY(pages.last().contains(QStringLiteral("150")));
}

// Stopped between two pages, the export leaves no file, and a file of the same
// name written before stays as it was.
void TestReportPaint::stoppedExportLeavesNoFile()
{
    const ManyRows list = manyRows();
    const ReportInput input = list.input();
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("nuovo.pdf"));
    const QString earlier = dir.filePath(QStringLiteral("vecchio.pdf"));
    {
        // The inner block closes the file, so its contents are on disk before the export starts.
        QFile file(earlier);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("prima");
    }
    for (const QString &pdf : {fresh, earlier}) {
        // A layout and a stopper are made anew for each path, as both keep state from the run
        // before.
        ReportLayout layout(list.report, input);
        StopAfter stop(2);
        QVERIFY(!PdfExporter::write(layout, pdf, &stop));
        // Asked after each page while the pages are counted; rows out of all the rows.
        QCOMPARE(stop.m_calls.size(), 2);
        QCOMPARE(stop.m_calls.first().at(0), 1);
        // The total of 150 is already given on the first call, while the rows done grow from page
        // to page.
        QCOMPARE(stop.m_calls.first().at(2), 150);
        QVERIFY(stop.m_calls.first().at(1) > 0 && stop.m_calls.first().at(1) < stop.m_calls.last().at(1));
    }
    QVERIFY(!QFile::exists(fresh));
    QFile file(earlier);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("prima"));
    // The listing would also show a partial file left behind under another name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("vecchio.pdf")});
}

// Supplies main with the application object that fonts and painting need. The moc file is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestReportPaint)
#include "tst_reportpaint.moc"
