// Fragments shared by templates: <include> puts a fragment's fonts and objects
// where it stands, moved and spread as it says; a missing fragment, a cycle, a
// chain too deep and a fault inside a fragment are errors that name the files
// and the lines.

#include "PageDump.h"
#include "ReportError.h"
#include "ReportFixture.h"
#include "TemplateParser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace ReportFixture;

namespace {

QString fragment(const QString &content, const QString &attributes = QString())
{
    // The two-argument arg() replaces both marks in one pass, so a percent sign inside the
    // attributes or the content is not taken for a mark.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<fragment version=\"1\"%1>\n%2\n</fragment>\n")
        .arg(attributes, content);
}

// A sheet of 100 x 100 mm with the font "n" and one detail holding `detail`.
QString withDetail(const QString &detail)
{
    return report(QStringLiteral("<detail>\n") + detail + QStringLiteral("\n</detail>"));
}

// Returns a reference into the section, so the template has to stay alive while it is used. With
// equal names the first object wins; without a match qFatal ends the whole program, which is why
// no return follows the loop.
const ReportObject &objectNamed(const ReportSection &section, const QString &name)
{
    for (const ReportObject &object : section.objects) {
        if (object.name == name)
            return object;
    }
    qFatal("no object %s", qPrintable(name));
}

} // namespace

// Each test writes its template and fragments into a temporary folder, reads Modello.rpt with
// TemplateParser, and then checks either the objects obtained or the message of the error thrown.
class TestReportInclude : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test function, and again before each row of those with
    // data, so no file is left over from one case to the next.
    void init();
    void fragmentObjectsTakeTheirPlace();
    void fragmentSpreadsAcrossTheWidthGiven();
    void fragmentsIncludeFragmentsFromTheirOwnFolder();
    void aTechniciansTemplateTakesTheDeliveredFragments();
    void sameFragmentTwiceSharesItsFonts();
    void fragmentPrintsTheTitleOfItsReport_data();
    void fragmentPrintsTheTitleOfItsReport();
    void subreportsOfFragmentsBindInFileOrder();
    void faultsNameTheFiles_data();
    void faultsNameTheFiles();
    void fieldMissingInAFragmentNamesIt();
    void fragmentsThatAreNoFilesAreRefused_data();
    void fragmentsThatAreNoFilesAreRefused();
    void includesExpandingPastTheLimitAreRefused();

private:
    // Takes a name relative to the temporary folder and returns the full path.
    QString write(const QString &name, const QString &content);
    QString readError(const QString &templateXml);

    // Owns the folder of the current test; replacing it deletes the one before with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Has to create the subfolders as well, since opening a file for writing does not create the
// folder it is in.
void TestReportInclude::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("fragments/altri")));
}

