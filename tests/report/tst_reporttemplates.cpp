// The templates of the program folder print the documents a parish expects, fed
// with data sets that have the columns of their reports' SQL
// (tests/data/dialect/reports.sql) and, for the parish header, the logo and the
// parish data in the order the report program binds them. That every field they
// name is among the columns their SQL returns is tried on a real archive, report
// by report of the catalogue (tests/stampa/tst_stampa_templates).

#include "PageDump.h"
#include "ReportError.h"
#include "ReportFixture.h"
#include "ReportLayout.h"
#include "StatementFile.h"
#include "TemplateParser.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QtTest>

using namespace ReportFixture;
using Type = ReportDataSet::ColumnType;

namespace {

// The macro must be a string literal, as the compiler joins it with the one beside it. The
// templates are thus those of the source tree, not of an installed program.
QString templatePath(const QString &name)
{
    return QStringLiteral(PIEVARIO_SOURCE_DIR "/reports/") + name;
}

// The statements are static: the file is read at the first call, and later calls only look up
// their name in the list.
QString reportSql(const QString &name)
{
    static const QVector<NamedStatement> statements =
        readStatementFile(QStringLiteral(PIEVARIO_SOURCE_DIR "/tests/data/dialect/reports.sql"));
    return statementNamed(statements, name);
}

// The result columns of a SELECT: the alias after AS, else the column's name.
QStringList selectColumns(const QString &sql)
{
    // The shortest match ends the list at the first " FROM ". The dot does not match a line end,
    // so the statement must have its columns on one line, with single blanks around the keywords.
    static const QRegularExpression list(QStringLiteral("^SELECT (.*?) FROM "),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alias(QStringLiteral("\\s+AS\\s+(\\w+)$"), QRegularExpression::CaseInsensitiveOption);
    QStringList columns;
    // Every comma separates two columns, so this holds only for SELECT lists without commas inside
    // an expression such as a function call.
    for (QString item : list.match(sql).captured(1).split(QLatin1Char(','))) {
        item = item.trimmed();
        const QRegularExpressionMatch named = alias.match(item);
        // "f.Nome AS Nominativo" gives Nominativo, and "f.Cognome" gives Cognome, the part after
        // the last dot. A name without a dot stays whole.
        columns.append(named.hasMatch() ? named.captured(1) : item.section(QLatin1Char('.'), -1));
    }
    return columns;
}

// The SQL text carries no types, so the column's name decides. "Data" counts anywhere in it, case
// included, so both DataNascita and Batt_DataBattesimo are dates. All else is text, even a number
// such as Batt_Num.
Type typeOf(const QString &column)
{
    if (column == QLatin1String("Logo"))
        return Type::Bytes;
    if (column.contains(QLatin1String("Data")))
        return Type::DateTime;
    return Type::Text;
}

// A data set with the columns of a report's SQL; each row gives some of them,
// the others are null.
MemoryDataSet dataFor(const QString &sqlName, const QVector<QVariantHash> &rows)
{
    MemoryDataSet data;
    const QStringList columns = selectColumns(reportSql(sqlName));
    for (const QString &column : columns)
        data.addColumn(column, typeOf(column));
    for (const QVariantHash &row : rows) {
        QVariantList values;
        // A column the row does not give gets an invalid QVariant, the null of the data set. The
        // reverse is silent too: a key that is no column of this SQL is left out, so one row can
        // serve several statements, but a misspelt key only shows as a blank in print.
        for (const QString &column : columns)
            values.append(row.value(column));
        data.addRow(values);
    }
    return data;
}

// Takes a template through the whole way: read, laid out with the data, dumped as text and read
// back as pages to look into. The data sets are passed by address and need to live only until this
// returns. The subreports go by position, in the order of the template's subreportNames(). The
// date is fixed, so the printed one does not change from day to day.
QVector<DumpPage> print(const QString &templateName, const ReportDataSet &main,
                        const QVector<const ReportDataSet *> &subreports = {})
{
    ReportInput input;
    input.main = &main;
    input.subreports = subreports;
    input.printDate = QDate(2024, 3, 9);
    return readDump(PageDump::dump(ReportLayout::layOut(TemplateParser::readFile(templatePath(templateName)), input)));
}

// Builds a real PNG in memory, a square of one colour, so that the tests need no picture file.
QByteArray logoPicture()
{
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkRed);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return png;
}

// The row of one person in the register. The sex changes only the name and the Sesso column; the
// wording that agrees with it must come from the template. Dates are text in the archive's form,
// with a time that must not be printed.
QVariantHash baptised(const QString &sex)
{
    return {{QStringLiteral("Cognome"), QStringLiteral("Rossi")},
            {QStringLiteral("Nome"), sex == QLatin1String("F") ? QStringLiteral("Maria") : QStringLiteral("Mario")},
            {QStringLiteral("Sesso"), sex},
            {QStringLiteral("DataNascita"), QStringLiteral("1990-05-12 00:00:00")},
            {QStringLiteral("ComuneNascita"), QStringLiteral("Roma")},
            {QStringLiteral("ProvinciaNascita"), QStringLiteral("RM")},
            {QStringLiteral("ComuneResidenza"), QStringLiteral("Roma")},
            {QStringLiteral("Indirizzo"), QStringLiteral("Via dei Serpenti 12")},
            {QStringLiteral("Cap"), QStringLiteral("00184")},
            {QStringLiteral("ComuneBattesimo"), QStringLiteral("Roma")},
            {QStringLiteral("ProvinciaBattesimo"), QStringLiteral("RM")},
            {QStringLiteral("Batt_Parrocchia"), QStringLiteral("Parrocchia di San Clemente")},
            {QStringLiteral("Batt_DataBattesimo"), QStringLiteral("1990-06-03 00:00:00")},
            {QStringLiteral("Batt_Vol"), QStringLiteral("XII")},
            {QStringLiteral("Batt_Num"), QStringLiteral("145")},
            {QStringLiteral("Batt_Pag"), QStringLiteral("73")},
            {QStringLiteral("Batt_Padrino"), QStringLiteral("Giuseppe Bianchi")},
            {QStringLiteral("Batt_Madrina"), QStringLiteral("Anna Verdi")},
            {QStringLiteral("Batt_Parroco"), QStringLiteral("Don Luigi Ferrari")},
            {QStringLiteral("Batt_Note"), QStringLiteral("Cresimata il 15 maggio 2003.")}};
}

// The data of the parish header, as the report program binds them: the logo
// to the "Subreportx" sub-report, the request's first sub-report SQL to the other.
struct ParishHeader
{
    // The logo's columns are written out by hand, while the parish's come from its SQL through
    // dataFor.
    MemoryDataSet logo;
    MemoryDataSet parish;

