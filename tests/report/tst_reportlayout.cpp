// The layout of small templates, checked through the page dump: growing texts,
// paragraphs across pages, column headers, page numbers, page breaks, the
// no-data section, sub-reports, and the errors for missing fields and fonts.

#include "LayoutDevice.h"
#include "PageDump.h"
#include "ReportError.h"
#include "ReportFixture.h"
#include "ReportFonts.h"
#include "TextBlock.h"
#include "TextCache.h"

#include <QtTest>

using namespace ReportFixture;

namespace {

// The body of the fixture's page starts 10 mm from the top; 80 mm of room.
constexpr double bodyTop = 10;
// The dump rounds to a tenth of a millimetre.
constexpr double tolerance = 0.11;

// Words are padded to three digits, so 3 becomes "w003" and the words up to "w999" all have four
// characters. Since no two words are alike, a word that gets lost, printed twice or cut at a page
// break shows up when the printed lines are joined again and compared with this string. A count of
// 0 gives an empty string.
QString numberedWords(int count)
{
    QStringList words;
    for (int i = 1; i <= count; ++i)
        words.append(QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')));
    return words.join(QLatin1Char(' '));
}

// Gives row values such as "Persona 01" to "Persona 30". The running number makes the values
// distinct, so a comparison of the printed list with this one checks the order of the rows as well
// as their presence. Numbers are padded to two digits; from 100 on they simply grow longer.
QStringList numbered(const QString &stem, int count)
{
    QStringList rows;
    for (int i = 1; i <= count; ++i)
        rows.append(QStringLiteral("%1 %2").arg(stem).arg(i, 2, 10, QLatin1Char('0')));
    return rows;
}

// Lays the template out for the sake of its failure: the dump itself is thrown away and the
// message of the ReportError is returned. An empty string means that the layout went through,
// which is how the tests state that no error is expected. Exceptions of other types are not caught
// here and reach the test framework.
QString layoutError(const QString &xml, const ReportDataSet &data, const QVector<const ReportDataSet *> &subreports = {})
{
    try {
        dump(xml, data, subreports);
    } catch (const ReportError &error) {
        return error.message();
    }
    return QString();
}

// The style of a font of the reports, as a template declares it.
int styleOf(TextCache &styles, const QString &family, double pointSize)
{
    // The blocks tested directly do not go through dump(), so the report fonts are loaded here,
    // before resolve() looks the family up.
    ReportFonts::ensureLoaded();
    TemplateFont declared;
    declared.family = family;
    declared.pointSize = pointSize;
    return styles.style(ReportFonts::resolve(declared, QStringLiteral("prova.rpt")));
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot named like a test plus
// "_data" is not a test itself: it fills the table of rows, and the test runs once for each row,
// reading it with QFETCH. A new test therefore has to be declared in this section to be run, and a
// column's name and type must agree between the two functions.
class TestReportLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void growingTextPushesWhatLiesBelow_data();
    void growingTextPushesWhatLiesBelow();
    void collapsingTextTakesNoRoomWhenEmpty();
    void longParagraphBreaksAcrossPagesAtLines();
    void textOfManyMetresFlowsOntoAllItsPages();
    void lineEndsOfAValueBreakItsLines_data();
    void lineEndsOfAValueBreakItsLines();
    void keepTogetherMovesTheWholeBand_data();
    void keepTogetherMovesTheWholeBand();
    void groupMovesWholeWithTheLinesItFollows_data();
    void groupMovesWholeWithTheLinesItFollows();
    void objectTallerThanThePageIsClippedAboveTheFooter();
    void columnHeaderOnEveryPageWithDetailRows();
    void rowsBreakBelowATallColumnHeader();
    void columnHeaderLeavingNoRoomForARowIsAnError();
    void pageNumberOfPageCount_data();
    void pageNumberOfPageCount();
    void newPageAfterEachRow();
    void noDataSectionForAnEmptyDataSet_data();
    void noDataSectionForAnEmptyDataSet();
    void subreportsPrintTheirBoundData_data();
    void subreportsPrintTheirBoundData();
    void missingFieldIsAnError_data();
    void missingFieldIsAnError();
    void missingFontIsAnError();
    void alignmentOfLines_data();
    void alignmentOfLines();
    void runsOfAnotherFontKeepTheirSize();
    void plainLineSitsWhereQTextLayoutPutsIt_data();
    void plainLineSitsWhereQTextLayoutPutsIt();
    void wordLongerThanALineBreaksWithWorkAsLongAsTheWord();
};

// The grow column goes into the template, while pushed is the outcome expected. The two differ in
// the second row, where a text is free to grow but fits its 5 mm, so growing must depend on the
// content and not on the attribute alone.
void TestReportLayout::growingTextPushesWhatLiesBelow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("grow");
    QTest::addColumn<bool>("pushed");
    const QString longText = QStringLiteral("Una nota lunga che in trenta millimetri va a capo più volte di seguito");
    QTest::newRow("long text grows") << longText << true << true;
    QTest::newRow("short text fits its height") << QStringLiteral("breve") << true << false;
    QTest::newRow("fixed text keeps its height") << longText << false << false;
}

// Prints the same text in two rows. The first shows how the objects of one section move against
// each other, the second shows whether the section itself became taller. The box starts at 6 mm,
// under the note, while the neighbouring text starts at 0 mm like the note and so must not move.
void TestReportLayout::growingTextPushesWhatLiesBelow()
{
    QFETCH(QString, text);
    QFETCH(bool, grow);
    QFETCH(bool, pushed);
    const QString xml = report(QStringLiteral(
        "<detail height=\"12\">\n"
        "  <text name=\"nota\" x=\"0\" y=\"0\" width=\"30\" height=\"5\" grow=\"%1\">{Testo}</text>\n"
        "  <text name=\"accanto\" x=\"40\" y=\"0\" width=\"30\" height=\"5\">accanto</text>\n"
        "  <box name=\"sotto\" x=\"0\" y=\"6\" width=\"30\" height=\"4\"/>\n"
        "</detail>").arg(grow ? QStringLiteral("true") : QStringLiteral("false")));
    const QVector<DumpPage> pages = readDump(dump(xml, textRows({QStringLiteral("Testo")}, {text, text})));
    QCOMPARE(pages.size(), 1);

    const QVector<DumpItem> notes = itemsNamed(pages.at(0), QStringLiteral("text"), QStringLiteral("nota"));
    const QVector<DumpItem> below = itemsNamed(pages.at(0), QStringLiteral("box"), QStringLiteral("sotto"));
    const QVector<DumpItem> beside = itemsNamed(pages.at(0), QStringLiteral("text"), QStringLiteral("accanto"));
    // A failed QCOMPARE or QVERIFY returns from the test function, so checking the size here keeps
    // the at(1) calls further down inside the list.
    QCOMPARE(notes.size(), 2);
    // The growth is measured from the page instead of being written down as a number, because the
    // wrapped height depends on the font. With a note 15 mm tall the growth is 10: the box is
    // expected at 10 + 6 + 10 = 26 mm and the second row at 10 + 12 + 10 = 32 mm.
    const double growth = notes.at(0).rect.height() - 5;
    // One millimetre lies well above the rounding of the dump and well below the height of a
    // second line, so it tells a wrapped text from one that kept its height.
    QCOMPARE(growth > 1, pushed);
    // A text shorter than its declared 5 mm must not shrink: the growth may fall below zero by the
    // rounding of the dump and no more.
    QVERIFY(growth > -tolerance);
    if (!grow)
        QCOMPARE(notes.at(0).lines.size(), 1);
    // What lies below keeps its distance; what lies beside stays level.
    QVERIFY(qAbs(below.at(0).rect.top() - (bodyTop + 6 + growth)) < tolerance);
    // The neighbour is level with the top of the note, so it stays at the body's top whatever the
    // growth.
    QVERIFY(qAbs(beside.at(0).rect.top() - bodyTop) < tolerance);
    // The section grew by as much, so the second row starts that much lower.
    QVERIFY(qAbs(notes.at(1).rect.top() - (bodyTop + 12 + growth)) < tolerance);
    QVERIFY(qAbs(beside.at(1).rect.top() - (bodyTop + 12 + growth)) < tolerance);
}

// A row whose collapsing texts print nothing (an empty value, with the prefix
// that comes only with a value) takes no room; one that prints keeps its line.
// A plain empty text keeps its line.
void TestReportLayout::collapsingTextTakesNoRoomWhenEmpty()
{
    // The detail declares no height, so the room a row takes comes from its texts. Both texts
    // collapse: one is a bare field, the other has a prefix inside the field's format, which must
    // vanish together with the value or the row would still print "Nota ".
    const QString xml = report(QStringLiteral(
        "<detail>\n"
        "  <text name=\"nota\" x=\"0\" y=\"0\" width=\"60\" collapse=\"true\">{Testo}</text>\n"
        "  <text name=\"etichetta\" x=\"60\" y=\"0\" width=\"20\" collapse=\"true\">{Testo|prefix:Nota }</text>\n"
        "</detail>"));
    const QVector<DumpPage> pages = readDump(dump(
        xml, textRows({QStringLiteral("Testo")}, {QStringLiteral("prima"), QString(), QStringLiteral("terza")})));
    QCOMPARE(pages.size(), 1);
    const QVector<DumpItem> notes = itemsNamed(pages.at(0), QStringLiteral("text"), QStringLiteral("nota"));
    // Three rows go in and two notes come out: a collapsed text leaves no item in the dump, not
    // even an empty one. The checks that follow therefore find the third row at index 1.
    QCOMPARE(notes.size(), 2);
    QCOMPARE(notes.at(0).lines, QStringList{QStringLiteral("prima")});
    QCOMPARE(notes.at(1).lines, QStringList{QStringLiteral("terza")});
    QCOMPARE(itemsNamed(pages.at(0), QStringLiteral("text"), QStringLiteral("etichetta")).size(), 2);
    // The row between took no room: the third sits right under the first.
    QVERIFY(qAbs(notes.at(1).rect.top() - notes.at(0).rect.bottom()) < tolerance);

    // The counterpart without collapse: the same kind of empty value now has to leave an item and
    // keep its line.
    const QString plain = report(QStringLiteral("<detail>\n"
                                                "  <text name=\"nota\" x=\"0\" y=\"0\" width=\"60\">{Testo}</text>\n"
                                                "</detail>"));
    const QVector<DumpItem> kept = itemsNamed(
        readDump(dump(plain, textRows({QStringLiteral("Testo")}, {QString(), QStringLiteral("seconda")}))).at(0),
        QStringLiteral("text"), QStringLiteral("nota"));
    QCOMPARE(kept.size(), 2);
    // Two millimetres are less than a line of this font and far more than the rounding, so the
    // check holds if the empty first row kept its line and fails if it collapsed.
    QVERIFY(kept.at(1).rect.top() - kept.at(0).rect.top() > 2);
}

void TestReportLayout::lineEndsOfAValueBreakItsLines_data()
{
    // A carriage return followed by a line feed counts as one line end. Taken as two, the first
    // row of the table would print a blank line between its two lines and differ from the expected
    // list.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("lines");
    const QStringList two = {QStringLiteral("Carissimi,"), QStringLiteral("vi invitiamo all'incontro.")};
    QTest::newRow("typed on Windows") << QStringLiteral("Carissimi,\r\nvi invitiamo all'incontro.") << two;
    QTest::newRow("line feed") << QStringLiteral("Carissimi,\nvi invitiamo all'incontro.") << two;
    QTest::newRow("carriage return") << QStringLiteral("Carissimi,\rvi invitiamo all'incontro.") << two;
    // Two line ends in a row leave an empty line between them, and the dump must report it as an
    // empty string rather than skip it.
    QTest::newRow("a blank line between paragraphs")
        << QStringLiteral("Carissimi,\r\n\r\nUn saluto.")
        << QStringList{QStringLiteral("Carissimi,"), QString(), QStringLiteral("Un saluto.")};
    // The template's own words around the field join the value's first and last lines: "Indirizzo:
    // " comes before "Via Po 3" and ", Torino" follows "scala B". The line end inside the value
    // breaks the whole text, not just the field.
    QTest::newRow("beside the template's own text")
        << QStringLiteral("Via Po 3\r\nscala B")
        << QStringList{QStringLiteral("Indirizzo: Via Po 3"), QStringLiteral("scala B, Torino")};
}

// A value written on several lines (a memo) keeps its lines: each line end
// breaks the line, and no two words run together.
void TestReportLayout::lineEndsOfAValueBreakItsLines()
{
    QFETCH(QString, value);
    QFETCH(QStringList, lines);
    // The template is chosen by the name of the data row: a tag starting with "beside" puts fixed
    // words around the field. Renaming that row without changing this line would test the bare
    // field against lines that expect the address.
    const bool framed = QByteArray(QTest::currentDataTag()).startsWith("beside");
    // With a width of 120 mm none of the values wraps by itself, so the breaks found in the dump
    // come from the line ends of the value.
    const QString xml = report(QStringLiteral("<detail><text name=\"testo\" x=\"0\" y=\"0\" width=\"120\">%1</text></detail>")
                                   .arg(framed ? QStringLiteral("Indirizzo: {Testo}, Torino") : QStringLiteral("{Testo}")));
    const QVector<DumpPage> pages = readDump(dump(xml, textRows({QStringLiteral("Testo")}, {value})));
    const QVector<DumpItem> texts = itemsNamed(pages.at(0), QStringLiteral("text"), QStringLiteral("testo"));
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts.first().lines, lines);
}