// Writes UTF-8, as the XML declaration of the fragments says. The file is closed on return, so its
// content is on disk before the caller reads it. An existing file of that name is overwritten.
QString TestReportInclude::write(const QString &name, const QString &content)
{
    QFile file(m_dir->filePath(name));
    // qFatal and not QVERIFY, which returns without a value and so cannot be used in a function
    // that returns a QString.
    if (!file.open(QIODevice::WriteOnly) || file.write(content.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

// Saves the text as Modello.rpt, reads it, and returns the message of the ReportError thrown. An
// empty string means that the template was accepted, so a test that expects a fault fails on the
// comparison.
QString TestReportInclude::readError(const QString &templateXml)
{
    try {
        TemplateParser::readFile(write(QStringLiteral("Modello.rpt"), templateXml));
    } catch (const ReportError &error) {
        return error.message();
    }
    return QString();
}

// Moved by x and y; its font joins the template's, after them, and is the font
// of its texts that name none; the template's texts keep the template's first font.
void TestReportInclude::fragmentObjectsTakeTheirPlace()
{
    write(QStringLiteral("fragments/Firma.rpt-part"),
          fragment(QStringLiteral("<font id=\"firma\" family=\"Liberation Serif\" size=\"12\" bold=\"true\"/>\n"
                                  "<text name=\"parroco\" x=\"10\" y=\"2\" width=\"40\">Il Parroco</text>\n"
                                  "<line name=\"riga\" x1=\"10\" y1=\"12\" x2=\"50\" y2=\"12\"/>")));
    const QString path = write(QStringLiteral("Modello.rpt"),
                               withDetail(QStringLiteral("<text name=\"prima\" x=\"0\" y=\"0\" width=\"80\">a</text>\n"
                                                         "<include file=\"fragments/Firma.rpt-part\" x=\"20\" y=\"30\"/>\n"
                                                         "<text name=\"dopo\" x=\"0\" y=\"60\" width=\"80\">b</text>")));
    const ReportTemplate parsed = TemplateParser::readFile(path);
    const ReportSection &detail = parsed.body().sections.first();
    QStringList names;
    for (const ReportObject &object : detail.objects)
        names.append(object.name);
    // The fragment's objects stand exactly where the include was, between the two texts of the
    // template.
    QCOMPARE(names, (QStringList{"prima", "parroco", "riga", "dopo"}));
    const ReportObject &parroco = objectNamed(detail, QStringLiteral("parroco"));
    // The text's own place (10, 2) plus the include's (20, 30) gives (30, 32). The width stays 40
    // because the include asks for no width.
    QCOMPARE(parroco.rect.topLeft(), QPointF(30, 32));
    QCOMPARE(parroco.rect.width(), 40.0);
    QCOMPARE(parroco.fontId, QStringLiteral("firma"));
    QCOMPARE(parroco.sourceFile, m_dir->filePath(QStringLiteral("fragments/Firma.rpt-part")));
    QCOMPARE(parroco.sourceLine, 4);
    // Both ends move by the same amount: (10, 12) and (50, 12) become (30, 42) and (70, 42).
    QCOMPARE(objectNamed(detail, QStringLiteral("riga")).line, QLineF(30, 42, 70, 42));
    QCOMPARE(objectNamed(detail, QStringLiteral("dopo")).rect.topLeft(), QPointF(0, 60));
    // An empty id stands for the template's first font; a text after the include must not pick up
    // the fragment's.
    QCOMPARE(objectNamed(detail, QStringLiteral("dopo")).fontId, QString());
    QCOMPARE(parsed.fonts().size(), 2);
    // Checked apart because first() and last() must not be called on an empty list.
    QVERIFY(!parsed.fonts().isEmpty());
    QCOMPARE(parsed.fonts().first().id, QStringLiteral("n"));
    QCOMPARE(parsed.fonts().last().id, QStringLiteral("firma"));
    QVERIFY(parsed.fonts().last().bold);
}

// Drawn for 100 mm, spread over 150: what runs across scales, inside a
// sub-report too; heights, fonts and thicknesses stay.
void TestReportInclude::fragmentSpreadsAcrossTheWidthGiven()
{
    // The fragment declares a width of 100 and is included at 150, so what is horizontal is
    // multiplied by 1.5, while the include's y of 4 is simply added.
    write(QStringLiteral("fragments/Piede.rpt-part"),
          fragment(QStringLiteral("<line name=\"riga\" x1=\"0\" y1=\"1\" x2=\"100\" y2=\"1\" thickness=\"0.3\"/>\n"
                                  "<text name=\"pagina\" x=\"50\" y=\"2\" width=\"50\" align=\"right\">x</text>\n"
                                  "<subreport name=\"Sotto\" x=\"10\" y=\"5\" width=\"80\" height=\"6\">\n"
                                  "  <reportHeader><box name=\"fondo\" x=\"40\" y=\"0\" width=\"40\" height=\"6\"/></reportHeader>\n"
                                  "</subreport>"),
                   QStringLiteral(" width=\"100\"")));
    const QString path = write(QStringLiteral("Modello.rpt"),
                               withDetail(QStringLiteral("<include file=\"fragments/Piede.rpt-part\" y=\"4\" width=\"150\"/>")));
    const ReportTemplate parsed = TemplateParser::readFile(path);
    const ReportSection &detail = parsed.body().sections.first();
    const ReportObject &riga = objectNamed(detail, QStringLiteral("riga"));
    // The ends 0 and 100 become 0 and 150; the height goes from 1 to 1 + 4 = 5, moved but not
    // scaled.
    QCOMPARE(riga.line, QLineF(0, 5, 150, 5));
    QCOMPARE(riga.thickness, 0.3);
    // Left edge and width go from 50 to 75 each and the top from 2 to 6. The height is 0 because
    // the text gives none.
    QCOMPARE(objectNamed(detail, QStringLiteral("pagina")).rect, QRectF(75, 6, 75, 0));
    const ReportObject &sotto = objectNamed(detail, QStringLiteral("Sotto"));
    // 10 x 1.5 = 15, 5 + 4 = 9 and 80 x 1.5 = 120; the height of 6 stays.
    QCOMPARE(sotto.rect, QRectF(15, 9, 120, 6));
    // The box is placed relative to its sub-report: 40 becomes 60 in place and width, but the top
    // stays 0, since the include's y has already moved the sub-report around it.
    QCOMPARE(sotto.body->sections.first().objects.first().rect, QRectF(60, 0, 60, 6));
}

// A fragment names the fragments it includes from its own folder.
void TestReportInclude::fragmentsIncludeFragmentsFromTheirOwnFolder()
{
    write(QStringLiteral("fragments/altri/Timbro.rpt-part"),
          fragment(QStringLiteral("<text name=\"timbro\" x=\"1\" y=\"1\" width=\"10\">L.S.</text>")));
    // The name is written from the folder fragments; taken from the template's folder it would
    // point to altri/Timbro.rpt-part, which does not exist.
    write(QStringLiteral("fragments/Firma.rpt-part"),
          fragment(QStringLiteral("<include file=\"altri/Timbro.rpt-part\" x=\"5\" y=\"5\"/>")));
    const QString path = write(QStringLiteral("Modello.rpt"),
                               withDetail(QStringLiteral("<include file=\"fragments/Firma.rpt-part\" x=\"10\" y=\"20\"/>")));
    const ReportTemplate parsed = TemplateParser::readFile(path);
    const ReportSection &detail = parsed.body().sections.first();
    QCOMPARE(detail.objects.size(), 1);
    // The shifts of both includes add up: 1 + 5 + 10 = 16 across and 1 + 5 + 20 = 26 down.
    QCOMPARE(detail.objects.first().rect.topLeft(), QPointF(16, 26));
    QCOMPARE(detail.objects.first().pieces.first().literal, QStringLiteral("L.S."));
}

// A template copied into the user's own folder without its fragments takes the
// delivered ones, at the same place below the delivered folder; a fragment the
// technician copied too wins, at any depth.
void TestReportInclude::aTechniciansTemplateTakesTheDeliveredFragments()
{
    // Here the temporary folder plays the delivered one, and modelli below it the user's own.
    write(QStringLiteral("fragments/altri/Timbro.rpt-part"),
          fragment(QStringLiteral("<text name=\"timbro\" x=\"1\" y=\"1\" width=\"10\">L.S.</text>")));
    write(QStringLiteral("fragments/Firma.rpt-part"),
          fragment(QStringLiteral("<include file=\"altri/Timbro.rpt-part\" x=\"5\" y=\"5\"/>")));
    // The user's folders exist but are still empty, so the first reading has to look for each
    // fragment itself and not just for its folder.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("modelli/fragments/altri")));
    const QString own = write(QStringLiteral("modelli/Modello.rpt"),
                              withDetail(QStringLiteral("<include file=\"fragments/Firma.rpt-part\" x=\"10\" y=\"20\"/>")));
    const QString delivered = m_dir->path() + u'/';
    // Copies the object, because the template it belongs to is a temporary that is gone at the end
    // of the statement.
    const ReportObject timbro = TemplateParser::readFile(own, delivered).body().sections.first().objects.first();
    QCOMPARE(timbro.sourceFile, m_dir->filePath(QStringLiteral("fragments/altri/Timbro.rpt-part")));
    // The same sum as with the delivered template, 1 + 5 + 10 and 1 + 5 + 20: falling back on the
    // other folder does not change the shifts.
    QCOMPARE(timbro.rect.topLeft(), QPointF(16, 26));

    // From here both fragments have a copy in the user's folder, with another text and no shift,
    // so the result shows which one was read.
    write(QStringLiteral("modelli/fragments/altri/Timbro.rpt-part"),
          fragment(QStringLiteral("<text name=\"timbro\" x=\"1\" y=\"1\" width=\"10\">Timbro</text>")));
    write(QStringLiteral("modelli/fragments/Firma.rpt-part"),
          fragment(QStringLiteral("<include file=\"altri/Timbro.rpt-part\" x=\"0\" y=\"0\"/>")));
    const ReportObject own2 = TemplateParser::readFile(own, delivered).body().sections.first().objects.first();
    // The nested fragment is checked too: reaching it through the user's Firma must lead to the
    // user's Timbro.
    QCOMPARE(own2.sourceFile, m_dir->filePath(QStringLiteral("modelli/fragments/altri/Timbro.rpt-part")));
    QCOMPARE(own2.pieces.first().literal, QStringLiteral("Timbro"));

    // Without a delivered folder only the template's own folder counts.
    QFile::remove(m_dir->filePath(QStringLiteral("modelli/fragments/Firma.rpt-part")));
    // Firma now exists only in the folder above, and without the second argument the parser must
    // not look for it there.
    QVERIFY_THROWS_EXCEPTION(ReportError, TemplateParser::readFile(own));
}

// Including a fragment twice declares its font twice; the same declaration again is accepted and
// kept once.
void TestReportInclude::sameFragmentTwiceSharesItsFonts()
{
    write(QStringLiteral("fragments/Riga.rpt-part"),
          fragment(QStringLiteral("<font id=\"piccolo\" family=\"Liberation Sans\" size=\"7\"/>\n"
                                  "<text x=\"0\" y=\"0\" width=\"20\">riga</text>")));
    const QString path = write(QStringLiteral("Modello.rpt"),
                               withDetail(QStringLiteral("<include file=\"fragments/Riga.rpt-part\"/>\n"
                                                         "<include file=\"fragments/Riga.rpt-part\" y=\"10\"/>")));
    const ReportTemplate parsed = TemplateParser::readFile(path);
    // The template's "n" and one "piccolo", not two.
    QCOMPARE(parsed.fonts().size(), 2);
    QCOMPARE(parsed.body().sections.first().objects.size(), 2);
    // The objects are not shared as the font is: each include adds its own copy, and the second
    // one is moved down by its y of 10.
    QCOMPARE(parsed.body().sections.first().objects.last().rect.top(), 10.0);
}

void TestReportInclude::fragmentPrintsTheTitleOfItsReport_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("printed");
    // The title is a whole attribute with its leading space, ready to go into the <report> tag.
    QTest::newRow("title given") << QStringLiteral(" title=\"Elenco dei Fedeli\"") << QStringLiteral("Elenco dei Fedeli - 1/1");
    // Without a title the name of the template file is printed, without its extension.
    QTest::newRow("the file's name") << QString() << QStringLiteral("Modello - 1/1");
}

// A footer shared by many reports names each by its title.
void TestReportInclude::fragmentPrintsTheTitleOfItsReport()
{
    QFETCH(QString, title);
    QFETCH(QString, printed);
    write(QStringLiteral("fragments/Piede.rpt-part"),
          fragment(QStringLiteral("<text name=\"piede\" x=\"0\" y=\"0\" width=\"80\">{#title} - {#page}/{#pages}</text>")));
    QString xml = report(QStringLiteral("<detail><text x=\"0\" y=\"0\" width=\"80\">{Cognome}</text></detail>\n"
                                        "<pageFooter height=\"6\"><include file=\"fragments/Piede.rpt-part\"/></pageFooter>"));
    // Works only as long as report() writes the tag exactly like this; if it did not, nothing
    // would be replaced and the row with a title would fail. With an empty title the tag stays as
    // it was.
    xml.replace(QStringLiteral("<report version=\"1\">"), QStringLiteral("<report version=\"1\"%1>").arg(title));
    // A single data row fits on one page, hence the "1/1" in the expected text. The whole way is
    // covered, from the file to the page dump, because the title and the page numbers are filled
    // in only when the pages are laid out.
    const ReportDocument pages =
        layOut(TemplateParser::readFile(write(QStringLiteral("Modello.rpt"), xml)), textRows({QStringLiteral("Cognome")}, {QStringLiteral("Rossi")}));
    const QVector<DumpItem> footer = itemsNamed(readDump(PageDump::dump(pages)).first(), QStringLiteral("text"), QStringLiteral("piede"));
    QCOMPARE(footer.size(), 1);
    QCOMPARE(footer.first().lines, QStringList{printed});
}

// The report program binds sub-reports by their order in the file: a
// fragment's sub-reports count where the fragment is included.
void TestReportInclude::subreportsOfFragmentsBindInFileOrder()
{
    write(QStringLiteral("fragments/Testata.rpt-part"),
          fragment(QStringLiteral("<subreport name=\"Subreportx_Logo\" x=\"0\" y=\"0\" width=\"20\"/>\n"
                                  "<subreport name=\"Intestazione\" x=\"20\" y=\"0\" width=\"60\"/>")));
    // Two sub-reports from the fragment stand between one of the page header and one of the
    // summary, so a list that put fragments first or last would show.
    const QString path = write(
        QStringLiteral("Modello.rpt"),
        report(QStringLiteral("<pageHeader>\n<subreport name=\"Primo\" x=\"0\" y=\"0\" width=\"80\"/>\n"
                              "<include file=\"fragments/Testata.rpt-part\" y=\"10\"/>\n</pageHeader>\n"
                              "<summary><subreport name=\"Ultimo\" x=\"0\" y=\"0\" width=\"80\"/></summary>")));
    const ReportTemplate parsed = TemplateParser::readFile(path);
    QCOMPARE(parsed.subreportNames(), (QStringList{"Primo", "Subreportx_Logo", "Intestazione", "Ultimo"}));
    // The index stored in each sub-report has to agree with its place in the list, also across the
    // border between template and fragment.
    for (int index = 0; index < parsed.subreports().size(); ++index)
        QCOMPARE(parsed.subreports().at(index)->subreportIndex, index);
}

// The fragments column is a flat list of file name, content, file name, content. The expected text
// is the beginning of the message, with %DIR% for the temporary folder, which init() creates only
// after these rows have been built.
void TestReportInclude::faultsNameTheFiles_data()
{
    QTest::addColumn<QStringList>("fragments");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("expected");

    const auto include = [](const QString &file) {
        return QStringLiteral("<include file=\"%1\"/>").arg(file);
    };
    QTest::newRow("missing fragment")
        << QStringList() << include(QStringLiteral("fragments/Manca.rpt-part"))
        << QStringLiteral("Il modello di stampa \"%DIR%/Modello.rpt\", riga 6: il frammento \"fragments/Manca.rpt-part\" "
                          "non esiste (cercato come \"%DIR%/fragments/Manca.rpt-part\").");
    QTest::newRow("fragment including itself")
        << QStringList{QStringLiteral("fragments/A.rpt-part"), fragment(include(QStringLiteral("A.rpt-part")))}
        << include(QStringLiteral("fragments/A.rpt-part"))
        << QStringLiteral("Il frammento \"%DIR%/fragments/A.rpt-part\" del modello di stampa \"%DIR%/Modello.rpt\", riga 3: "
                          "il frammento \"A.rpt-part\" include se stesso (attraverso i frammenti che include): "
                          "l'inclusione non finirebbe mai (incluso alla riga 6 di \"%DIR%/Modello.rpt\").");
    // With two files on the way the brackets list both includes, from the nearest one back to the
    // template.
    QTest::newRow("two fragments including each other")
        << QStringList{QStringLiteral("fragments/A.rpt-part"), fragment(include(QStringLiteral("B.rpt-part"))),
                       QStringLiteral("fragments/B.rpt-part"), fragment(include(QStringLiteral("A.rpt-part")))}
        << include(QStringLiteral("fragments/A.rpt-part"))
        << QStringLiteral("Il frammento \"%DIR%/fragments/B.rpt-part\" del modello di stampa \"%DIR%/Modello.rpt\", riga 3: "
                          "il frammento \"A.rpt-part\" include se stesso (attraverso i frammenti che include): "
                          "l'inclusione non finirebbe mai (incluso alla riga 3 di \"%DIR%/fragments/A.rpt-part\", "
                          "incluso alla riga 6 di \"%DIR%/Modello.rpt\").");
    // The template counts as a file already open, so a fragment that leads back to it through ".."
    // closes a cycle like any other.
    QTest::newRow("fragment including the template")
        << QStringList{QStringLiteral("fragments/A.rpt-part"), fragment(include(QStringLiteral("../Modello.rpt")))}
        << include(QStringLiteral("fragments/A.rpt-part"))
        << QStringLiteral("Il frammento \"%DIR%/fragments/A.rpt-part\" del modello di stampa \"%DIR%/Modello.rpt\", riga 3: "
                          "il frammento \"../Modello.rpt\" include se stesso");
    // Builds files L1 to L(max + 1), each including the next. The include written in L(max) is the
    // first one beyond the limit, so that is the file the message must name.
    QStringList chain;
    for (int level = 1; level <= TemplateParser::maxIncludeDepth + 1; ++level)
        chain << QStringLiteral("fragments/L%1.rpt-part").arg(level)
              << fragment(include(QStringLiteral("L%1.rpt-part").arg(level + 1)));
    // The last file of the chain exists and includes nothing, so the depth is the only fault to be
    // found, not a missing file.
    chain << QStringLiteral("fragments/L%1.rpt-part").arg(TemplateParser::maxIncludeDepth + 2) << fragment(QString());
    // The text has %1 twice, for the file and for the number of levels, and one arg() fills both.
    // %DIR% is left alone because no digit follows its percent sign.
    QTest::newRow("chain too deep")
        << chain << include(QStringLiteral("fragments/L1.rpt-part"))
        << QStringLiteral("Il frammento \"%DIR%/fragments/L%1.rpt-part\" del modello di stampa \"%DIR%/Modello.rpt\", riga 3: "
                          "i frammenti si includono uno dentro l'altro per più di %1 livelli (incluso alla riga 3 di ")
               .arg(TemplateParser::maxIncludeDepth);
    QTest::newRow("fault inside a fragment")
        << QStringList{QStringLiteral("fragments/A.rpt-part"),
                       fragment(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">a</text>\n<box x=\"0\" y=\"0\" "
                                               "width=\"10\"/>"))}
        << QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">a</text>\n") + include(QStringLiteral("fragments/A.rpt-part"))
        << QStringLiteral("Il frammento \"%DIR%/fragments/A.rpt-part\" del modello di stampa \"%DIR%/Modello.rpt\", riga 4: "
                          "manca l'attributo height in <box> (incluso alla riga 7 di \"%DIR%/Modello.rpt\").");
    QTest::newRow("undeclared font in a fragment")
        << QStringList{QStringLiteral("fragments/A.rpt-part"),
                       fragment(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\" font=\"titolo\">a</text>"))}
        << include(QStringLiteral("fragments/A.rpt-part"))
        << QStringLiteral("Il frammento \"%DIR%/fragments/A.rpt-part\" del modello di stampa \"%DIR%/Modello.rpt\", riga 3: "
                          "il carattere \"titolo\" non è dichiarato con <font id=\"titolo\" .../>.");
    // Same id but another family than the template's "n". Only an identical declaration may be
    // repeated, as the shared font above shows.
    QTest::newRow("font declared otherwise by the template")
        << QStringList{QStringLiteral("fragments/A.rpt-part"),
                       fragment(QStringLiteral("<font id=\"n\" family=\"Liberation Serif\" size=\"10\"/>"))}
        << include(QStringLiteral("fragments/A.rpt-part"))
        << QStringLiteral("Il frammento \"%DIR%/fragments/A.rpt-part\" del modello di stampa \"%DIR%/Modello.rpt\", riga 3: "
                          "il carattere \"n\" è dichiarato due volte (incluso alla riga 6 di \"%DIR%/Modello.rpt\").");
    QTest::newRow("not a fragment")
        << QStringList{QStringLiteral("fragments/A.rpt-part"), report(QString())}
        << include(QStringLiteral("fragments/A.rpt-part"))
        << QStringLiteral("Il frammento \"%DIR%/fragments/A.rpt-part\" del modello di stampa \"%DIR%/Modello.rpt\", riga 2: "
                          "l'elemento principale deve essere <fragment>, non <report> (incluso alla riga 6 di "
                          "\"%DIR%/Modello.rpt\").");
    // The error is placed in the template, because a fragment without a width is valid until an
    // include asks to spread it.
    QTest::newRow("spread without the fragment's width")
        << QStringList{QStringLiteral("fragments/A.rpt-part"), fragment(QString())}
        << QStringLiteral("<include file=\"fragments/A.rpt-part\" width=\"80\"/>")
        << QStringLiteral("Il modello di stampa \"%DIR%/Modello.rpt\", riga 6: il frammento \"fragments/A.rpt-part\" non "
                          "dichiara la larghezza per cui è disegnato (<fragment width=\"...\">): senza, non si può "
                          "distendere su 80 mm.");
    QTest::newRow("include without a file")
        << QStringList() << QStringLiteral("<include x=\"0\"/>")
        << QStringLiteral("Il modello di stampa \"%DIR%/Modello.rpt\", riga 6: manca l'attributo file in <include>.");
    QTest::newRow("DTD in a fragment")
        << QStringList{QStringLiteral("fragments/A.rpt-part"),
                       QStringLiteral("<!DOCTYPE fragment [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n")
                           + fragment(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">&x;</text>")).section(u'\n', 1)}
        << include(QStringLiteral("fragments/A.rpt-part"))
        << QStringLiteral("Il frammento \"%DIR%/fragments/A.rpt-part\" del modello di stampa \"%DIR%/Modello.rpt\", riga 1: "
                          "una dichiarazione <!DOCTYPE> non è ammessa");
}