    ParishHeader()
        : logo{{QStringLiteral("Logo"), Type::Bytes},
               {QStringLiteral("RagioneSociale"), Type::Text},
               {QStringLiteral("Comune"), Type::Text},
               {QStringLiteral("Diocesi"), Type::Text},
               {QStringLiteral("TitoloFirmatario"), Type::Text}},
          parish(dataFor(QStringLiteral("report-06-sub1"),
                         {{{QStringLiteral("RagioneSociale"), QStringLiteral("Parrocchia di San Clemente")},
                           {QStringLiteral("Comune"), QStringLiteral("Roma")},
                           {QStringLiteral("Logo"), logoPicture()}}}))
    {
        // The values follow the order of the columns above, since a row has no names. The last
        // one, the signer's title, is left null.
        logo.addRow({logoPicture(), QStringLiteral("Parrocchia di San Clemente"), QStringLiteral("Roma"), QStringLiteral("Roma"),
                     QVariant()});
    }
    // The pointers lead into this object, so it must outlive the printing. The order, logo first,
    // is that of the first two names in the certificate's list of sub-reports.
    QVector<const ReportDataSet *> bound() const { return {&logo, &parish}; }
};

// Keeps the lines that have the text somewhere in them, where contains() on the list asks for a
// whole line.
QStringList containing(const QStringList &lines, const QString &text)
{
    return lines.filter(text);
}

// Makes numbered people that can be told apart, from Cognome001 on. The day is 1 + i % 28, so it
// stays between 1 and 28 and is valid for any count. The sexes alternate, and nobody has a
// Cellulare.
QVector<QVariantHash> faithful(int count)
{
    QVector<QVariantHash> rows;
    for (int i = 1; i <= count; ++i) {
        rows.append({{QStringLiteral("Cognome"), QStringLiteral("Cognome%1").arg(i, 3, 10, QLatin1Char('0'))},
                     {QStringLiteral("Nome"), QStringLiteral("Nome")},
                     {QStringLiteral("Sesso"), i % 2 ? QStringLiteral("F") : QStringLiteral("M")},
                     {QStringLiteral("DataNascita"), QStringLiteral("1970-01-%1 00:00:00").arg(1 + i % 28, 2, 10, QLatin1Char('0'))},
                     {QStringLiteral("Telefono"), QStringLiteral("06 555%1").arg(i, 4, 10, QLatin1Char('0'))},
                     {QStringLiteral("Email"), QStringLiteral("fedele%1@example.it").arg(i)},
                     {QStringLiteral("Categoria"), QStringLiteral("Coro")},
                     {QStringLiteral("ComuneResidenza"), QStringLiteral("Roma")},
                     {QStringLiteral("ProvinciaResidenza"), QStringLiteral("RM")},
                     {QStringLiteral("Cap"), QStringLiteral("00184")},
                     {QStringLiteral("Indirizzo"), QStringLiteral("Via dei Serpenti %1").arg(i)}});
    }
    return rows;
}

} // namespace

