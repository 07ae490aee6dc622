// Reading templates: what a well-formed one becomes, and the message (file, line,
// what is wrong) for one that cannot be read.

#include "ReportError.h"
#include "ReportFixture.h"
#include "TemplateFile.h"
#include "TemplateParser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace ReportFixture;

namespace {

// Runs parse and gives the text of the ReportError it throws, or an empty string when the template
// reads without a fault. The callers therefore take isEmpty() as success. An exception of any
// other type is not caught here and ends the test function that called it.
QString parseError(const QString &xml)
{
    try {
        parse(xml);
    } catch (const ReportError &error) {
        return error.message();
    }
    return QString();
}

// Turns a piece into a short text, so that a whole run of pieces can be compared as one
// QStringList. Literals stand in quotes to show the blanks at their ends, and a field gives its
// name alone: formats and styles are lost here and must be checked on the piece itself. The switch
// has no default, so a compiler can warn when a kind is added.
QString pieceText(const TextPiece &piece)
{
    switch (piece.kind) {
    case TextPiece::Kind::Literal:
        return QStringLiteral("'%1'").arg(piece.literal);
    case TextPiece::Kind::Field:
        return QStringLiteral("{%1}").arg(piece.placeholder.name);
    case TextPiece::Kind::LineBreak:
        return QStringLiteral("<br>");
    }
    return QString();
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of their
// declaration. A slot whose name ends in _data is no test of its own: it fills the table of rows
// for the slot of the same name without the ending, which then runs once per row.
class TestReportParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsPageFontsParametersAndSections();
    void textContentCollapsesBlanksAndKeepsStyles();
    void subreportsInTheOrderOfTheSections();
    void faultsNameFileAndLine_data();
    void faultsNameFileAndLine();
    void deepNestingIsRefusedAtItsPosition_data();
    void deepNestingIsRefusedAtItsPosition();
    void missingFileIsNamed();
    void largestSheetIsA0EitherWayUp();
    void filesThatAreNoTemplatesAreRefused_data();
    void filesThatAreNoTemplatesAreRefused();
    void listColumns_data();
    void listColumns();
    void listWithoutItsSections();
};

// Reads one template that has a bit of everything and looks at what became of each attribute,
// including those left at their default.
void TestReportParser::readsPageFontsParametersAndSections()
{
    const QString xml = QStringLiteral(
        "<report version=\"1\" title=\"Elenco\">\n"
        "<page size=\"A4\" orientation=\"landscape\" marginTop=\"12\" marginBottom=\"14\" marginLeft=\"8\" "
        "marginRight=\"9\"/>\n"
        "<parameter name=\"Data\"/>\n"
        "<font id=\"titolo\" family=\"Liberation Serif\" size=\"16.5\" bold=\"true\" italic=\"true\"/>\n"
        "<pageHeader height=\"20\"><text x=\"1\" y=\"2\" width=\"30\" font=\"titolo\">{?Data}</text></pageHeader>\n"
        "<detail height=\"auto\" newPageAfter=\"true\" keepTogether=\"true\">\n"
        "  <line x1=\"0\" y1=\"5\" x2=\"100\" y2=\"5\" thickness=\"0.25\"/>\n"
        "  <box x=\"0\" y=\"0\" width=\"10\" height=\"4\" fill=\"#eeeeee\"/>\n"
        "</detail>\n"
        "</report>\n");
    const ReportTemplate report = parse(xml);
    QCOMPARE(report.title(), QStringLiteral("Elenco"));
    // A4 is 210 by 297 upright, so landscape swaps the two sides.
    QCOMPARE(report.page().sheetSize(), QSizeF(297, 210));
    // The content is the sheet less its margins, with its origin at the left and top ones: 297 - 8
    // - 9 = 280 wide and 210 - 12 - 14 = 184 high, starting at (8, 12).
    QCOMPARE(report.page().contentRect(), QRectF(8, 12, 297 - 8 - 9, 210 - 12 - 14));
    QCOMPARE(report.parameters(), QStringList{QStringLiteral("Data")});
    QCOMPARE(report.fonts().size(), 1);
    const TemplateFont &font = report.fonts().first();
    QCOMPARE(font.family, QStringLiteral("Liberation Serif"));
    QCOMPARE(font.pointSize, 16.5);
    // The template does not mention underline, so this also checks that a style left out is off.
    QVERIFY(font.bold && font.italic && !font.underline);
    QCOMPARE(font.sourceLine, 4);

    QCOMPARE(report.body().sections.size(), 2);
    const ReportSection &header = report.body().sections.at(0);
    QCOMPARE(header.kind, SectionKind::PageHeader);
    // A number as height fixes the section's height and leaves autoHeight off; the detail below
    // has "auto" instead and no number to check.
    QVERIFY(!header.autoHeight);
    QCOMPARE(header.height, 20.0);
    // The question mark in {?Data} is what makes the source a parameter and not a column of the
    // data.
    QCOMPARE(header.objects.first().pieces.first().placeholder.source, Placeholder::Source::Parameter);
    const ReportSection &detail = report.body().sections.at(1);
    QVERIFY(detail.autoHeight && detail.newPageAfter && detail.keepTogether);
    // Objects keep the order of their elements in the section, so the line comes at index 0 and
    // the box at 1.
    QCOMPARE(detail.objects.at(0).kind, ObjectKind::Line);
    QCOMPARE(detail.objects.at(0).line, QLineF(0, 5, 100, 5));
    QCOMPARE(detail.objects.at(0).sourceLine, 7);
    QCOMPARE(detail.objects.at(1).kind, ObjectKind::Box);
    QCOMPARE(detail.objects.at(1).fill, QColor(0xee, 0xee, 0xee));
}

// Follows the blanks through a text that is spread over several lines, with fields, styles, a
// break and doubled braces in it.
void TestReportParser::textContentCollapsesBlanksAndKeepsStyles()
{
    const QString xml = report(QStringLiteral(
        "<detail><text x=\"0\" y=\"0\" width=\"80\">\n"
        "    Nato a  {Comune}\n    il <b>{Data|date:d MMMM yyyy}</b> ,<br/>\n"
        "    graffe {{ e }} <i> corsivo </i>\n"
        "</text></detail>"));
    const ReportTemplate parsed = parse(xml);
    // This is a reference into parsed, which therefore has to stay alive as long as text is used.
    const ReportObject &text = parsed.body().sections.first().objects.first();
    QStringList pieces;
    for (const TextPiece &piece : text.pieces)
        pieces.append(pieceText(piece));
    // A run of blanks and line ends becomes one blank: "Nato a  " loses one of its two, and the
    // line end with its indent before "il" leaves ' il '. Blanks go altogether at the start and
    // end of the text and after the <br/>. The blank inside <i> before "corsivo" goes too, because
    // the piece before it already ends with one. Doubled braces come out as single literal ones.
    QCOMPARE(pieces, (QStringList{QStringLiteral("'Nato a '"), QStringLiteral("{Comune}"), QStringLiteral("' il '"),
                                  QStringLiteral("{Data}"), QStringLiteral("' ,'"), QStringLiteral("<br>"),
                                  QStringLiteral("'graffe { e } '"), QStringLiteral("'corsivo'")}));
    // Piece 3 is {Data}, inside the <b>, and piece 4 the comma after it: the style must end with
    // its element. Piece 7 is "corsivo".
    QVERIFY(text.pieces.at(3).bold);
    QVERIFY(!text.pieces.at(4).bold);
    QVERIFY(text.pieces.at(7).italic);
    // What follows the colon is the format's argument, with its inner blanks kept: "date:d MMMM
    // yyyy" gives "d MMMM yyyy".
    QCOMPARE(text.pieces.at(3).placeholder.formats.first().argument, QStringLiteral("d MMMM yyyy"));
}

// The order matters beyond this test, since a report's data sets are handed over as a plain list
// and matched to the sub-reports by position.
void TestReportParser::subreportsInTheOrderOfTheSections()
{
    // Two sub-reports share the header, the detail between has none, and the one in the summary
    // has a detail of its own. That inner section must not disturb the outer count.
    const QString xml = report(QStringLiteral(
        "<reportHeader>\n"
        "  <subreport name=\"Intestazione\" x=\"0\" y=\"0\" width=\"80\"/>\n"
        "  <subreport name=\"Subreportx_Logo\" x=\"0\" y=\"10\" width=\"80\"/>\n"
        "</reportHeader>\n"
        "<detail><text x=\"0\" y=\"0\" width=\"80\">{Cognome}</text></detail>\n"
        "<summary><subreport name=\"Indirizzo\" x=\"0\" y=\"0\" width=\"80\">\n"
        "  <detail><text x=\"0\" y=\"0\" width=\"80\">{Via}</text></detail>\n"
        "</subreport></summary>"));
    const ReportTemplate report = parse(xml);
    QCOMPARE(report.subreportNames(), (QStringList{QStringLiteral("Intestazione"), QStringLiteral("Subreportx_Logo"),
                                                   QStringLiteral("Indirizzo")}));
    // An object's subreportIndex must be its own place in the list, so that either one leads to
    // the other.
    for (int index = 0; index < report.subreports().size(); ++index) {
        QCOMPARE(report.subreports().at(index)->kind, ObjectKind::Subreport);
        // Pins the number behind the enumerator: a kind inserted before Subreport would pass the
        // check above but fail here.
        QCOMPARE(int(report.subreports().at(index)->kind), 5);
        QCOMPARE(report.subreports().at(index)->subreportIndex, index);
    }
}

// One row per fault. The marker is a piece of the xml whose line is the one the message must name,
// and the fragment is a part of the message's wording. Keeping the marker as text spares the rows
// a line number that would change with the lines around it.
void TestReportParser::faultsNameFileAndLine_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("fragment");