// Flows one paragraph of 300 words over several pages that have a header and a footer. The body
// runs from 10 to 90 mm; the header takes it down to 18 and the footer begins at 82, which leaves
// 64 mm a page for the paragraph.
void TestReportLayout::longParagraphBreaksAcrossPagesAtLines()
{
    const QString xml = report(QStringLiteral(
        "<pageHeader height=\"8\"><text name=\"testata\" x=\"0\" y=\"0\" width=\"80\">Registro</text></pageHeader>\n"
        "<detail><text name=\"para\" x=\"0\" y=\"0\" width=\"80\" align=\"justify\">{Testo}</text></detail>\n"
        "<pageFooter height=\"8\"><text name=\"piede\" x=\"0\" y=\"2\" width=\"80\" align=\"right\">{#page}</text>"
        "</pageFooter>"));
    const QString text = numberedWords(300);
    const MemoryDataSet data = textRows({QStringLiteral("Testo")}, {text});
    const QString first = dump(xml, data);
    // The same template and data are dumped twice and must give the same result, so nothing kept
    // from the first layout may change the second.
    QCOMPARE(dump(xml, data), first);

    const QVector<DumpPage> pages = readDump(first);
    // With three pages or more there is at least one page in the middle, where the paragraph both
    // continues from the page before and goes on to the next.
    QVERIFY2(pages.size() >= 3, qPrintable(first));
    const double footerTop = 90 - 8;
    // Gathers the lines of the paragraph from page to page. A line break stands in place of the
    // blank between two words, so joining the lines with one blank must give the original text
    // back.
    QStringList paragraphLines;
    for (int page = 0; page < pages.size(); ++page) {
        const QVector<DumpItem> parts = itemsNamed(pages.at(page), QStringLiteral("text"), QStringLiteral("para"));
        QCOMPARE(parts.size(), 1);
        const DumpItem &part = parts.first();
        // Each part starts right below the page header and stops above the footer...
        QVERIFY(qAbs(part.rect.top() - (bodyTop + 8)) < tolerance);
        QVERIFY2(part.rect.bottom() <= footerTop + tolerance, qPrintable(first));
        // ...and every page but the last is full: one more line would not fit.
        const double lineHeight = part.rect.height() / part.lines.size();
        if (page + 1 < pages.size())
            QVERIFY(part.rect.bottom() + lineHeight > footerTop);
        // The index counts from 0 and the printed page number from 1.
        QCOMPARE(itemsNamed(pages.at(page), QStringLiteral("text"), QStringLiteral("piede")).at(0).lines,
                 QStringList{QString::number(page + 1)});
        paragraphLines += part.lines;
    }
    // No line is lost or printed twice, and no word is cut.
    QCOMPARE(paragraphLines.join(QLatin1Char(' ')), text);
}