void TestReportInclude::faultsNameTheFiles()
{
    QFETCH(QStringList, fragments);
    QFETCH(QString, detail);
    QFETCH(QString, expected);
    // Walks the list in pairs of name and content; the bound i + 1 leaves out a name without
    // content.
    for (int i = 0; i + 1 < fragments.size(); i += 2)
        write(fragments.at(i), fragments.at(i + 1));
    const QString message = readError(withDetail(detail));
    const QString wanted = QString(expected).replace(QStringLiteral("%DIR%"), m_dir->path());
    // Compares only the beginning, since several rows stop before the end of the message, and
    // shows both texts when they differ.
    QVERIFY2(message.startsWith(wanted), qPrintable(message + QStringLiteral("\nexpected: ") + wanted));
}

// The field check at layout names the fragment's file and line, and the template.
void TestReportInclude::fieldMissingInAFragmentNamesIt()
{
    write(QStringLiteral("fragments/A.rpt-part"),
          fragment(QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">{Cognome}</text>\n"
                                  "<text x=\"0\" y=\"5\" width=\"10\">{Cognme}</text>")));
    const QString path = write(QStringLiteral("Modello.rpt"),
                               withDetail(QStringLiteral("<include file=\"fragments/A.rpt-part\"/>")));
    try {
        // Reading the template succeeds, because the columns are known only once the data set is
        // given; the error comes from the layout.
        layOut(TemplateParser::readFile(path), textRows({QStringLiteral("Cognome")}, {QStringLiteral("Rossi")}));
        QFAIL("a misspelt field in a fragment was printed");
    } catch (const ReportError &error) {
        QCOMPARE(error.message(), QStringLiteral("Il frammento \"%1\" del modello di stampa \"%2\", riga 4: il campo "
                                                 "\"Cognme\" non è tra i dati del report (colonne: Cognome).")
                                      .arg(m_dir->filePath(QStringLiteral("fragments/A.rpt-part")), path));
    }
}

