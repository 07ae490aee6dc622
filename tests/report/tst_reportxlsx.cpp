// A list's rows exported to a workbook, read back with openpyxl: the column
// titles in bold above the frozen pane, the columns as wide as on paper, a row
// per row of the data with dates as dates, numbers as numbers and texts as the
// report prints them; a stop or a fault leaves no file.

#include "LayoutProgress.h"
#include "MemoryDataSet.h"
#include "ReportError.h"
#include "ReportFixture.h"
#include "ReportInput.h"
#include "ReportLayout.h"
#include "WorkbookReadBack.h"
#include "WorkbookWriter.h"
#include "XlsxExporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

using namespace ReportFixture;

namespace {

using Type = ReportDataSet::ColumnType;

// An A5 list whose columns the file gives out of their order across the page,
// with a composite column and a summary; titles in bold as the header prints them.
const char *const listXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Elenco di prova" list="true">
  <page size="A5" marginTop="10" marginBottom="10" marginLeft="10" marginRight="10"/>
  <font id="cella" family="Liberation Sans" size="9"/>
  <font id="titolo" family="Liberation Sans" size="9" bold="true"/>
  <pageHeader height="8"><text x="0" y="0" width="128" font="titolo">Elenco di prova</text></pageHeader>
  <columnHeader height="6">
    <box x="0" y="0" width="128" height="5" border="0" fill="#e6e6e6"/>
    <text x="0" y="0" width="30" font="titolo">Cognome</text>
    <text x="32" y="0" width="20" font="titolo">Nome</text>
    <text x="54" y="0" width="20" font="titolo">Data di<br/>nascita</text>
    <text x="76" y="0" width="10" font="titolo">Figli</text>
    <text x="88" y="0" width="40" font="titolo">Residenza</text>
  </columnHeader>
  <detail height="5">
    <text x="88" y="0" width="40">{Cap} {Comune|upper}</text>
    <text x="0" y="0" width="30">{Cognome}</text>
    <text x="32" y="0" width="20">{Nome}</text>
    <text x="54" y="0" width="20">{DataNascita|date:dd/MM/yyyy}</text>
    <text x="76" y="0" width="10">{Figli}</text>
    <line x1="0" y1="4.8" x2="128" y2="4.8" thickness="0.25"/>
  </detail>
  <summary><text x="0" y="1" width="128">Totale: {#count}</text></summary>
</report>)";

// In order across the page (x of 0, 32, 54, 76, 88), not the order of the detail above, where
// Residenza comes first. The index here is the column number the tests use. The break in "Data
// di<br/>nascita" reads back as one space.
const QStringList titles{"Cognome", "Nome", "Data di nascita", "Figli", "Residenza"};
// Sixty details of 5 mm need 300 mm, more than the 210 mm height of an A5 page, so the printed
// list must run over several pages.
constexpr int rowCount = 60;

// The rows of the list: the first few of each kind of cell, then people enough
// for several pages.
MemoryDataSet people()
{
    // The names must match the fields between braces in listXml. Cap and Comune have no column of
    // their own: both end in the one cell of Residenza.
    MemoryDataSet data{{QStringLiteral("Cognome"), Type::Text},
                       {QStringLiteral("Nome"), Type::Text},
                       {QStringLiteral("DataNascita"), Type::DateTime},
                       {QStringLiteral("Figli"), Type::Integer},
                       {QStringLiteral("Cap"), Type::Text},
                       {QStringLiteral("Comune"), Type::Text}};
    // The first four rows are read by position in cellsKeepTheirKind_data: row n of the data is
    // row n + 1 of the sheet, counted from 0, because the titles take row 0. Changing their order
    // means changing the numbers there.
    data.addRow({QStringLiteral("D'Amico"), QStringLiteral("Maria"), QStringLiteral("1950-05-12 00:00:00"), 2,
                 QStringLiteral("00184"), QStringLiteral("Roma")});
    // Null name and date beside a nought: the first two must give empty cells, the third a number.
    // With Cap and Comune both empty, only the blank between them is left to print.
    data.addRow({QStringLiteral("Rossi"), QVariant(), QVariant(), 0, QString(), QString()});
    data.addRow({QStringLiteral("Bianchi"), QStringLiteral("Èrica"), QStringLiteral("1890-03-04 00:00:00"), QVariant(),
                 QStringLiteral("20121"), QStringLiteral("Milano")});
    data.addRow({QStringLiteral("Verdi"), QStringLiteral("Luca"), QStringLiteral("1990-01-02 10:30:00"), 1, QString(),
                 QStringLiteral("Torino")});
    // Starts from the rows already added, so another special row above keeps the total at
    // rowCount. Figli takes the row's own index, which makes the last row recognisable by 59.
    for (int i = int(data.rowCount()); i < rowCount; ++i)
        data.addRow({QStringLiteral("Persona %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Nome"),
                     QStringLiteral("1970-01-01 00:00:00"), i, QStringLiteral("00100"), QStringLiteral("Roma")});
    return data;
}

// The input keeps a pointer to the data, not a copy: the data set must outlive the returned value,
// so no temporary may be passed here.
ReportInput inputOf(const ReportDataSet &data)
{
    ReportInput input;
    input.main = &data;
    input.printDate = QDate(2024, 3, 9);
    return input;
}

// Says stop after a number of rows, and counts what it was told.
class StopAfter : public LayoutProgress
{
public:
    explicit StopAfter(int rows) : m_rows(rows) {}
    bool keepGoing(int, int rowsDone, int) override { return rowsDone < m_rows; }
    // The row that reaches the limit is counted before the answer is no: with a limit of 10, rows
    // 1 to 9 return true and row 10 returns false, leaving calls at 10.
    bool rowsWritten(int rowsDone, int rowCount) override
    {
        ++calls;
        lastCount = rowCount;
        return rowsDone < m_rows;
    }
    int calls = 0;
    int lastCount = 0;

private:
    int m_rows;
};

// A list of one column, titled and filled by the field of that name.
ReportTemplate oneColumnList(const QString &field)
{
    // The field name goes in twice, bare as the title and between braces as the field. The list
    // attribute is then added by replacing the root tag as report() writes it; if that text were
    // different, the replacement would do nothing and the template would stay without the
    // attribute.
    return parse(report(QStringLiteral("<columnHeader><text x=\"0\" y=\"0\" width=\"40\">%1</text>"
                                       "</columnHeader><detail><text x=\"0\" y=\"0\" width=\"40\">"
                                       "{%1}</text></detail>")
                            .arg(field))
                     .replace(QStringLiteral("<report version=\"1\">"), QStringLiteral("<report version=\"1\" list=\"true\">")));
}

// Returns the message of the ReportError thrown by the export, or an empty string when none is
// thrown. Other exceptions pass through and fail the test.
QString exportError(const ReportTemplate &report, const ReportDataSet &data, const QString &file)
{
    try {
        XlsxExporter::write(report, inputOf(data), file);
    } catch (const ReportError &error) {
        return error.message();
    }
    return QString();
}

} // namespace