    // Puts the object on a line of its own between the tags of the detail, so that a fault told at
    // the section's line instead of the object's does not pass.
    const auto inDetail = [](const QString &object) {
        return report(QStringLiteral("<detail>\n") + object + QStringLiteral("\n</detail>"));
    };
    QTest::newRow("unclosed element") << QStringLiteral("<report version=\"1\">\n<detail>\n<text x=\"0\" y=\"0\" "
                                                        "width=\"10\">a</detail>\n</report>")
                                      << QStringLiteral("a</detail>") << QStringLiteral("XML non valido");
    QTest::newRow("empty file") << QString() << QString() << QStringLiteral("non contiene un modello");
    QTest::newRow("other root") << QStringLiteral("<?xml version=\"1.0\"?>\n<modello version=\"1\"/>")
                                << QStringLiteral("<modello") << QStringLiteral("deve essere <report>");
    // The start tag is split over two lines and the fault belongs to the second, where the
    // attribute stands.
    QTest::newRow("future version") << QStringLiteral("<report\n version=\"2\">\n</report>")
                                    << QStringLiteral("version") << QStringLiteral("versione 2");
    QTest::newRow("unknown element") << report(QStringLiteral("<dettaglio/>")) << QStringLiteral("<dettaglio")
                                     << QStringLiteral("<dettaglio> sconosciuto");
    QTest::newRow("unknown attribute")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\" colour=\"red\">a</text>"))
        << QStringLiteral("colour") << QStringLiteral("attributo \"colour\" sconosciuto in <text>");
    // Decimals are written with a point: the Italian comma of "1,5" is refused, not read as 1 or
    // 15.
    QTest::newRow("not a number") << inDetail(QStringLiteral("<box x=\"1,5\" y=\"0\" width=\"10\" height=\"4\"/>"))
                                  << QStringLiteral("1,5") << QStringLiteral("vuole un numero");
    QTest::newRow("negative size") << inDetail(QStringLiteral("<box x=\"0\" y=\"0\" width=\"-10\" height=\"4\"/>"))
                                   << QStringLiteral("-10") << QStringLiteral("non può essere negativo");
    QTest::newRow("text without width") << inDetail(QStringLiteral("<text x=\"0\" y=\"0\">a</text>"))
                                        << QStringLiteral("<text") << QStringLiteral("manca l'attributo width");
    QTest::newRow("unknown alignment")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\" align=\"middle\">a</text>"))
        << QStringLiteral("middle") << QStringLiteral("allineamento \"middle\"");
    QTest::newRow("yes or no") << report(QStringLiteral("<detail newPageAfter=\"yes\"/>"))
                               << QStringLiteral("newPageAfter") << QStringLiteral("vale true o false");
    QTest::newRow("bad colour") << inDetail(QStringLiteral("<box x=\"0\" y=\"0\" width=\"1\" height=\"1\" fill=\"grigio\"/>"))
                                << QStringLiteral("grigio") << QStringLiteral("colore \"grigio\"");
    // The second argument of report() gives the head of the template, here a page element with a
    // size that is not known.
    QTest::newRow("unknown paper") << report(QString(), QStringLiteral("<page size=\"B7\"/>\n"))
                                   << QStringLiteral("B7") << QStringLiteral("formato di pagina \"B7\"");
    // Sections have a fixed order, and the fault is told at the one that comes too late, not at
    // the detail before it.
    QTest::newRow("sections out of order")
        << report(QStringLiteral("<detail/>\n<pageHeader/>")) << QStringLiteral("<pageHeader")
        << QStringLiteral("la sezione <pageHeader> è fuori posto");
    // The marker runs on to </report> because "<detail/>" alone would be found first on the line
    // of the first, rightful detail.
    QTest::newRow("section twice") << report(QStringLiteral("<detail/>\n<detail/>")) << QStringLiteral("<detail/>\n</report>")
                                   << QStringLiteral("la sezione <detail> è fuori posto");
    QTest::newRow("undeclared font")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\" font=\"titolo\">a</text>"))
        << QStringLiteral("titolo") << QStringLiteral("il carattere \"titolo\" non è dichiarato");
    // A parameter has to be declared in the head before a text may use it; this template declares
    // none of that name.
    QTest::newRow("undeclared parameter")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">Data: {?Data}</text>")) << QStringLiteral("{?Data}")
        << QStringLiteral("il parametro {?Data} non è dichiarato");
    QTest::newRow("open brace") << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">Nome: {Nome</text>"))
                                << QStringLiteral("{Nome") << QStringLiteral("una graffa aperta non è chiusa");
    QTest::newRow("lone closing brace")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">Nome} </text>")) << QStringLiteral("Nome}")
        << QStringLiteral("una graffa chiusa");
    QTest::newRow("unknown format")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">{Nome|grassetto}</text>"))
        << QStringLiteral("grassetto") << QStringLiteral("formato sconosciuto \"grassetto\"");
    // The date format needs its pattern after a colon, so {DataNascita|date} alone says too
    // little.
    QTest::newRow("format without its value")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">{DataNascita|date}</text>"))
        << QStringLiteral("|date") << QStringLiteral("il formato date vuole un valore");
    // Both number and yesno make the text out of the value, so a field can have only one of them.
    QTest::newRow("two value formats")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">{N|number:2|yesno:Sì/No}</text>"))
        << QStringLiteral("number:2") << QStringLiteral("uno solo dei formati");
    // The field is known but stands in a detail, and the page number prints only in pageHeader and
    // pageFooter.
    QTest::newRow("page number outside the page bands")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">{#page}</text>")) << QStringLiteral("{#page}")
        << QStringLiteral("si stampano solo in pageHeader e pageFooter");
    QTest::newRow("unknown report value")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">{#oggi}</text>")) << QStringLiteral("{#oggi}")
        << QStringLiteral("valore sconosciuto {#oggi}");
    QTest::newRow("unknown inline element")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">a <strong>b</strong></text>"))
        << QStringLiteral("<strong") << QStringLiteral("<strong> non va dentro un testo");
    // Plain text directly in a section belongs to no object. The message quotes the stray words up
    // to the next element, trimmed of their blanks.
    QTest::newRow("text outside a text object")
        << report(QStringLiteral("<detail>\n  Cognome: <text x=\"0\" y=\"0\" width=\"10\">{Cognome}</text>\n</detail>"))
        << QStringLiteral("Cognome:") << QStringLiteral("testo fuori posto: \"Cognome:\"");
    QTest::newRow("content in an empty element")
        << inDetail(QStringLiteral("<box x=\"0\" y=\"0\" width=\"1\" height=\"1\"><text/></box>"))
        << QStringLiteral("<box") << QStringLiteral("<box> non può contenere <text>");
    QTest::newRow("sub-report without name")
        << report(QStringLiteral("<reportHeader>\n<subreport x=\"0\" y=\"0\" width=\"10\"/>\n</reportHeader>"))
        << QStringLiteral("<subreport") << QStringLiteral("manca l'attributo name in <subreport>");
    // Sub-reports go one level deep. The marker is the name, as "<subreport" alone would lead to
    // the outer one, two lines above.
    QTest::newRow("sub-report in a sub-report")
        << report(QStringLiteral("<reportHeader>\n<subreport name=\"A\" x=\"0\" y=\"0\" width=\"10\">\n<detail>\n"
                                 "<subreport name=\"B\" x=\"0\" y=\"0\" width=\"10\"/>\n</detail>\n</subreport>\n"
                                 "</reportHeader>"))
        << QStringLiteral("name=\"B\"") << QStringLiteral("non può contenere un altro sottoreport");
    // The full sentence is compared here to check that the message gives the element, the
    // attribute, the range and the value just as it was written.
    QTest::newRow("font size beyond its range")
        << report(QString(), QStringLiteral("<page size=\"A4\"/>\n<font id=\"n\" family=\"Liberation Sans\" size=\"100000\"/>\n"))
        << QStringLiteral("100000") << QStringLiteral("l'attributo size di <font> va da 1 a 200 punti, non \"100000\".");
    QTest::newRow("font size below its range")
        << report(QString(), QStringLiteral("<page size=\"A4\"/>\n<font id=\"n\" family=\"Liberation Sans\" size=\"0.5\"/>\n"))
        << QStringLiteral("0.5") << QStringLiteral("va da 1 a 200 punti, non \"0.5\"");
    // The limit is 10000, which is ten metres in millimetres; 100000 is a valid number, so only
    // the range check can refuse it.
    QTest::newRow("measure beyond ten metres")
        << inDetail(QStringLiteral("<box x=\"0\" y=\"0\" width=\"100000\" height=\"4\"/>")) << QStringLiteral("100000")
        << QStringLiteral("l'attributo width di <box> va da 0 a 10000, non \"100000\".");
    QTest::newRow("line spacing beyond its range")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\" lineSpacing=\"9\">a</text>")) << QStringLiteral("lineSpacing")
        << QStringLiteral("l'attributo lineSpacing di <text> va da 0.5 a 5 (1 è l'interlinea normale), non \"9\".");
    QTest::newRow("external entity")
        << QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE report [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n")
               + report(QStringLiteral("<detail><text x=\"0\" y=\"0\" width=\"10\">&x;</text></detail>")).section(u'\n', 1)
        << QStringLiteral("<!DOCTYPE") << QStringLiteral("una dichiarazione <!DOCTYPE> non è ammessa");
    // An entity with a plain text as its value is refused as well. The declaration takes three
    // lines and the fault is told where it closes, at "]>". The message lists the five entities
    // that XML itself defines and that need no declaration.
    QTest::newRow("entity declared in the file")
        << QStringLiteral("<!DOCTYPE report [\n<!ENTITY parroco \"Don Luigi\">\n]>\n")
               + report(QStringLiteral("<detail><text x=\"0\" y=\"0\" width=\"10\">&parroco;</text></detail>")).section(u'\n', 1)
        << QStringLiteral("]>") << QStringLiteral("&amp; &lt; &gt; &quot; &apos;");
    // With no DOCTYPE in the file the name &x; means nothing, and this comes out as a plain XML
    // error.
    QTest::newRow("undeclared entity")
        << inDetail(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">&x;</text>")) << QStringLiteral("&x;")
        << QStringLiteral("XML non valido");
    QTest::newRow("page footer in a sub-report")
        << report(QStringLiteral("<reportHeader>\n<subreport name=\"A\" x=\"0\" y=\"0\" width=\"10\">\n<pageFooter/>\n"
                                 "</subreport>\n</reportHeader>"))
        << QStringLiteral("<pageFooter") << QStringLiteral("un sottoreport non ha la sezione <pageFooter>");
    // Breaks the line inside the page element, so that its size stands one line below the tag's
    // opening.
    const auto onSheet = [](const QString &size) {
        return report(QString(), QStringLiteral("<page\n size=\"%1\"/>\n").arg(size));
    };
    // One millimetre more than the longer side, 1189, is enough to be refused. The largest sheet
    // allowed is tried in largestSheetIsA0EitherWayUp.
    QTest::newRow("a sheet taller than A0") << onSheet(QStringLiteral("841x1190")) << QStringLiteral("size=")
                                            << QStringLiteral("più grande di un foglio A0 (841 x 1189 millimetri)");
    QTest::newRow("a sheet of ten metres") << onSheet(QStringLiteral("10000x10000")) << QStringLiteral("size=")
                                           << QStringLiteral("\"10000x10000\" è più grande di un foglio A0");
}