// 90,000 lines of 24 points make a text of some 870 metres, past the reach of
// QTextLayout's positions (about 700 metres at the layout's resolution): it
// printed one page, its later lines laid over the first ones, and the rest was
// lost without a word. Every line goes on a page of its own turn, in order.
void TestReportLayout::textOfManyMetresFlowsOntoAllItsPages()
{
    // This test brings its own page, so the body starts at the 15 mm margin and not at bodyTop.
    // The size of 24 points is what makes the text long enough in metres for the number of its
    // lines.
    const QString head =
        QStringLiteral("<page size=\"A4\" marginTop=\"15\" marginBottom=\"15\" marginLeft=\"15\" marginRight=\"15\"/>\n"
                       "<font id=\"n\" family=\"Liberation Sans\" size=\"24\"/>\n");
    const QString xml =
        report(QStringLiteral("<detail><text name=\"para\" x=\"0\" y=\"0\" width=\"180\">{Testo}</text></detail>\n"
                              "<pageFooter height=\"10\"><text name=\"piede\" x=\"0\" y=\"0\" width=\"180\">{#page}</text>"
                              "</pageFooter>"),
               head);
    constexpr int lineCount = 90000;
    QStringList lines;
    lines.reserve(lineCount);
    for (int i = 1; i <= lineCount; ++i)
        lines.append(QStringLiteral("riga %1").arg(i));
    // One row with one cell holds the whole text, so the pages counted below come from dividing a
    // single object and not from moving on between rows.
    MemoryDataSet data{{QStringLiteral("Testo"), ReportDataSet::ColumnType::Text}};
    data.addRow({lines.join(QLatin1Char('\n'))});

    // The height of a line, from the first page of a text of a hundred.
    const DumpItem hundred =
        itemsNamed(readDump(dump(xml, textRows({QStringLiteral("Testo")}, {lines.mid(0, 100).join(QLatin1Char('\n'))}))).at(0),
                   QStringLiteral("text"), QStringLiteral("para"))
            .at(0);
    // A hundred lines do not fit on one page, so this first part is a full one. Dividing its
    // height by its many lines spreads the rounding of the dump over them, which keeps the error
    // small when the line height is multiplied again below.
    const double lineHeight = hundred.rect.height() / double(hundred.lines.size());

    const QVector<DumpPage> pages = readDump(dump(xml, data));
    // The page is 297 mm tall; less the bottom margin of 15 and the footer of 10, the text must
    // end at 272 mm. From the top margin that leaves 257 mm a page.
    const double footerTop = 297 - 15 - 10;
    QStringList printed;
    // Set from the first page and then required of the pages between the first and the last.
    qsizetype perPage = 0;
    for (int page = 0; page < pages.size(); ++page) {
        const QVector<DumpItem> parts = itemsNamed(pages.at(page), QStringLiteral("text"), QStringLiteral("para"));
        QCOMPARE(parts.size(), 1);
        const DumpItem &part = parts.first();
        // Each part starts at the body's top, is as tall as its lines and ends above the footer.
        QVERIFY(qAbs(part.rect.top() - 15) < tolerance);
        // The height is tied to the number of lines, so lines laid one over the other would be
        // caught: the part would be shorter than its lines need.
        QVERIFY2(qAbs(part.rect.height() - part.lines.size() * lineHeight) < tolerance,
                 qPrintable(
                     QStringLiteral("page %1: %2 lines in %3 mm").arg(page + 1).arg(part.lines.size()).arg(part.rect.height())));
        QVERIFY(part.rect.bottom() <= footerTop + tolerance);
        // The last page is left out of the comparison, since it holds whatever remains and may
        // well have fewer lines.
        if (page == 0)
            perPage = part.lines.size();
        else if (page + 1 < pages.size())
            QCOMPARE(part.lines.size(), perPage);
        printed += part.lines;
    }
    // The conversion drops the fraction, as a line that fits in part goes to the next page. With
    // 870 metres over 90,000 lines a line is about 9.7 mm, and 257 / 9.7 = 26.5 gives 26 lines.
    QCOMPARE(perPage, qsizetype((footerTop - 15) / lineHeight));
    // Integer division rounded up, so that a last page partly filled still counts. With 26 lines a
    // page, 90,025 / 26 gives 3,462 pages: 3,461 full ones hold 89,986 lines and the last holds
    // 14.
    QCOMPARE(pages.size(), (lineCount + perPage - 1) / perPage);
    QCOMPARE(printed.size(), lineCount);
    // Comparing the lists line by line also checks the order, which the counts above cannot tell.
    QCOMPARE(printed, lines);
}

void TestReportLayout::keepTogetherMovesTheWholeBand_data()
{
    // linesOnFirstPage is the place where the four lines of the text are cut in two: those before
    // it are expected under the title, those from it on at the top of the second page.
    QTest::addColumn<bool>("keepTogether");
    QTest::addColumn<int>("linesOnFirstPage");
    // 70 of the 80 mm are taken: two lines of the four fit on the first page.
    QTest::newRow("split at a line") << false << 2;
    QTest::newRow("kept together") << true << 0;
}

// The four lines need more than the 10 mm left below the title but fit easily on an empty page, so
// moving the band whole is possible. Both rows of the table end with two pages and differ in where
// the text is divided.
void TestReportLayout::keepTogetherMovesTheWholeBand()
{
    QFETCH(bool, keepTogether);
    QFETCH(int, linesOnFirstPage);
    const QString xml = report(QStringLiteral(
        "<reportHeader height=\"70\"><text name=\"titolo\" x=\"0\" y=\"0\" width=\"80\">Titolo</text></reportHeader>\n"
        "<detail keepTogether=\"%1\"><text name=\"para\" x=\"0\" y=\"0\" width=\"80\">"
        "riga uno<br/>riga due<br/>riga tre<br/>riga quattro</text></detail>")
        .arg(keepTogether ? QStringLiteral("true") : QStringLiteral("false")));
    const QVector<DumpPage> pages = readDump(dump(xml, textRows({QStringLiteral("X")}, {QStringLiteral("x")})));
    QCOMPARE(pages.size(), 2);
    const QStringList all = {QStringLiteral("riga uno"), QStringLiteral("riga due"), QStringLiteral("riga tre"),
                             QStringLiteral("riga quattro")};
    // The title stays on the first page in both cases: keepTogether belongs to the detail and must
    // not pull the report header along.
    QCOMPARE(printedLines(pages.at(0)), QStringList{QStringLiteral("Titolo")} + all.mid(0, linesOnFirstPage));
    QCOMPARE(printedLines(pages.at(1)), all.mid(linesOnFirstPage));
    // The report header is printed once, so on the second page the text begins right at the body's
    // top, whether it is the rest of a divided band or a band moved whole.
    QVERIFY(qAbs(itemsNamed(pages.at(1), QStringLiteral("text"), QStringLiteral("para")).at(0).rect.top() - bodyTop) <
            tolerance);
}