// Tests of the exporter, run by Qt Test in the order of the slots. The template and the people are
// built once for the object and only read; the directory is new for each test and each data row,
// while the workbook read back is kept from one to the next.
class TestReportXlsx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void titlesWidthsAndFrozenRow();
    void cellsKeepTheirKind_data();
    void cellsKeepTheirKind();
    void timeShownWhereTheReportPrintsIt();
    void charactersXmlDoesNotHoldAreReplaced();
    void everyRowOfEveryPage();
    void emptyListKeepsTheTitles();
    void stopLeavesNoFile_data();
    void stopLeavesNoFile();
    void faultsWriteNothing_data();
    void faultsWriteNothing();
    void sheetName_data();
    void sheetName();

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }
    // The list exported to elenco.xlsx and read back, once for the tests that only read it.
    const WorkbookReadBack &exported();

    std::unique_ptr<QTemporaryDir> m_dir;
    ReportTemplate m_list = parse(QString::fromUtf8(listXml), QStringLiteral("Elenco.rpt"));
    MemoryDataSet m_people = people();
    // Empty until exported() is first called. It outlives the directory its file was written in,
    // so later tests work on what was read and cannot open elenco.xlsx again.
    std::optional<WorkbookReadBack> m_book;
};

void TestReportXlsx::init()
{
    // Runs before each test function and each of its data rows. Assigning the new directory
    // destroys the old one together with its files, so the tests that list the directory start
    // from an empty one.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

const WorkbookReadBack &TestReportXlsx::exported()
{
    // Export and reading happen at the first call, whichever test makes it, so a test can also be
    // run alone. The reference stays good afterwards because m_book is not reset.
    if (m_book)
        return *m_book;
    // A false return is stored as a book with no rows and an error text, and is not tried again.
    // Callers must therefore check error before touching rows: first() on an empty list is not
    // allowed.
    if (XlsxExporter::write(m_list, inputOf(m_people), file(QStringLiteral("elenco.xlsx"))))
        m_book = WorkbookReadBack::read(file(QStringLiteral("elenco.xlsx")));
    else
        m_book = WorkbookReadBack{{}, {}, {}, {}, QStringLiteral("the export stopped by itself")};
    return *m_book;
}

// The titles row stays in view; each column holds on screen about as many
// characters as its text holds on paper: a digit of Liberation Sans 9 pt is
// 1.77 mm, so 17 of them fill 30 mm.
void TestReportXlsx::titlesWidthsAndFrozenRow()
{
    const WorkbookReadBack &book = exported();
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.sheets, QStringList{QStringLiteral("Elenco di prova")});
    // A2 is the first cell that scrolls: the row above it is frozen and, being in column A, it
    // freezes no column.
    QCOMPARE(book.frozen, QStringLiteral("A2"));
    QStringList read;
    for (const WorkbookReadBack::Cell &cell : book.rows.first()) {
        read.append(cell.value.toString());
        QVERIFY2(cell.bold, qPrintable(cell.value.toString()));
    }
    QCOMPARE(read, titles);
    // A data cell must not be bold, or the check on the titles would also pass with the whole
    // sheet in bold.
    QVERIFY(!book.rows.at(1).first().bold);
    QCOMPARE(book.widths.size(), titles.size());
    // 30 mm / 1.77 mm is about 16.9 characters; the range leaves about two on either side.
    QVERIFY2(book.widths.at(0) > 15 && book.widths.at(0) < 19, qPrintable(QString::number(book.widths.at(0))));
    // The spreadsheet adds a margin to each width: the ratio of 40 mm to 20 mm is nearly 2.
    const double ratio = book.widths.at(4) / book.widths.at(1);
    // The same margin on both widths pulls the ratio under 2: 22.6 and 11.3 characters with 0.7
    // added to each give 23.3 / 12.0, about 1.94.
    QVERIFY2(ratio > 1.9 && ratio < 2.05, qPrintable(QString::number(ratio)));
}