// Each test prints a template through print() and looks at the result in two ways: the lines of
// text in the order they are printed, and single items found by kind and name when the position
// matters.
class TestReportTemplates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parishHeaderFromTheSharedFragment();
    void baptismCertificate_data();
    void baptismCertificate();
    void baptismCertificateWithoutParishHeader();
    void listOfTheFaithful_data();
    void listOfTheFaithful();
};

// The certificate's header is the shared fragment: the logo of the "Subreportx"
// sub-report at the top left, the parish's name and town beside it from the
// other, two rules across the page; with the logo alone (a request without the
// parish SQL) the name and town stay blank and the rules stay.
void TestReportTemplates::parishHeaderFromTheSharedFragment()
{
    const ReportTemplate certificate = TemplateParser::readFile(templatePath(QStringLiteral("CertificatoBattesimo.rpt")));
    // Fixes the order by which the tests below hand over their data sets. A sub-report added or
    // moved in the template fails here first, before data goes to the wrong one.
    QCOMPARE(certificate.subreportNames(), (QStringList{QStringLiteral("Subreportx_Logo"), QStringLiteral("Intestazione"),
                                                        QStringLiteral("Annotazioni"), QStringLiteral("Subreportx_Firma")}));

    const MemoryDataSet main = dataFor(QStringLiteral("report-06-main"), {baptised(QStringLiteral("F"))});
    const ParishHeader header;
    // Only the first two of the four sub-reports get data here, as this test looks at the header
    // alone. first() is copied into page, since the list it comes from is gone after this line.
    const DumpPage page = print(QStringLiteral("CertificatoBattesimo.rpt"), main, header.bound()).first();
    const QVector<DumpItem> logo = itemsNamed(page, QStringLiteral("image"), QStringLiteral("logo"));
    QCOMPARE(logo.size(), 1);
    // Positions are compared with a tolerance of a tenth of a millimetre and a little over, since
    // the layout's numbers need not come out exact.
    QVERIFY(qAbs(logo.first().rect.left() - 22) < 0.11 && qAbs(logo.first().rect.top() - 15) < 0.11);
    // The picture has to fit a square of 30 at most; the rest is slack for rounding.
    QVERIFY(logo.first().rect.width() <= 30.05 && logo.first().rect.height() <= 30.05);
    const DumpItem name = itemsNamed(page, QStringLiteral("text"), QStringLiteral("parrocchia")).first();
    // The data has the name in small letters: the capitals are made by the template.
    QCOMPARE(name.lines, QStringList{QStringLiteral("PARROCCHIA DI SAN CLEMENTE")});
    QVERIFY(qAbs(name.rect.left() - 58) < 0.11);
    QCOMPARE(itemsNamed(page, QStringLiteral("text"), QStringLiteral("comune")).first().lines, QStringList{QStringLiteral("Roma")});
    for (const char *rule : {"intestazioneRiga", "intestazioneFiletto"}) {
        const QVector<DumpItem> found = itemsNamed(page, QStringLiteral("line"), QLatin1String(rule));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().rect.left(), 22.0);
        // Both rules run from margin to margin: 22 + 166 = 188, which leaves 22 on the right of a
        // sheet 210 wide.
        QCOMPARE(found.first().rect.width(), 166.0);
    }

    // A list shorter than the template's sub-reports is allowed; those beyond its end have no
    // data.
    const DumpPage logoOnly = print(QStringLiteral("CertificatoBattesimo.rpt"), main, {&header.logo}).first();
    QCOMPARE(itemsNamed(logoOnly, QStringLiteral("image"), QStringLiteral("logo")).size(), 1);
    QVERIFY(itemsNamed(logoOnly, QStringLiteral("text"), QStringLiteral("parrocchia")).isEmpty());
    QCOMPARE(itemsNamed(logoOnly, QStringLiteral("line"), QStringLiteral("intestazioneRiga")).size(), 1);
}