// Checks a row in two steps: the beginning of the message, with file and line, then the fragment
// anywhere in it. The rest of the wording may change without touching the table.
void TestReportParser::faultsNameFileAndLine()
{
    QFETCH(QString, xml);
    QFETCH(QString, marker);
    QFETCH(QString, fragment);
    const QString message = parseError(xml);
    const int line = marker.isEmpty() ? 1 : lineOf(xml, marker);
    // Without a proper line number the comparison below would fail for a reason that has nothing
    // to do with the parser.
    QVERIFY(line > 0);
    const QString start = QStringLiteral("Il modello di stampa \"prova.rpt\", riga %1: ").arg(line);
    QVERIFY2(message.startsWith(start), qPrintable(message));
    QVERIFY2(message.contains(fragment), qPrintable(message));
}

// The depths come from the parser's own constant, so the two rows at the limit stay at it when the
// constant changes. The last row is far beyond, where a reader that calls itself for each level
// could run out of stack.
void TestReportParser::deepNestingIsRefusedAtItsPosition_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("as deep as allowed") << TemplateParser::maxInlineDepth;
    QTest::newRow("one level deeper") << TemplateParser::maxInlineDepth + 1;
    QTest::newRow("forty thousand levels") << 40000;
}

// Styles inside styles, on one line: read up to the limit, refused beyond it
// with the line and column of the first element too deep, never a crash.
void TestReportParser::deepNestingIsRefusedAtItsPosition()
{
    QFETCH(int, depth);
    const QString open = QStringLiteral("<b>");
    // As many </b> as <b>, so the XML is well formed at any depth and only the limit can refuse
    // it.
    const QString xml = report(QStringLiteral("<detail>\n<text x=\"0\" y=\"0\" width=\"80\">") + open.repeated(depth)
                               + QStringLiteral("fondo") + QStringLiteral("</b>").repeated(depth)
                               + QStringLiteral("</text>\n</detail>"));
    const QString message = parseError(xml);
    if (depth <= TemplateParser::maxInlineDepth) {
        // At the limit itself the template must be read, and the text must come through all the
        // levels: a single bold piece, with no empty ones before it.
        QVERIFY2(message.isEmpty(), qPrintable(message));
        const ReportTemplate parsed = parse(xml);
        const TextPiece &piece = parsed.body().sections.first().objects.first().pieces.first();
        QCOMPARE(piece.literal, QStringLiteral("fondo"));
        QVERIFY(piece.bold);
        return;
    }
    const int line = lineOf(xml, open);
    // lineOf counts from 1 and section() from 0, hence line - 1. The result is the number of
    // characters before the first <b>.
    const int textStart = xml.section(u'\n', line - 1, line - 1).indexOf(open);
    // The column expected is that of the end of the first tag too deep. The <text> tag before the
    // styles is 29 characters long and each <b> adds 3, so the column is 29 + 3 * (maxInlineDepth
    // + 1). It does not depend on depth: 40000 levels must stop at the same place as one too many.
    const int column = textStart + open.size() * (TemplateParser::maxInlineDepth + 1);
    QCOMPARE(message, QStringLiteral("Il modello di stampa \"prova.rpt\", riga %1, colonna %2: gli stili del testo "
                                     "(b, i, u, span) vanno uno dentro l'altro per più di %3 livelli: chiudere gli "
                                     "elementi lasciati aperti.")
                          .arg(line)
                          .arg(column)
                          .arg(TemplateParser::maxInlineDepth));
}