// A box cannot be divided at lines like a text, and at 200 mm it fits on no page. It has to be
// printed where it stands and cut, and the layout must still come to an end: two pages, not one
// after another for the part of the box that was cut off.
void TestReportLayout::objectTallerThanThePageIsClippedAboveTheFooter()
{
    const QString xml = report(QStringLiteral(
        "<detail><box name=\"alto\" x=\"0\" y=\"0\" width=\"20\" height=\"200\"/>"
        "<text name=\"dopo\" x=\"30\" y=\"201\" width=\"40\">dopo</text></detail>\n"
        "<pageFooter height=\"10\"><text name=\"piede\" x=\"0\" y=\"0\" width=\"80\">piede</text></pageFooter>"));
    const QVector<DumpPage> pages = readDump(dump(xml, textRows({QStringLiteral("X")}, {QStringLiteral("x")})));
    QCOMPARE(pages.size(), 2);
    // The dump keeps two facts apart: rect is the extent of the object itself, which goes on past
    // the footer, and clip is the area in which it may be drawn. The 10 mm footer starts at 90 -
    // 10 = 80 mm, where the clip has to end.
    const DumpItem tall = itemsNamed(pages.at(0), QStringLiteral("box"), QStringLiteral("alto")).at(0);
    QVERIFY(tall.rect.bottom() > 80);
    QVERIFY(!tall.clip.isNull());
    QVERIFY(qAbs(tall.clip.bottom() - 80) < tolerance);
    // What follows goes on, on the next page.
    QCOMPARE(printedLines(pages.at(1)), (QStringList{QStringLiteral("dopo"), QStringLiteral("piede")}));
}

// The header of 6 mm leaves 74 mm for rows of 5 mm, so fourteen fit on a page and thirty rows take
// 14, 14 and 2. On the third page 80 - 6 - 10 = 64 mm remain, too little for the summary of 70 mm
// that keeps together, which moves on to a page without rows.
void TestReportLayout::columnHeaderOnEveryPageWithDetailRows()
{
    const QString xml = report(QStringLiteral(
        "<columnHeader height=\"6\"><text name=\"titoli\" x=\"0\" y=\"0\" width=\"80\"><b>Cognome</b></text>"
        "</columnHeader>\n"
        "<detail height=\"5\"><text name=\"riga\" x=\"0\" y=\"0\" width=\"80\">{Cognome}</text></detail>\n"
        "<summary height=\"70\" keepTogether=\"true\"><text name=\"totale\" x=\"0\" y=\"0\" width=\"80\">"
        "Totale: {#count}</text></summary>"));
    const QStringList people = numbered(QStringLiteral("Persona"), 30);
    const QVector<DumpPage> pages = readDump(dump(xml, textRows({QStringLiteral("Cognome")}, people)));
    QVERIFY(pages.size() >= 3);

    // Collects the names in printing order over the pages; compared with the input, the list shows
    // a row dropped or repeated at a page break.
    QStringList printedPeople;
    for (const DumpPage &page : pages) {
        const QVector<DumpItem> rows = itemsNamed(page, QStringLiteral("text"), QStringLiteral("riga"));
        const QVector<DumpItem> titles = itemsNamed(page, QStringLiteral("text"), QStringLiteral("titoli"));
        // A page without rows must not carry the column header either. Here that is the page of
        // the summary.
        if (rows.isEmpty()) {
            QVERIFY(titles.isEmpty());
            continue;
        }
        QCOMPARE(titles.size(), 1);
        QVERIFY(qAbs(titles.at(0).rect.top() - bodyTop) < tolerance);
        // The first row starts below the 6 mm of the header, so the room for the repeated header
        // was set aside before the rows were placed.
        QVERIFY(rows.first().rect.top() >= titles.at(0).rect.top() + 6 - tolerance);
        for (const DumpItem &row : rows)
            printedPeople += row.lines;
    }
    QCOMPARE(printedPeople, people);
    // The summary did not fit after the last rows: it has a page of its own.
    QCOMPARE(printedLines(pages.last()), QStringList{QStringLiteral("Totale: 30")});
}

namespace {

// A column header of 72 mm, over rows of two texts one below the other; a
// footer of the height given (none for 0).
QString tallColumnHeader(int footerHeight)
{
    // The footer is appended after the detail, and with 0 the section is left out of the template
    // altogether.
    const QString footer =
        footerHeight == 0 ? QString()
                          : QStringLiteral("<pageFooter height=\"%1\"><text name=\"piede\" x=\"0\" y=\"0\" width=\"80\">piede"
                                           "</text></pageFooter>")
                                .arg(footerHeight);
    // The header ends at 10 + 72 = 82 mm, so a row starts there with 8 mm left for its 10. Its
    // first text, a line of a little over 4 mm, ends before 90; the second begins at 87 and would
    // end past it. The row can be divided between its two texts, and that is what the first test
    // below relies on.
    return report(QStringLiteral("<columnHeader height=\"72\"><text name=\"titoli\" x=\"0\" y=\"0\" width=\"80\">Cognome</text>"
                                 "</columnHeader>\n"
                                 "<detail height=\"10\"><text name=\"cognome\" x=\"0\" y=\"0\" width=\"80\">{Cognome}</text>"
                                 "<text name=\"nome\" x=\"0\" y=\"5\" width=\"80\">{Nome}</text></detail>\n")
                  + footer);
}

} // namespace

// 72 of the 80 mm go to the column header: the first text of a row fits below
// it, the second moves on, to a page with the column header again. A break
// that left the header's height out of the room placed the whole row, and its
// second text ended past the body, clipped into the footer.
void TestReportLayout::rowsBreakBelowATallColumnHeader()
{
    // Without a footer the body reaches down to 90 mm, the limit checked for each item below.
    const QString xml = tallColumnHeader(0);
    const MemoryDataSet people = textRows({QStringLiteral("Cognome"), QStringLiteral("Nome")},
                                          {QStringLiteral("Rossi|Mario"), QStringLiteral("Bianchi|Anna")});
    const QVector<DumpPage> pages = readDump(dump(xml, people));
    QStringList printed;
    for (const DumpPage &page : pages) {
        // The pages that begin in the middle of a row need the column header too, since they still
        // print detail.
        QCOMPARE(itemsNamed(page, QStringLiteral("text"), QStringLiteral("titoli")).size(), 1);
        for (const DumpItem &item : page) {
            // Two conditions together: the item ends within the body, and it has no clip. An item
            // cut at the body's end would fail here, even though its text is in the dump.
            QVERIFY2(item.rect.bottom() <= 90 + tolerance && item.clip.isNull(), qPrintable(item.lines.join(u' ')));
            if (item.name != QLatin1String("titoli"))
                printed += item.lines;
        }
    }
    // Two rows of two texts, with one text to a page, make four pages.
    QCOMPARE(pages.size(), 4);
    QCOMPARE(printed, (QStringList{"Rossi", "Mario", "Bianchi", "Anna"}));
}