void TestReportInclude::fragmentsThatAreNoFilesAreRefused_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::newRow("a FIFO") << true;
    QTest::newRow("a device without end") << false;
}

// Neither entry can be read to its end: opening a FIFO waits for a writer and /dev/zero keeps
// giving bytes. A parser that tried would hang or fill the memory, so the kind of file has to be
// checked first.
void TestReportInclude::fragmentsThatAreNoFilesAreRefused()
{
    QFETCH(bool, fifo);
    const QString path = m_dir->filePath(QStringLiteral("fragments/A.rpt-part"));
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    const QString message = readError(withDetail(QStringLiteral("<include file=\"fragments/A.rpt-part\"/>")));
    // Here the whole message is compared, and it names the include in the template, as for a
    // fragment that does not exist.
    QCOMPARE(message, QStringLiteral("Il modello di stampa \"%1\", riga 6: il frammento \"fragments/A.rpt-part\" non "
                                     "è un file ordinario (è una cartella, un dispositivo o una coda): si legge solo "
                                     "da un file.")
                          .arg(m_dir->filePath(QStringLiteral("Modello.rpt"))));
}

// Eight fragments, each including the next ten times: a few hundred bytes on
// disk, 10^8 texts once expanded (gigabytes of memory before the limit).
void TestReportInclude::includesExpandingPastTheLimitAreRefused()
{
    // Uses the deepest chain still allowed, so that the refusal comes from the size and not from
    // the number of levels.
    const int levels = TemplateParser::maxIncludeDepth;
    for (int level = 1; level <= levels; ++level) {
        QString content;
        for (int copy = 0; copy < 10; ++copy) {
            // The files before the last include the next one ten times; the last has no next and
            // holds ten texts instead.
            content += level < levels ? QStringLiteral("<include file=\"L%1.rpt-part\"/>\n").arg(level + 1)
                                      : QStringLiteral("<text x=\"0\" y=\"0\" width=\"10\">a</text>\n");
        }
        write(QStringLiteral("fragments/L%1.rpt-part").arg(level), fragment(content));
    }
    const QString message = readError(withDetail(QStringLiteral("<include file=\"fragments/L1.rpt-part\"/>")));
    // Stops after the L because the test does not fix which of the files is the one that passes
    // the limit.
    QVERIFY2(message.startsWith(QStringLiteral("Il frammento \"%1/fragments/L").arg(m_dir->path())), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("del modello di stampa \"%1\"").arg(m_dir->filePath(QStringLiteral("Modello.rpt")))),
             qPrintable(message));
    // The limit counts a fragment again at each include. Counting each file once would see only
    // these few small files and let the template through.
    QVERIFY2(message.contains(QStringLiteral("con i frammenti che include (ognuno contato ogni volta che è incluso) il "
                                             "modello supera i 10 MB")),
             qPrintable(message));
}

QTEST_MAIN(TestReportInclude)
#include "tst_reportinclude.moc"