void TestReportXlsx::cellsKeepTheirKind_data()
{
    // Row and column count from 0, the titles being row 0; "row 1" is the first person of
    // people().
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");

    const QString general = QStringLiteral("General");
    const QString day = QStringLiteral("dd/mm/yyyy");
    QTest::newRow("an apostrophe") << 1 << 0 << "text" << QVariant(QStringLiteral("D'Amico")) << general;
    QTest::newRow("a date, shown as the report shows it")
        << 1 << 2 << "date" << QVariant(QStringLiteral("1950-05-12 00:00:00")) << day;
    QTest::newRow("a number") << 1 << 3 << "number" << QVariant(2) << general;
    // Two fields and the blank between them make one text: the noughts in front of the postcode
    // stay and the upper filter applies to Comune alone.
    QTest::newRow("fields and words, formatted") << 1 << 4 << "text" << QVariant(QStringLiteral("00184 ROMA")) << general;
    QTest::newRow("an empty field") << 2 << 1 << "empty" << QVariant() << general;
    QTest::newRow("an empty date") << 2 << 2 << "empty" << QVariant() << general;
    QTest::newRow("nought is a number") << 2 << 3 << "number" << QVariant(0) << general;
    // Cap and Comune are both empty, so the template yields a single blank; the cell must be empty
    // and not a text holding a space.
    QTest::newRow("only blanks printed") << 2 << 4 << "empty" << QVariant() << general;
    QTest::newRow("accents") << 3 << 1 << "text" << QVariant(QStringLiteral("Èrica")) << general;
    QTest::newRow("before 1900, which a workbook holds no date for")
        << 3 << 2 << "text" << QVariant(QStringLiteral("04/03/1890")) << general;
    QTest::newRow("the time kept, shown as the pattern shows it")
        << 4 << 2 << "date" << QVariant(QStringLiteral("1990-01-02 10:30:00")) << day;
    // Here the blank before the town is kept, since the text is more than blanks.
    QTest::newRow("a field empty among words") << 4 << 4 << "text" << QVariant(QStringLiteral(" TORINO")) << general;
}