// 5 mm of footer more and the room below the header is 3 mm: no row's first
// line fits there on any page. Each row was forced onto a page of its own,
// cut by the footer; the template is refused instead.
void TestReportLayout::columnHeaderLeavingNoRoomForARowIsAnError()
{
    // The room is 80 - 72 - 5 = 3 mm, less than one line, so a new page would not help: it would
    // carry the same header and footer and the same 3 mm.
    const QString message = layoutError(
        tallColumnHeader(5), textRows({QStringLiteral("Cognome"), QStringLiteral("Nome")}, {QStringLiteral("Rossi|Mario")}));
    // The message is checked in two pieces. This one stops after "4," because the decimals of a
    // line's height come from the font; the second piece takes up again behind that number.
    QVERIFY2(message.startsWith(QStringLiteral("Il modello di stampa \"prova.rpt\": sotto l'intestazione delle "
                                               "colonne, alta 72,0 mm, restano sulla pagina 3,0 mm per le righe, e "
                                               "l'inizio di una riga ne vuole 4,")),
             qPrintable(message));
    QVERIFY2(message.endsWith(QStringLiteral("nessuna riga si stamperebbe intera. Ridurre l'intestazione delle colonne "
                                             "(o quella della pagina, o il piè di pagina).")),
             qPrintable(message));
    // Without rows there is no column header, and nothing to refuse.
    QVERIFY(layoutError(tallColumnHeader(5), textRows({QStringLiteral("Cognome"), QStringLiteral("Nome")}, {})).isEmpty());
}

void TestReportLayout::pageNumberOfPageCount_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("expectedPages");
    // 68 mm between header and footer: six rows of 10 mm a page, since they
    // keep together.
    QTest::newRow("one page") << 1 << 1;
    // Seven rows are one more than the 68 mm can hold: the seventh would end at 70 mm, and since a
    // row keeps together it moves on whole.
    QTest::newRow("two pages") << 7 << 2;
    // Eleven full pages hold 66 rows and the twelfth the last four. The page numbers also reach
    // two digits here.
    QTest::newRow("twelve pages") << 70 << 12;
}

// The number of pages is known once the last row has been placed, yet the header of the first page
// must already print it. The test checks the same total on each page, in the header and in the
// footer, so a count taken while the pages were still being laid out would show.
void TestReportLayout::pageNumberOfPageCount()
{
    QFETCH(int, rows);
    QFETCH(int, expectedPages);
    const QString xml = report(QStringLiteral(
        "<pageHeader height=\"6\"><text name=\"testata\" x=\"0\" y=\"0\" width=\"80\">Elenco di {#pages} pagine"
        "</text></pageHeader>\n"
        "<detail height=\"10\" keepTogether=\"true\"><text name=\"riga\" x=\"0\" y=\"0\" width=\"80\">{Cognome}"
        "</text></detail>\n"
        "<pageFooter height=\"6\"><text name=\"piede\" x=\"0\" y=\"0\" width=\"80\" align=\"right\">"
        "Pagina {#page} di {#pages}</text><text name=\"documento\" x=\"0\" y=\"3\" width=\"80\">{#pageOfPages}</text>"
        "</pageFooter>"));
    const QVector<DumpPage> pages =
        readDump(dump(xml, textRows({QStringLiteral("Cognome")}, numbered(QStringLiteral("Persona"), rows))));
    QCOMPARE(pages.size(), expectedPages);
    // The total stays the same from page to page while the page number runs from 1. The last check
    // joins the lines of the text before comparing, so for a document of one page an item without
    // lines and an item with one empty line both count as empty.
    for (int page = 0; page < pages.size(); ++page) {
        QCOMPARE(itemsNamed(pages.at(page), QStringLiteral("text"), QStringLiteral("testata")).at(0).lines,
                 QStringList{QStringLiteral("Elenco di %1 pagine").arg(expectedPages)});
        QCOMPARE(itemsNamed(pages.at(page), QStringLiteral("text"), QStringLiteral("piede")).at(0).lines,
                 QStringList{QStringLiteral("Pagina %1 di %2").arg(page + 1).arg(expectedPages)});
        // A document says its page only when it has several.
        QCOMPARE(itemsNamed(pages.at(page), QStringLiteral("text"), QStringLiteral("documento")).at(0).lines.join(QString()),
                 expectedPages > 1 ? QStringLiteral("Pagina %1 di %2").arg(page + 1).arg(expectedPages) : QString());
    }
}

// The break comes after each row and not before it: the first row stays under the report header,
// and the summary, which follows the break of the last row, gets a fourth page to itself.
void TestReportLayout::newPageAfterEachRow()
{
    const QString xml = report(QStringLiteral(
        "<reportHeader><text name=\"titolo\" x=\"0\" y=\"0\" width=\"80\">Certificati</text></reportHeader>\n"
        "<detail newPageAfter=\"true\"><text name=\"riga\" x=\"0\" y=\"0\" width=\"80\">{Cognome}</text></detail>\n"
        "<summary><text name=\"fine\" x=\"0\" y=\"0\" width=\"80\">Fine</text></summary>"));
    const QVector<DumpPage> pages = readDump(dump(
        xml, textRows({QStringLiteral("Cognome")}, {QStringLiteral("Rossi"), QStringLiteral("Bianchi"),
                                                    QStringLiteral("Verdi")})));
    QCOMPARE(pages.size(), 4);
    QCOMPARE(printedLines(pages.at(0)), (QStringList{QStringLiteral("Certificati"), QStringLiteral("Rossi")}));
    QCOMPARE(printedLines(pages.at(1)), QStringList{QStringLiteral("Bianchi")});
    QCOMPARE(printedLines(pages.at(2)), QStringList{QStringLiteral("Verdi")});
    QCOMPARE(printedLines(pages.at(3)), QStringList{QStringLiteral("Fine")});
    // The second page has neither report header nor page header, so its row begins at the body's
    // top.
    QVERIFY(qAbs(itemsNamed(pages.at(1), QStringLiteral("text"), QStringLiteral("riga")).at(0).rect.top() - bodyTop) <
            tolerance);
}

void TestReportLayout::noDataSectionForAnEmptyDataSet_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("printed");
    // Without rows the no-data text takes the place of the column header, the detail and the
    // summary, while the report header and the page footer print as usual. The summary must not
    // appear as "Totale: 0".
    QTest::newRow("no rows") << QStringList()
                             << QStringList{QStringLiteral("Elenco"), QStringLiteral("Nessun fedele da elencare."),
                                            QStringLiteral("piede")};
    // With a single row the no-data text is gone and the other sections are back.
    QTest::newRow("one row") << QStringList{QStringLiteral("Rossi")}
                             << QStringList{QStringLiteral("Elenco"), QStringLiteral("Cognome"),
                                            QStringLiteral("Rossi"), QStringLiteral("Totale: 1"),
                                            QStringLiteral("piede")};
}

// The texts have no names here, so the check goes by the lines of the page in their order, from
// the report header down to the footer. The order of the sections in the template is not the
// printing order: noData is declared last and prints above the footer.
void TestReportLayout::noDataSectionForAnEmptyDataSet()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, printed);
    const QString xml = report(QStringLiteral(
        "<reportHeader><text x=\"0\" y=\"0\" width=\"80\">Elenco</text></reportHeader>\n"
        "<columnHeader><text x=\"0\" y=\"0\" width=\"80\">Cognome</text></columnHeader>\n"
        "<detail><text x=\"0\" y=\"0\" width=\"80\">{Cognome}</text></detail>\n"
        "<summary><text x=\"0\" y=\"0\" width=\"80\">Totale: {#count}</text></summary>\n"
        "<pageFooter height=\"6\"><text x=\"0\" y=\"0\" width=\"80\">piede</text></pageFooter>\n"
        "<noData><text x=\"0\" y=\"0\" width=\"80\">Nessun fedele da elencare.</text></noData>"));
    const QVector<DumpPage> pages = readDump(dump(xml, textRows({QStringLiteral("Cognome")}, rows)));
    QCOMPARE(pages.size(), 1);
    QCOMPARE(printedLines(pages), printed);
}