// The directory is new and empty, so the path is certain not to exist. The message must give the
// whole path, not just the file's name.
void TestReportParser::missingFileIsNamed()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CertificatoBattesimo.rpt"));
    try {
        TemplateParser::readFile(path);
        // QFAIL records the failure and returns from the function; it is reached only when
        // readFile threw nothing.
        QFAIL("a missing template was read");
    } catch (const ReportError &error) {
        QCOMPARE(error.message(), QStringLiteral("Il modello di stampa \"%1\" non esiste.").arg(path));
    }
}

// Both ways of writing the A0 size must be accepted: the limit compares the sides regardless of
// which is called width.
void TestReportParser::largestSheetIsA0EitherWayUp()
{
    for (const QString &size : {QStringLiteral("841x1189"), QStringLiteral("1189x841")}) {
        const ReportTemplate sheet = parse(report(QString(), QStringLiteral("<page size=\"%1\"/>\n").arg(size)));
        // The area is the same either way up, 841 * 1189 = 999949, so one check serves both sizes.
        QCOMPARE(sheet.page().sheetSize().width() * sheet.page().sheetSize().height(), 841.0 * 1189.0);
    }
}

// The kind tells the test what to put at the path, and the fault is the end of the message that
// must come back. The first three kinds share one wording, since the reader refuses whatever is
// not an ordinary file.
void TestReportParser::filesThatAreNoTemplatesAreRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fault");
    const QString notAFile = QStringLiteral("non è un file ordinario (è una cartella, un dispositivo o una coda): si "
                                            "legge solo da un file.");
    // A FIFO that nobody writes to held the program for good; /dev/zero took
    // all the memory.
    QTest::newRow("a FIFO") << "fifo" << notAFile;
    QTest::newRow("a device without end") << "zero" << notAFile;
    QTest::newRow("a folder") << "folder" << notAFile;
    QTest::newRow("larger than the limit") << "large"
                                           << QStringLiteral("è più grande di 10 MB: non può essere un modello di stampa.");
}