void TestReportXlsx::cellsKeepTheirKind()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, kind);
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    const WorkbookReadBack &book = exported();
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    // value() gives a default cell for a row or column that is not there, so a short sheet fails
    // the comparisons below instead of reading out of range.
    const WorkbookReadBack::Cell cell = book.rows.value(row).value(column);
    QCOMPARE(cell.kind, kind);
    QCOMPARE(cell.format, format);
    // Numbers are compared as doubles, whatever numeric type each side holds. The other kinds go
    // through text, where a null value becomes an empty string and so matches an empty cell.
    if (kind == QLatin1String("number"))
        QCOMPARE(cell.value.toDouble(), value.toDouble());
    else
        QCOMPARE(cell.value.toString(), value.toString());
}

// A date and time printed in the Italian form, with its time when it is not
// midnight: the cell shows what the page shows.
void TestReportXlsx::timeShownWhereTheReportPrintsIt()
{
    const ReportTemplate list = oneColumnList(QStringLiteral("Quando"));
    MemoryDataSet data{{QStringLiteral("Quando"), Type::DateTime}};
    data.addRow({QStringLiteral("2024-03-09 00:00:00")});
    data.addRow({QStringLiteral("2024-03-09 18:45:10")});
    QVERIFY(XlsxExporter::write(list, inputOf(data), file(QStringLiteral("ore.xlsx"))));
    const WorkbookReadBack book = WorkbookReadBack::read(file(QStringLiteral("ore.xlsx")));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    // Both cells keep the full date and time; only the number format differs, chosen cell by cell
    // within the same column.
    QCOMPARE(book.column(0), (QStringList{"2024-03-09 00:00:00", "2024-03-09 18:45:10"}));
    QCOMPARE(book.rows.at(1).first().format, QStringLiteral("dd/mm/yyyy"));
    QCOMPARE(book.rows.at(2).first().format, QStringLiteral("dd/mm/yyyy hh:mm:ss"));
}