void TestReportLayout::subreportsPrintTheirBoundData_data()
{
    // bound tells whether the sub-report is given a data set at all. That differs from a data set
    // without rows: the first prints nothing, the second prints the header and the no-data
    // section. The towns are written as "parish|town", one string for a row.
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QStringList>("towns");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<bool>("pushed");
    // Its room is 10 mm: two lines of 10 points fit, three do not.
    QTest::newRow("unbound prints nothing") << false << QStringList() << QStringList{QStringLiteral("dopo")} << false;
    // Without rows its header prints all the same, with empty fields.
    QTest::newRow("no rows: its no-data section")
        << true << QStringList() << QStringList{QString(), QStringLiteral("senza comuni"), QStringLiteral("dopo")}
        << false;
    // One row already makes three lines, the header, the town and the closing "Fine", which is
    // more than the 10 mm hold; so this row pushes the text below as well.
    QTest::newRow("one row") << true << QStringList{QStringLiteral("San Marco|Roma")}
                             << QStringList{QStringLiteral("SAN MARCO"), QStringLiteral("- Roma"),
                                            QStringLiteral("Fine"), QStringLiteral("dopo")}
                             << true;
    QTest::newRow("detail per row") << true
                                    << QStringList{QStringLiteral("San Marco|Roma"), QStringLiteral("San Marco|Tivoli"),
                                                   QStringLiteral("San Marco|Anzio")}
                                    << QStringList{QStringLiteral("SAN MARCO"), QStringLiteral("- Roma"),
                                                   QStringLiteral("- Tivoli"), QStringLiteral("- Anzio"),
                                                   QStringLiteral("Fine"), QStringLiteral("dopo")}
                                    << true;
}

// The sub-report sits in the report header and has sections of its own, which run over its own
// data set: the names of the towns are not in the main data at all. The main row has no detail to
// print, so the lines in the dump come from the sub-report and from the text below it.
void TestReportLayout::subreportsPrintTheirBoundData()
{
    QFETCH(bool, bound);
    QFETCH(QStringList, towns);
    QFETCH(QStringList, printed);
    QFETCH(bool, pushed);
    const QString xml = report(QStringLiteral(
        "<reportHeader>\n"
        "  <subreport name=\"Intestazione\" x=\"0\" y=\"0\" width=\"80\" height=\"10\">\n"
        "    <reportHeader><text x=\"0\" y=\"0\" width=\"80\">{Parrocchia|upper}</text></reportHeader>\n"
        "    <detail><text x=\"5\" y=\"0\" width=\"75\">- {Comune}</text></detail>\n"
        "    <summary><text x=\"0\" y=\"0\" width=\"80\">Fine</text></summary>\n"
        "    <noData><text x=\"0\" y=\"0\" width=\"80\">senza comuni</text></noData>\n"
        "  </subreport>\n"
        "  <text name=\"dopo\" x=\"0\" y=\"12\" width=\"80\">dopo</text>\n"
        "</reportHeader>"));
    // The list handed to dump() holds pointers, so this data set has to live until the call
    // returns.
    const MemoryDataSet parish = textRows({QStringLiteral("Parrocchia"), QStringLiteral("Comune")}, towns);
    const MemoryDataSet main = textRows({QStringLiteral("Cognome")}, {QStringLiteral("Rossi")});
    const QVector<DumpPage> pages =
        readDump(dump(xml, main, bound ? QVector<const ReportDataSet *>{&parish} : QVector<const ReportDataSet *>{}));
    QCOMPARE(printedLines(pages), printed);
    // A sub-report taller than its room pushes down what lies below it.
    const DumpItem after = itemsNamed(pages.at(0), QStringLiteral("text"), QStringLiteral("dopo")).at(0);
    // The text is declared at 12 mm and so belongs at 22 mm on the page. The comparison tells
    // whether it went further down; by how much is left open, as that depends on the height of the
    // lines.
    QCOMPARE(after.rect.top() > bodyTop + 12 + tolerance, pushed);
}

void TestReportLayout::groupMovesWholeWithTheLinesItFollows_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<QStringList>("firstPage");
    QTest::addColumn<QStringList>("secondPage");
    const QStringList title = {QStringLiteral("Titolo")};
    const QStringList four = {QStringLiteral("riga uno"), QStringLiteral("riga due"), QStringLiteral("riga tre"),
                              QStringLiteral("riga quattro")};
    const QStringList signature = {QStringLiteral("Il Parroco"), QStringLiteral("L.S.")};
    // 30 mm are left below the title: the text fits, the signature and the seal do not.
    QTest::newRow("the signature alone on the next page") << false << title + four << signature;
    // With the group, lines three and four leave the first page although there is room for them
    // there, so that the signature does not stand alone at the top of the next.
    QTest::newRow("the group with the last two lines") << true << title + four.mid(0, 2) << four.mid(2) + signature;
}

// A group is never divided, and never begins a page alone: the last two lines
// of the text it follows go along with it.
void TestReportLayout::groupMovesWholeWithTheLinesItFollows()
{
    QFETCH(bool, group);
    QFETCH(QStringList, firstPage);
    QFETCH(QStringList, secondPage);
    // The two cases share this markup to the letter and differ in the group element put around it,
    // so a different division of the pages can come from the group alone.
    const QString signature = QStringLiteral("<text name=\"firma\" x=\"0\" y=\"20\" width=\"80\">Il Parroco</text>"
                                             "<text name=\"sigillo\" x=\"0\" y=\"28\" width=\"80\">L.S.</text>");
    const QString xml =
        report(QStringLiteral(
                   "<reportHeader height=\"50\"><text name=\"titolo\" x=\"0\" y=\"0\" width=\"80\">Titolo</text></reportHeader>\n"
                   "<detail><text name=\"para\" x=\"0\" y=\"0\" width=\"80\">riga uno<br/>riga due<br/>riga tre<br/>riga "
                   "quattro</text>%1</detail>")
                   .arg(group ? QStringLiteral("<group>") + signature + QStringLiteral("</group>") : signature));
    const QVector<DumpPage> pages = readDump(dump(xml, textRows({QStringLiteral("X")}, {QStringLiteral("x")})));
    QCOMPARE(pages.size(), 2);
    // The two lists together hold the seven lines of the report, so a line printed on both pages
    // or on neither fails one of the comparisons.
    QCOMPARE(printedLines(pages.at(0)), firstPage);
    QCOMPARE(printedLines(pages.at(1)), secondPage);
}