// Makes something at the path that has a template's name but is not one, and expects readFile to
// refuse it with the exact message and without waiting or reading on endlessly.
void TestReportParser::filesThatAreNoTemplatesAreRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, fault);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Certificato.rpt"));
    if (kind == QLatin1String("fifo")) {
        // mkfifo takes the name in the file system's own encoding, which encodeName gives, and
        // returns 0 when the FIFO was made.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        // On this platform the link is a symbolic one, so the reader has to judge what the path
        // leads to and not the link itself.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Certificato.rpt")));
    } else {
        QFile large(path);
        QVERIFY(large.open(QIODevice::WriteOnly));
        // One byte over the limit. Setting the size gives the file its length without anything
        // being written, and large is closed at the end of this block, before the file is read.
        QVERIFY(large.resize(TemplateFile::maximumSize + 1));
    }
    try {
        TemplateParser::readFile(path);
        QFAIL("a file that is no template was read");
    } catch (const ReportError &error) {
        // Path and fault go into one call of arg, which fills both places at once: a % in the path
        // cannot be taken for a place to fill.
        QCOMPARE(error.message(), QStringLiteral("Il modello di stampa \"%1\" %2").arg(path, fault));
    }
}

// Each row gives either the columns expected, as "title width", or the marker and text of a fault;
// the other side stays empty. An empty fault is what tells the test that the template must be
// read.
void TestReportParser::listColumns_data()
{
    QTest::addColumn<QString>("sections");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("fault");

    // Each text takes its own line, so the marker of a faulty row leads to that one text.
    const auto text = [](double x, double width, const QString &content) {
        return QStringLiteral("<text x=\"%1\" y=\"0\" width=\"%2\">%3</text>\n").arg(x).arg(width).arg(content);
    };
    // The titles cover 0 to 30, 32 to 52 and 54 to 80. The rows below place their texts against
    // these spans. The rule under the titles is no text and must not count as a title.
    const QString header = QStringLiteral("<columnHeader>\n") + text(0, 30, QStringLiteral("Cognome"))
        + text(32, 20, QStringLiteral("Data di<br/>nascita")) + text(54, 26, QStringLiteral("Comune"))
        + QStringLiteral("<line x1=\"0\" y1=\"5\" x2=\"80\" y2=\"5\"/>\n</columnHeader>\n");
    // The texts are written out of order, and the columns must come by their x. The width is the
    // detail's own: the date is 18 wide under a title of 20. The <br/> in a title becomes a blank,
    // "Data di nascita".
    QTest::newRow("left to right, under the title above each")
        << header + QStringLiteral("<detail>\n") + text(54, 26, QStringLiteral("{Comune}"))
               + text(0, 30, QStringLiteral("{Cognome}")) + text(33, 18, QStringLiteral("{DataNascita}"))
               + QStringLiteral("<line x1=\"0\" y1=\"5\" x2=\"80\" y2=\"5\"/>\n</detail>")
        << QStringList{"Cognome 30", "Data di nascita 18", "Comune 26"} << QString() << QString();
    // The text runs from 25 to 45, so it has 5 in common with "Cognome" and 13 with "Data di
    // nascita". The wider overlap wins, although the text begins under the other title.
    QTest::newRow("the title it lies across the most")
        << header + QStringLiteral("<detail>\n") + text(25, 20, QStringLiteral("{Nome}")) + QStringLiteral("</detail>")
        << QStringList{"Data di nascita 20"} << QString() << QString();
    // The text begins at 82, past the end of the last title at 80. Only this one is at fault, and
    // its line is the one named, not that of {Cognome}.
    QTest::newRow("a text with no title above it")
        << header + QStringLiteral("<detail>\n") + text(0, 30, QStringLiteral("{Cognome}"))
               + text(82, 10, QStringLiteral("{Sesso}")) + QStringLiteral("</detail>")
        << QStringList() << QStringLiteral("{Sesso}") << QStringLiteral("ha sopra di sé, nel <columnHeader>");
    // There is a text right above, but it holds only a field. A title must have words of its own,
    // since a field has no value until the report is printed.
    QTest::newRow("a title of fields only")
        << QStringLiteral("<columnHeader>\n") + text(0, 30, QStringLiteral("{?Data}"))
               + QStringLiteral("</columnHeader>\n<detail>\n") + text(0, 30, QStringLiteral("{Cognome}")) + QStringLiteral("</detail>")
        << QStringList() << QStringLiteral("{Cognome}") << QStringLiteral("questo non ne ha");
    // No single text is to blame here, so the fault is told at the line of the section.
    QTest::newRow("a detail without texts")
        << header + QStringLiteral("<detail>\n<line x1=\"0\" y1=\"5\" x2=\"80\" y2=\"5\"/>\n</detail>")
        << QStringList() << QStringLiteral("<detail>") << QStringLiteral("questo dettaglio non ne ha");
}