// A name with U+FFFE (as a damaged import leaves it) or a control character
// pasted from another program: the workbook opens, with U+FFFD in their place;
// tabs, accents and letters beyond the first plane stay.
void TestReportXlsx::charactersXmlDoesNotHoldAreReplaced()
{
    const ReportTemplate list = oneColumnList(QStringLiteral("Cognome"));
    const QChar replaced = QChar::ReplacementCharacter;
    // Noncharacters, control characters, and a low surrogate without its partner. U+1D11E is
    // itself a surrogate pair in UTF-16, so the last name checks that a whole pair passes while
    // the lone half after it is replaced.
    const QString stored[] = {
        QStringLiteral("Ros") + QChar(0xfffe) + QStringLiteral("si") + QChar(0xffff),
        QStringLiteral("Nicol\u00f2") + QChar(0x1) + QStringLiteral("\tD'Amico") + QChar(0x1f) + QChar(0x0b),
        QStringLiteral("Esposito \U0001D11E") + QChar(0xdc00),
    };
    MemoryDataSet data{{QStringLiteral("Cognome"), Type::Text}};
    for (const QString &name : stored)
        data.addRow({name});
    QVERIFY(XlsxExporter::write(list, inputOf(data), file(QStringLiteral("nomi.xlsx"))));
    const WorkbookReadBack book = WorkbookReadBack::read(file(QStringLiteral("nomi.xlsx")));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    // One replacement for each bad character, neighbours included: 0x1f and 0x0b at the end of the
    // second name give two.
    QCOMPARE(book.column(0),
             (QStringList{QStringLiteral("Ros") + replaced + QStringLiteral("si") + replaced,
                          QStringLiteral("Nicol\u00f2") + replaced + QStringLiteral("\tD'Amico") + replaced + replaced,
                          QStringLiteral("Esposito \U0001D11E") + replaced}));
}

// The printed list takes several pages; the workbook has all its rows, in order,
// below the one row of titles, and nothing of the page headers or the summary.
void TestReportXlsx::everyRowOfEveryPage()
{
    // Guards the test itself: if the list fitted on one page, the checks below would say nothing
    // about page breaks.
    QVERIFY(ReportLayout::layOut(m_list, inputOf(m_people)).pageCount() > 1);
    const WorkbookReadBack &book = exported();
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    // Sixty people and the titles make 61; a repeated header or the "Totale" line would raise the
    // count.
    QCOMPARE(book.rows.size(), rowCount + 1);
    QStringList surnames;
    for (int row = 0; row < rowCount; ++row)
        surnames.append(m_people.value(row, 0).toString());
    QCOMPARE(book.column(0), surnames);
    QCOMPARE(book.rows.last().value(3).value.toInt(), rowCount - 1);
}

void TestReportXlsx::emptyListKeepsTheTitles()
{
    // The same columns as people() but no rows, so every field of the template can still be found.
    const MemoryDataSet none{{QStringLiteral("Cognome"), Type::Text},
                             {QStringLiteral("Nome"), Type::Text},
                             {QStringLiteral("DataNascita"), Type::DateTime},
                             {QStringLiteral("Figli"), Type::Integer},
                             {QStringLiteral("Cap"), Type::Text},
                             {QStringLiteral("Comune"), Type::Text}};
    QVERIFY(XlsxExporter::write(m_list, inputOf(none), file(QStringLiteral("vuoto.xlsx"))));
    const WorkbookReadBack book = WorkbookReadBack::read(file(QStringLiteral("vuoto.xlsx")));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.rows.size(), 1);
    QCOMPARE(book.rows.first().size(), titles.size());
    QCOMPARE(book.frozen, QStringLiteral("A2"));
}

void TestReportXlsx::stopLeavesNoFile_data()
{
    QTest::addColumn<bool>("earlier");
    QTest::newRow("no file before") << false;
    QTest::newRow("an earlier file kept as it was") << true;
}

// "Annulla" after ten rows: nothing is written, nothing is left aside.
void TestReportXlsx::stopLeavesNoFile()
{
    QFETCH(bool, earlier);
    const QString target = file(QStringLiteral("elenco.xlsx"));
    if (earlier) {
        // The file is closed when this block ends, which puts its bytes on disk before the export
        // starts.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("prima");
    }
    StopAfter progress(10);
    // A stop is reported by returning false, not by an exception as the faults are.
    QVERIFY(!XlsxExporter::write(m_list, inputOf(m_people), target, &progress));
    // Ten calls show that rows are reported one at a time, counted from 1, and that none is
    // reported after the refusal.
    QCOMPARE(progress.calls, 10);
    QCOMPARE(progress.lastCount, rowCount);
    // Hidden files are listed too, so that a temporary file with a leading dot would be noticed.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), earlier ? QStringList{"elenco.xlsx"} : QStringList());
    if (earlier) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("prima"));
    }
}