void TestReportLayout::missingFieldIsAnError_data()
{
    // marker is a piece of the template that leads to the line the message must name, and fragment
    // is a part of the message. An empty fragment stands for a template that must be accepted.
    QTest::addColumn<QString>("sections");
    QTest::addColumn<bool>("bindSubreport");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("text of the detail")
        << QStringLiteral("<detail>\n<text x=\"0\" y=\"0\" width=\"80\">{Cognme}</text>\n</detail>") << false
        << QStringLiteral("{Cognme}") << QStringLiteral("il campo \"Cognme\" non è tra i dati del report (colonne: Cognome)");
    // An image names its field in an attribute, without braces, and is checked like the fields in
    // a text.
    QTest::newRow("image of the page header")
        << QStringLiteral("<pageHeader>\n<image field=\"Logo\" x=\"0\" y=\"0\" width=\"10\" height=\"10\"/>\n</pageHeader>")
        << false << QStringLiteral("Logo") << QStringLiteral("il campo \"Logo\" non è tra i dati del report");
    // "Cognome" is a column of the main data, but the fields of a sub-report are looked up in the
    // data bound to it. The message therefore names the sub-report and lists its columns, not
    // those of the report.
    QTest::newRow("bound sub-report")
        << QStringLiteral("<reportHeader>\n<subreport name=\"Intestazione\" x=\"0\" y=\"0\" width=\"80\">\n"
                          "<reportHeader><text x=\"0\" y=\"0\" width=\"80\">{Cognome}</text></reportHeader>\n"
                          "</subreport>\n</reportHeader>")
        << true << QStringLiteral("{Cognome}")
        << QStringLiteral("il campo \"Cognome\" non è tra i dati del sottoreport \"Intestazione\" (colonne: Comune)");
    // The field printed exists; the one missing is the argument of its format. The message has to
    // name "Provincia", while the marker is the whole expression.
    QTest::newRow("field a format reads")
        << QStringLiteral("<detail>\n<text x=\"0\" y=\"0\" width=\"80\">{Cognome|place:Provincia}</text>\n</detail>") << false
        << QStringLiteral("{Cognome|place:Provincia}")
        << QStringLiteral("il campo \"Provincia\" non è tra i dati del report (colonne: Cognome)");
    // A sub-report without data prints nothing, so an unknown field inside it does no harm and
    // must not stop the report.
    QTest::newRow("unbound sub-report is not read")
        << QStringLiteral("<reportHeader>\n<subreport name=\"Intestazione\" x=\"0\" y=\"0\" width=\"80\">\n"
                          "<reportHeader><text x=\"0\" y=\"0\" width=\"80\">{Parroco}</text></reportHeader>\n"
                          "</subreport>\n</reportHeader>")
        << false << QString() << QString();
}

// The templates are written over several lines, with the wrong field on a different line from the
// tag that opens its section, so the line number must belong to the element itself. The number is
// searched for in the finished XML, since report() adds lines of its own around the sections.
void TestReportLayout::missingFieldIsAnError()
{
    QFETCH(QString, sections);
    QFETCH(bool, bindSubreport);
    QFETCH(QString, marker);
    QFETCH(QString, fragment);
    const QString xml = report(sections);
    const MemoryDataSet main = textRows({QStringLiteral("Cognome")}, {QStringLiteral("Rossi")});
    const MemoryDataSet towns = textRows({QStringLiteral("Comune")}, {QStringLiteral("Roma")});
    const QString message =
        layoutError(xml, main, bindSubreport ? QVector<const ReportDataSet *>{&towns} : QVector<const ReportDataSet *>{});
    // An accepted template has no message to look into, and the check of its beginning below would
    // fail on an empty string; hence the early return.
    if (fragment.isEmpty()) {
        QCOMPARE(message, QString());
        return;
    }
    QVERIFY2(message.startsWith(QStringLiteral("Il modello di stampa \"prova.rpt\", riga %1: ").arg(lineOf(xml, marker))),
             qPrintable(message));
    QVERIFY2(message.contains(fragment), qPrintable(message));
}

// The family is missing on the system, while its declaration in the template is well formed. The
// line in the message is that of the font element, found through "Fantasia", and not that of the
// text that uses the font.
void TestReportLayout::missingFontIsAnError()
{
    const QString head = QStringLiteral(
        "<font id=\"n\" family=\"Liberation Sans\" size=\"10\"/>\n"
        "<font id=\"titolo\" family=\"Liberation Fantasia\" size=\"16\"/>\n");
    const QString xml =
        report(QStringLiteral("<detail><text font=\"titolo\" x=\"0\" y=\"0\" width=\"80\">{Cognome}</text></detail>"),
               head);
    const QString message = layoutError(xml, textRows({QStringLiteral("Cognome")}, {QStringLiteral("Rossi")}));
    QVERIFY2(message.startsWith(
                 QStringLiteral("Il modello di stampa \"prova.rpt\", riga %1: il carattere \"Liberation Fantasia\" non "
                                "è installato")
                     .arg(lineOf(xml, QStringLiteral("Fantasia")))),
             qPrintable(message));
}

void TestReportLayout::alignmentOfLines_data()
{
    // The two flags tell which sides the lines must touch; justified lines touch both. The
    // alignment goes through the table as an int and is turned back into a TextAlign in the test.
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("leftFlush");
    QTest::addColumn<bool>("rightFlush");
    QTest::newRow("left") << int(TextAlign::Left) << true << false;
    QTest::newRow("right") << int(TextAlign::Right) << false << true;
    QTest::newRow("justify") << int(TextAlign::Justify) << true << true;
}

// Every line but the last of a paragraph, measured from its glyphs: flush at a
// side when every line touches it, ragged when some line keeps off it.
void TestReportLayout::alignmentOfLines()
{
    QFETCH(int, align);
    QFETCH(bool, leftFlush);
    QFETCH(bool, rightFlush);
    // The block is built straight from a key and a style cache, without template or page, because
    // the dump gives the boxes of the texts and not the places of their glyphs.
    TextCache styles;
    TextKey text;
    text.style = styleOf(styles, QStringLiteral("Liberation Serif"), 12);
    text.align = TextAlign(align);
    text.widthMm = 90;
    text.text = QStringLiteral("Dal registro dei battesimi di questa parrocchia risulta che il bambino fu battezzato "
                               "nella chiesa parrocchiale, alla presenza dei padrini e dei genitori, nel giorno "
                               "indicato qui sotto, come il parroco attesta con la sua firma e con il sigillo.");
    const double width = text.widthMm;
    const TextBlock block(text, styles);
    // The last line is not measured, so four lines leave at least three to compare.
    QVERIFY(block.lines().size() >= 4);
    // These two keep the worst case over the lines: the largest gap on the left and the right edge
    // that stops shortest. They start from a line that fills the width exactly, so a line can only
    // make them worse.
    double widestLeft = 0;
    double narrowestRight = width;
    // The loop stops before the last line, which a justified paragraph does not stretch to the
    // width.
    for (int index = 0; index + 1 < block.lines().size(); ++index) {
        // Here the start is the other way round, from an empty extent: the left edge begins at the
        // full width and the right edge at 0, and the first glyph replaces both.
        double left = width;
        double right = 0;
        for (const QGlyphRun &run : block.glyphs(index)) {
            const QList<QPointF> positions = run.positions();
            // A position is where a glyph begins, so the line's right edge needs the advance of
            // the glyph added to it. Both lists have one entry per glyph and are read with the
            // same index.
            const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
            for (int glyph = 0; glyph < positions.size(); ++glyph) {
                left = std::min(left, LayoutDevice::dotsToMm(positions.at(glyph).x()));
                right = std::max(right, LayoutDevice::dotsToMm(positions.at(glyph).x() + advances.at(glyph).x()));
            }
        }
        // No line reaches past the width.
        QVERIFY(left > -0.01 && right < width + 0.01);
        widestLeft = std::max(widestLeft, left);
        narrowestRight = std::min(narrowestRight, right);
    }
    // If even the largest gap is below 0.05 mm, then no line keeps off the left side. The next
    // check does the same on the right, where the shortest line must reach 89.95 of the 90 mm.
    QCOMPARE(widestLeft < 0.05, leftFlush);
    QCOMPARE(narrowestRight > width - 0.05, rightFlush);
    // A ragged side must be clearly ragged. A largest gap of 0.3 mm would pass the comparison
    // above as not flush, but fails here, where half a millimetre is asked for.
    if (!leftFlush)
        QVERIFY(widestLeft > 0.5);
    if (!rightFlush)
        QVERIFY(narrowestRight < width - 0.5);
}