// The expected lines are the ones of the common beginning, those that depend on the sex, the
// common tail and the closing sentence. They must stay in the order of the printed page, because
// the test looks for each after the one before.
void TestReportTemplates::baptismCertificate_data()
{
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QStringList>("expected");
    const QStringList common = {
        QStringLiteral("PARROCCHIA DI SAN CLEMENTE"),
        QStringLiteral("Roma"),
        QStringLiteral("CERTIFICATO DI BATTESIMO"),
        QStringLiteral("Dal Registro dei Battesimi di questa Parrocchia, Vol. XII, N. 145, Pag. 73, risulta che"),
    };
    const QStringList tail = {
        QStringLiteral("Ministro:"),  QStringLiteral("Don Luigi Ferrari"), QStringLiteral("Padrino:"),
        QStringLiteral("Giuseppe Bianchi"), QStringLiteral("Madrina:"), QStringLiteral("Anna Verdi"),
        QStringLiteral("Annotazioni:"), QStringLiteral("Cresimata il 15 maggio 2003."),
    };
    // The words that must agree are "nata", "battezzata" and "interessata"; the row for the son
    // has the same sentences with the other endings. The dates show the value reformatted:
    // 1990-05-12 00:00:00 prints as 12 maggio 1990.
    QTest::newRow("daughter") << QStringLiteral("F")
                              << common
                                     + QStringList{QStringLiteral("ROSSI MARIA"),
                                                   QStringLiteral("nata a Roma (RM) il 12 maggio 1990,")}
                                     + QStringList{QStringLiteral("è stata battezzata nella Parrocchia di San Clemente a "
                                                                  "Roma (RM), il giorno 3 giugno 1990.")}
                                     + tail
                                     + QStringList{QStringLiteral("Si rilascia il presente certificato, a richiesta "
                                                                  "dell'interessata, per gli usi consentiti.")};
    QTest::newRow("son") << QStringLiteral("M")
                         << common
                                + QStringList{QStringLiteral("ROSSI MARIO"),
                                              QStringLiteral("nato a Roma (RM) il 12 maggio 1990,")}
                                + QStringList{QStringLiteral("è stato battezzato nella Parrocchia di San Clemente a Roma "
                                                             "(RM), il giorno 3 giugno 1990.")}
                                + tail
                                + QStringList{QStringLiteral("Si rilascia il presente certificato, a richiesta "
                                                             "dell'interessato, per gli usi consentiti.")};
}