// A list says so (list="true"); its columns are the detail's texts, each titled
// by the column header's text above it. A column that cannot be titled is a
// fault of the template, told with its line.
void TestReportParser::listColumns()
{
    QFETCH(QString, sections);
    QFETCH(QStringList, columns);
    QFETCH(QString, marker);
    QFETCH(QString, fault);
    const QString head = QStringLiteral("<page size=\"100x100\" marginTop=\"10\" marginBottom=\"10\" marginLeft=\"10\" "
                                        "marginRight=\"10\"/>\n<parameter name=\"Data\"/>\n"
                                        "<font id=\"n\" family=\"Liberation Sans\" size=\"10\"/>\n");
    // Adds the attribute to the finished template. It stays on the same line, so line numbers are
    // the same with and without it.
    const QString xml = report(sections, head).replace(QStringLiteral("<report version=\"1\">"),
                                                       QStringLiteral("<report version=\"1\" list=\"true\">"));
    // The same sections without the attribute are read without complaint, even in the faulty rows:
    // titles are demanded of lists alone.
    QVERIFY(!parse(report(sections, head)).isList());
    const QString message = parseError(xml);
    if (!fault.isEmpty()) {
        const QString start = QStringLiteral("Il modello di stampa \"prova.rpt\", riga %1: ").arg(lineOf(xml, marker));
        QVERIFY2(message.startsWith(start) && message.contains(fault), qPrintable(message));
        return;
    }
    QVERIFY2(message.isEmpty(), qPrintable(message));
    const ReportTemplate list = parse(xml);
    QVERIFY(list.isList());
    QStringList read;
    // Written as in the table, for example "Cognome 30": a whole width prints without decimals.
    for (const ListColumn &column : list.listColumns())
        read.append(column.title + u' ' + QString::number(column.widthMm));
    QCOMPARE(read, columns);
}

// The fault is something the template lacks, so the message names the file but no line, and is
// compared whole.
void TestReportParser::listWithoutItsSections()
{
    const QString message = parseError(QStringLiteral("<report version=\"1\" list=\"true\">\n<detail>\n"
                                                      "<text x=\"0\" y=\"0\" width=\"10\">{Cognome}</text>\n"
                                                      "</detail>\n</report>"));
    QCOMPARE(message, QStringLiteral("Il modello di stampa \"prova.rpt\" è un elenco (list=\"true\"): gli servono la "
                                     "sezione <columnHeader> con i titoli delle colonne e la sezione <detail> con un "
                                     "testo per colonna."));
}

// Makes the main function that runs the class. The moc file is included below it because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestReportParser)
#include "tst_reportparser.moc"