// A run in a font twice as large makes its line twice as tall: the run's font
// is laid out at the layout device's resolution like the object's own.
void TestReportLayout::runsOfAnotherFontKeepTheirSize()
{
    // Two families at 10 and 20 points. Only the run uses the second font; the object itself stays
    // at the first.
    const QString head = QStringLiteral("<font id=\"n\" family=\"Liberation Sans\" size=\"10\"/>\n"
                                        "<font id=\"grande\" family=\"Liberation Serif\" size=\"20\"/>\n");
    const QString xml = report(QStringLiteral(
        "<detail>\n"
        "  <text name=\"piccolo\" x=\"0\" y=\"0\" width=\"80\">solo piccolo</text>\n"
        "  <text name=\"misto\" x=\"0\" y=\"10\" width=\"80\">piccolo <span font=\"grande\">GRANDE</span> "
        "<b>nero</b></text>\n"
        "</detail>"), head);
    const DumpPage page = readDump(dump(xml, textRows({QStringLiteral("X")}, {QStringLiteral("x")}))).first();
    const DumpItem small = itemsNamed(page, QStringLiteral("text"), QStringLiteral("piccolo")).first();
    const DumpItem mixed = itemsNamed(page, QStringLiteral("text"), QStringLiteral("misto")).first();
    QCOMPARE(mixed.lines, QStringList{QStringLiteral("piccolo GRANDE nero")});
    // The ratio is allowed 0.15 either way, as the two families do not have quite the same line
    // height for their size and the dump rounds. With a small line of 4.1 mm, the mixed one may
    // lie between about 7.6 and 8.8 mm.
    QVERIFY2(qAbs(mixed.rect.height() / small.rect.height() - 2) < 0.15,
             qPrintable(QStringLiteral("%1 against %2").arg(mixed.rect.height()).arg(small.rect.height())));
}

void TestReportLayout::plainLineSitsWhereQTextLayoutPutsIt_data()
{
    // The three texts differ in kind as well as in alignment: an apostrophe with capitals and an
    // accented letter, an address with digits and signs, a date. Each must come out the same on
    // both roads.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("align");
    QTest::newRow("left") << QStringLiteral("D'AMICO Nicolò") << int(TextAlign::Left);
    QTest::newRow("right") << QStringLiteral("fedele123@esempio.it") << int(TextAlign::Right);
    QTest::newRow("centre") << QStringLiteral("06/11/1945") << int(TextAlign::Center);
}

// A plain one-line text, drawn from the font's own advances, lies as
// QTextLayout would lay it out: the same glyphs, the same line and baseline,
// each glyph within a hundredth of a millimetre.
void TestReportLayout::plainLineSitsWhereQTextLayoutPutsIt()
{
    QFETCH(QString, text);
    QFETCH(int, align);
    TextCache styles;
    // A key without runs and with a text short enough for the 40 mm, which is what the quicker
    // road is for.
    TextKey plain;
    plain.text = text;
    plain.style = styleOf(styles, QStringLiteral("Liberation Sans Narrow"), 7.5);
    plain.align = TextAlign(align);
    plain.widthMm = 40;
    // One run given as such takes QTextLayout's road.
    TextKey shaped = plain;
    // The run covers the whole text in the text's own style, so it changes nothing in the look.
    // What differs between the two keys is how the block is laid out.
    shaped.runs = {int(text.size()), plain.style};
    const TextBlock fast(plain, styles);
    const TextBlock full(shaped, styles);
    QCOMPARE(fast.lines().size(), 1);
    QCOMPARE(full.lines().size(), 1);
    QVERIFY(!fast.lines().isEmpty());
    QCOMPARE(fast.lines().first().height, full.lines().first().height);
    // One glyph run on each side means that the glyphs can be compared one by one with the same
    // index.
    QCOMPARE(fast.glyphs(0).size(), 1);
    QCOMPARE(full.glyphs(0).size(), 1);
    const QGlyphRun &a = fast.glyphs(0).first();
    const QGlyphRun &b = full.glyphs(0).first();
    // The same glyphs in the same order are required first; without that the distances below would
    // compare unlike characters.
    QCOMPARE(a.glyphIndexes(), b.glyphIndexes());
    for (int glyph = 0; glyph < a.positions().size(); ++glyph) {
        // The difference is in dots of the layout device. Across, it is converted to millimetres
        // before the comparison; the height of the baseline is compared in dots as it is.
        const QPointF apart = a.positions().at(glyph) - b.positions().at(glyph);
        QVERIFY2(LayoutDevice::dotsToMm(std::abs(apart.x())) < 0.01 && std::abs(apart.y()) < 0.01,
                 qPrintable(QStringLiteral("glyph %1 %2 dots apart").arg(glyph).arg(apart.x())));
    }
}

// A word without blanks, longer than many lines (a pasted code, a run of
// dots): each line takes as much of it as fits, the words after it break at
// their blanks, and the work grows as the word: QTextLayout, breaking at word
// boundaries, measured the rest of the word for every line, and 200,000
// characters took from a second to half a minute (bench/bench_textlayout
// times it).
void TestReportLayout::wordLongerThanALineBreaksWithWorkAsLongAsTheWord()
{
    TextCache styles;
    const int style = styleOf(styles, QStringLiteral("Liberation Sans"), 10);
    // Builds a text with one unbroken word of the given length between ordinary words and lays it
    // out at 40 mm. The text is returned with the block because the lines of a block are given as
    // a start and a length within it.
    const auto laidOut = [&](int length) {
        TextKey key;
        key.text = QStringLiteral("Codice ") + QString(length, QLatin1Char('x')) + QStringLiteral(" e poi le parole");
        key.style = style;
        key.widthMm = 40;
        return std::make_pair(key.text, std::make_shared<TextBlock>(key, styles));
    };
    const auto [text, block] = laidOut(20000);
    QStringList lines;
    for (const LaidText::Line &line : block->lines())
        lines.append(text.mid(line.start, line.length));
    // The test is about a word that runs over many lines; this makes sure that the text really has
    // them.
    QVERIFY(lines.size() > 100);
    // The long word does not start beside "Codice": the line breaks at the blank first, and the
    // blank stays with the line it ends.
    QCOMPARE(lines.first(), QStringLiteral("Codice "));
    // Every line inside the word is full, and as long as the others.
    for (int i = 1; i + 2 < lines.size(); ++i)
        QCOMPARE(lines.at(i).size(), lines.at(1).size());
    // What is left of the word on its last line decides the end. If the remainder is short, the
    // words after it fit on the same line; if not, the line breaks at a blank and "le parole"
    // comes last.
    QVERIFY(lines.last().endsWith(QLatin1String("x e poi le parole")) || lines.last() == QLatin1String("le parole"));
    // The lines are joined without a separator, as they keep their blanks. The result must be the
    // text itself, so the lines neither overlap nor leave a character out.
    QCOMPARE(lines.join(QString()), text);

    // The work is counted in characters and not in time, so the result does not depend on the
    // speed or the load of the machine.
    const qint64 once = block->charactersExamined();
    const qint64 twice = laidOut(40000).second->charactersExamined();
    const qint64 fourTimes = laidOut(80000).second->charactersExamined();
    // A layout has to look at each character at least once. A smaller count would mean that the
    // counter misses part of the work, and the ratios below would prove nothing.
    QVERIFY2(once >= text.size(), qPrintable(QString::number(once)));
    // Doubling the word takes the text from 20,023 to 40,023 and then to 80,023 characters, so
    // work in step with the length gives ratios close to 2, and 2.2 leaves some room. Work that
    // measured the rest of the word again for every line would come close to 4.
    const double growth = double(fourTimes) / double(twice);
    QVERIFY2(double(twice) / double(once) < 2.2 && growth < 2.2,
             qPrintable(QStringLiteral("%1, %2, %3 characters examined").arg(once).arg(twice).arg(fourTimes)));
}

// The macro supplies main(), with the application object that Qt's font classes need, and runs the
// slots of the class. The moc output is included after it because the class with Q_OBJECT is
// declared in this source and not in a header.
QTEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