void TestReportTemplates::baptismCertificate()
{
    QFETCH(QString, sex);
    QFETCH(QStringList, expected);
    const MemoryDataSet main = dataFor(QStringLiteral("report-06-main"), {baptised(sex)});
    const ParishHeader header;
    // The annotations of the register: the note alone.
    const MemoryDataSet annotations = dataFor(QStringLiteral("report-06-sub2"), {baptised(sex)});
    // bound() returns a list of its own, so the two data sets appended here do not change the
    // header. The four follow the order of the sub-reports: logo, parish, annotations and, for the
    // signature, the logo's data once more.
    const QVector<DumpPage> pages =
        print(QStringLiteral("CertificatoBattesimo.rpt"), main, header.bound() << &annotations << &header.logo);
    QCOMPARE(pages.size(), 1);
    const QStringList lines = printedLines(pages);
    // In this order, each on a line of its own.
    int from = 0;
    for (const QString &line : expected) {
        // The search starts behind the last line found and wants a whole line. That gives the
        // order: a line that is there, but too early, counts as missing. Lines between two
        // expected ones do no harm.
        const int at = int(lines.indexOf(line, from));
        QVERIFY2(at >= 0, qPrintable(line + QStringLiteral(" not after line %1 in:\n").arg(from) +
                                     lines.join(QLatin1Char('\n'))));
        from = at + 1;
    }
    // The date is the print date set in print(), and the sentence must be there exactly once.
    QCOMPARE(containing(lines, QStringLiteral("Dalla Casa Canonica")),
             QStringList{QStringLiteral("Dalla Casa Canonica, 9 marzo 2024")});
    QVERIFY(lines.contains(QStringLiteral("Il Parroco")));
    QVERIFY(lines.contains(QStringLiteral("L.S.")));
    // The logo's data set is bound twice, yet the picture must appear once: the signature's
    // sub-report takes other columns from it.
    QCOMPARE(itemsNamed(pages.first(), QStringLiteral("image"), QStringLiteral("logo")).size(), 1);
    QCOMPARE(itemsNamed(pages.first(), QStringLiteral("line"), QStringLiteral("firma")).size(), 1);
}

// Without the parish data the certificate prints all the same, with dotted
// lines for what the register does not give.
void TestReportTemplates::baptismCertificateWithoutParishHeader()
{
    // Just enough to know who the person is and one part of the register entry; birth, parents,
    // number and page are all null.
    QVariantHash person = {{QStringLiteral("Cognome"), QStringLiteral("Esposito")},
                           {QStringLiteral("Nome"), QStringLiteral("Giovanni")},
                           {QStringLiteral("Sesso"), QStringLiteral("M")},
                           {QStringLiteral("Batt_Vol"), QStringLiteral("VIII")}};
    const MemoryDataSet main = dataFor(QStringLiteral("report-06-main"), {person});
    // The columns are there but no row, which is not the same as no data set at all. It stands for
    // a register without annotations.
    const MemoryDataSet noAnnotations = dataFor(QStringLiteral("report-06-sub2"), {});
    // The null pointers keep the places of logo and parish, so that the annotations still go to
    // the third sub-report. The fourth gets nothing.
    const QVector<DumpPage> pages = print(QStringLiteral("CertificatoBattesimo.rpt"), main, {nullptr, nullptr, &noAnnotations});
    QCOMPARE(pages.size(), 1);
    const QStringList lines = printedLines(pages);
    QVERIFY(!lines.contains(QStringLiteral("PARROCCHIA DI SAN CLEMENTE")));
    QVERIFY(itemsNamed(pages.first(), QStringLiteral("image"), QStringLiteral("logo")).isEmpty());
    QVERIFY(lines.contains(QStringLiteral("ESPOSITO GIOVANNI")));
    QCOMPARE(containing(lines, QStringLiteral("Vol. VIII")).size(), 1);
    // The volume is given while number and page are not: each gap is filled on its own, in the
    // same sentence.
    QVERIFY(containing(lines, QStringLiteral("Vol. VIII")).first().contains(QStringLiteral("N. ......, Pag. ......")));
    QCOMPARE(containing(lines, QStringLiteral("nato a ")).first(),
             QStringLiteral("nato a ......................... il .........................,"));
    // One call of arg fills both %1, so father and mother get the same 46 dots.
    const QString dotted(46, u'.');
    QCOMPARE(containing(lines, QStringLiteral("figlio di ")).first(), QStringLiteral("figlio di %1 e di %1,").arg(dotted));
    // The line right after the heading says that there are none. Without the heading indexOf gives
    // -1, and the comparison falls on the first line of the page and fails.
    QCOMPARE(lines.at(lines.indexOf(QStringLiteral("Annotazioni:")) + 1), QStringLiteral("nessuna"));
}

// 120 people are more than one page holds, and nobody at all is the other extreme. The right
// margin is 12 in both layouts: 210 - 12 = 198 and 297 - 12 = 285.
void TestReportTemplates::listOfTheFaithful_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("people");
    // The right margin, where the footer's page number ends.
    QTest::addColumn<double>("right");
    QTest::newRow("portrait") << QStringLiteral("Fedeli.rpt") << 120 << 198.0;
    QTest::newRow("landscape") << QStringLiteral("FedeliLan.rpt") << 120 << 285.0;
    QTest::newRow("portrait, nobody") << QStringLiteral("Fedeli.rpt") << 0 << 198.0;
    QTest::newRow("landscape, nobody") << QStringLiteral("FedeliLan.rpt") << 0 << 285.0;
}