void TestReportXlsx::faultsWriteNothing_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("message");

    const QString list = QString::fromUtf8(listXml);
    QTest::newRow("a certificate is no list")
        << report(QStringLiteral("<detail><text x=\"0\" y=\"0\" width=\"80\">{Cognome}</text></detail>"))
        << QStringLiteral("elenco.xlsx")
        << QStringLiteral("La stampa \"prova\" non è un elenco: in un foglio di calcolo si esportano solo gli elenchi. "
                          "Esportarla in PDF.");
    // The expected text ends at the colon, because what follows is the reason and may vary with
    // the system; %1 is filled with the full path in the test.
    QTest::newRow("a folder that is not there")
        << list << QStringLiteral("manca/elenco.xlsx") << QStringLiteral("Il file \"%1\" non si può scrivere: ");
    // The braces limit the replacement to the field in the detail; the title "Nome" in the column
    // header stays.
    QTest::newRow("a field the data lack") << QString(list).replace(QStringLiteral("{Nome}"), QStringLiteral("{Secondo}"))
                                           << QStringLiteral("elenco.xlsx") << QStringLiteral("Secondo");
}

void TestReportXlsx::faultsWriteNothing()
{
    QFETCH(QString, xml);
    QFETCH(QString, fileName);
    QFETCH(QString, message);
    const QString target = file(fileName);
    // The template is parsed before exportError is entered, so a parsing error is not mistaken for
    // the export's message.
    const QString error = exportError(parse(xml), m_people, target);
    QVERIFY2(error.contains(message.contains(QLatin1String("%1")) ? message.arg(target) : message), qPrintable(error));
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestReportXlsx::sheetName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("sheet");
    QTest::newRow("a title") << QStringLiteral("Elenco dei Fedeli") << QStringLiteral("Elenco dei Fedeli");
    // Forbidden characters become blanks, runs of blanks become one and the ends are trimmed: "]:
    // " leaves a single space before the a, and the final "?" leaves nothing.
    QTest::newRow("characters a sheet cannot hold")
        << QStringLiteral("Fedeli [2024]: a/b*c?") << QStringLiteral("Fedeli 2024 a b c");
    QTest::newRow("apostrophes at the ends") << QStringLiteral("'Elenco'") << QStringLiteral("Elenco");
    QTest::newRow("an apostrophe inside kept") << QStringLiteral("Elenco dell'anno") << QStringLiteral("Elenco dell'anno");
    QTest::newRow("cut at 31 characters") << QStringLiteral("Elenco dei Fedeli della Parrocchia di San Marco")
                                          << QStringLiteral("Elenco dei Fedeli della Parrocc");
    // When only blanks remain, the name falls back to "Elenco", so the sheet is not left without
    // one.
    QTest::newRow("nothing left") << QStringLiteral(" [?] ") << QStringLiteral("Elenco");
    // In a sheet name these characters become blanks, unlike in cells, where U+FFFD takes their
    // place.
    QTest::newRow("characters XML does not hold")
        << QStringLiteral("Elenco") + QChar(0xfffe) + QStringLiteral("dei") + QChar(0x1) + QStringLiteral("Fedeli")
        << QStringLiteral("Elenco dei Fedeli");
}

void TestReportXlsx::sheetName()
{
    QFETCH(QString, title);
    QFETCH(QString, sheet);
    QCOMPARE(WorkbookWriter::sheetNameFor(title), sheet);
}

QTEST_MAIN(TestReportXlsx)
#include "tst_reportxlsx.moc"