// Goes through the pages with one running count of the people, so that a person lost or printed
// twice at a page break shows up.
void TestReportTemplates::listOfTheFaithful()
{
    QFETCH(QString, file);
    QFETCH(int, people);
    QFETCH(double, right);
    const QVector<QVariantHash> rows = faithful(people);
    // The data set is a temporary that lives until the end of this statement, which is enough: the
    // pages returned are read from the dump and hold no pointer to it.
    const QVector<DumpPage> pages = print(file, dataFor(QStringLiteral("report-01-main"), rows));
    // With a single page the test would say nothing about headings and footers being repeated.
    QVERIFY(people == 0 || pages.size() >= 2);
    const QStringList titles = {QStringLiteral("Cognome"),   QStringLiteral("Nome"),     QStringLiteral("S."),
                                QStringLiteral("Nascita"),   QStringLiteral("Indirizzo"), QStringLiteral("CAP"),
                                QStringLiteral("Comune"),    QStringLiteral("Pr."),      QStringLiteral("Telefono"),
                                QStringLiteral("Cellulare"), QStringLiteral("E-mail"),   QStringLiteral("Categoria")};
    int person = 0;
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList lines = printedLines(pages.at(page));
        QCOMPARE(lines.first(), QStringLiteral("Elenco dei Fedeli"));
        QCOMPARE(lines.at(1), QStringLiteral("Stampato il 9 marzo 2024"));
        // The shared footer, spread across the sheet's width.
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{QStringLiteral("Pievario - Elenco dei Fedeli"),
                                                           QStringLiteral("Pagina %1 di %2").arg(page + 1).arg(pages.size())}));
        const DumpItem number = itemsNamed(pages.at(page), QStringLiteral("text"), QStringLiteral("pagina")).first();
        // The number is aligned to the right, so its right edge is what meets the margin, whatever
        // the count of digits. The rule above it has to end at the same place.
        QVERIFY2(qAbs(number.rect.right() - right) < 0.11, qPrintable(QString::number(number.rect.right())));
        QVERIFY(qAbs(itemsNamed(pages.at(page), QStringLiteral("line"), QStringLiteral("piedeFiletto")).first().rect.right() - right) < 0.11);
        // Items are found by name, and only the surnames in the rows have this one: the heading
        // with the same word is not among them, or the comparison below would fail.
        const QVector<DumpItem> surnames = itemsNamed(pages.at(page), QStringLiteral("text"), QStringLiteral("Cognome"));
        if (people > 0)
            QCOMPARE(lines.mid(2, titles.size()), titles);
        // One line per person, the twelve columns level with the surname.
        for (const DumpItem &surname : surnames) {
            ++person;
            // person has just been raised and counts from 1, hence the - 1. Comparing with the row
            // at that place also checks that the order of the data is kept across pages.
            QCOMPARE(surname.lines, QStringList{rows.at(person - 1).value(QStringLiteral("Cognome")).toString()});
            int level = 0;
            // Counts the texts whose top is level with the surname's, the surname included. The
            // Cellulare has no value in these rows, yet its place on the line counts too.
            for (const DumpItem &item : pages.at(page)) {
                if (item.kind == QLatin1String("text") && qAbs(item.rect.top() - surname.rect.top()) < 0.01)
                    ++level;
            }
            QCOMPARE(level, 12);
        }
    }
    // The total over all pages. For an empty list it makes sure that no blank row was printed.
    QCOMPARE(person, people);
    // The total stands at the end of the list, so it is looked for on the last page. With no
    // people its place is taken by a sentence that says so.
    const QStringList lastLines = printedLines(pages.last());
    if (people > 0)
        QVERIFY(lastLines.contains(QStringLiteral("Totale fedeli: %1").arg(people)));
    else
        QVERIFY(lastLines.contains(QStringLiteral("Nessun fedele corrisponde alla selezione.")));
}

QTEST_MAIN(TestReportTemplates)
#include "tst_reporttemplates.moc"
