// The preview window: shown maximised at 100%, page navigation, zoom, the
// export buttons (PDF, and Excel for a list), the print button on the printer
// already chosen and the small one beside it through the printer dialog.

#include "ExportFileName.h"
#include "MemoryDataSet.h"
#include "PageDump.h"
#include "PageProducer.h"
#include "PageView.h"
#include "Platform.h"
#include "PreviewWindow.h"
#include "PrinterChoice.h"
#include "ReadBack.h"
#include "ReportDocument.h"
#include "ReportInput.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "StandardError.h"
#include "SuggestedPdfName.h"
#include "TemplateParser.h"
#include "TestPlatform.h"
#include "WorkbookReadBack.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

const QStringList surnames{"Bianchi", "D'Amico", "Ferrari", "Rossi", "Russo", "Verdi"};

// One page per person, the surname in large letters.
std::unique_ptr<ReportDocument> sixPages()
{
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Prova">
  <page size="A4" marginTop="20" marginBottom="20" marginLeft="20" marginRight="20"/>
  <font id="n" family="Liberation Serif" size="28" bold="true"/>
  <detail newPageAfter="true"><text name="cognome" x="0" y="0" width="170">{Cognome}</text></detail>
</report>)";
    const ReportTemplate report = TemplateParser::read(xml, QStringLiteral("Prova.rpt"));
    MemoryDataSet data{{QStringLiteral("Cognome"), ReportDataSet::ColumnType::Text}};
    for (const QString &surname : surnames)
        data.addRow({surname});
    ReportInput input;
    input.main = &data;
    return std::make_unique<ReportDocument>(ReportLayout::layOut(report, input));
}

// A report of forty pages, one per person, with the page count in the footer.
struct FortyPages
{
    ReportTemplate report = TemplateParser::read(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Quaranta">
  <page size="A5" marginTop="20" marginBottom="20" marginLeft="20" marginRight="20"/>
  <font id="n" family="Liberation Serif" size="20"/>
  <detail newPageAfter="true"><text name="cognome" x="0" y="0" width="100">{Cognome}</text></detail>
  <pageFooter height="8"><text name="piede" x="0" y="0" width="100">Pagina {#page} di {#pages}</text></pageFooter>
</report>)", QStringLiteral("Quaranta.rpt"));
    MemoryDataSet data{{QStringLiteral("Cognome"), ReportDataSet::ColumnType::Text}};

    FortyPages()
    {
        for (int i = 1; i <= 40; ++i)
            data.addRow({QStringLiteral("Persona %1").arg(i)});
    }
};

// The six people as a list, the rows "Esporta Excel" writes.
struct SixRows
{
    ReportTemplate report = TemplateParser::read(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Prova" list="true">
  <font id="n" family="Liberation Sans" size="10"/>
  <columnHeader><text x="0" y="0" width="60">Cognome</text></columnHeader>
  <detail><text name="cognome" x="0" y="0" width="60">{Cognome}</text></detail>
</report>)", QStringLiteral("Prova.rpt"));
    MemoryDataSet data{{QStringLiteral("Cognome"), ReportDataSet::ColumnType::Text}};
    ReportInput input;

    SixRows()
    {
        for (const QString &surname : surnames)
            data.addRow({surname});
        input.main = &data;
    }
};

// The forty people, whose data fail at one row: a column the report cannot
// read, or a fault of the program.
class FailingData : public MemoryDataSet
{
public:
    FailingData(const MemoryDataSet &rows, int failingRow, bool userError)
        : MemoryDataSet(rows), m_failingRow(failingRow), m_userError(userError)
    {
    }

    QVariant value(int row, int column) const override
    {
        if (row == m_failingRow) {
            if (m_userError)
                throw ReportError(QStringLiteral("Il dato della riga %1 non si può stampare.").arg(row + 1));
            throw std::runtime_error("planted fault");
        }
        return MemoryDataSet::value(row, column);
    }

private:
    int m_failingRow;
    bool m_userError;
};

std::unique_ptr<QPrinter> pdfPrinter(const QString &fileName)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(fileName);
    return printer;
}

// A preview as Stampa opens it: the first pages laid out, the others left to
// the producer, which the window starts when it is shown.
struct Produced
{
    Produced(const ReportTemplate &report, const ReportInput &input, const QString &pdf)
    {
        auto layout = std::make_unique<ReportLayout>(report, input);
        auto document = std::make_unique<ReportDocument>(layout->resources());
        pages = document.get();
        auto made = std::make_unique<PageProducer>(std::move(layout), *pages);
        made->layOutFirstPages();
        producer = made.get();
        window = std::make_unique<PreviewWindow>(std::move(document), pdfPrinter(pdf));
        window->setProducer(std::move(made));
    }

    ReportDocument *pages = nullptr;
    PageProducer *producer = nullptr;
    std::unique_ptr<PreviewWindow> window;
};

template <typename Widget>
Widget *child(QWidget &parent, const char *name)
{
    auto *found = parent.findChild<Widget *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

QStringList pdfPages(const QString &fileName)
{
    QStringList pages = ReadBack::pdfText(fileName).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    for (QString &page : pages)
        page = page.trimmed();
    return pages;
}

} // namespace

class TestStampaPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheReportMaximisedAtFullSize();
    void pageNavigation();
    void zoomEntries_data();
    void zoomEntries();
    void paintsThePageOnTheDesk();
    void escapeKeepsTheReport();
    void exportButton_data();
    void exportButton();
    void excelButton_data();
    void excelButton();
    void exportStartsInTheOptionsFolder_data();
    void exportStartsInTheOptionsFolder();
    void exportFileNameFromTheTitle_data();
    void exportFileNameFromTheTitle();
    void printerButtonPrintsTheChosenPages_data();
    void printerButtonPrintsTheChosenPages();
    void printButtonAsksNoPrinterAndOffersThePersonsFile();
    void theNameOfTheDocumentAndThePerson_data();
    void theNameOfTheDocumentAndThePerson();
    void pagesJoinTheViewAsTheyCome();
    void aFailingPageStopsTheProducer_data();
    void aFailingPageStopsTheProducer();
    void pagesScrollOneBelowTheOther();

private:
    QString file(const QString &name) const { return Platform::programFolder() + name; }

    TestPlatform m_platform;
    std::unique_ptr<PreviewWindow> m_window;
};

void TestStampaPreview::init()
{
    m_platform.reset();
    m_window = std::make_unique<PreviewWindow>(sixPages(), pdfPrinter(file(QStringLiteral("stampa.pdf"))));
}

void TestStampaPreview::cleanup()
{
    QCOMPARE(m_platform.messages().pending(), 0);
    m_window.reset();
}

void TestStampaPreview::showsTheReportMaximisedAtFullSize()
{
    m_window->pageView()->setZoom(50);
    m_window->showReport();
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->windowState() & Qt::WindowMaximized);
    QCOMPARE(m_window->objectName(), QStringLiteral("Form1"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Prova - Stampa"));
    PageView *view = m_window->pageView();
    QCOMPARE(view->zoom(), 100);
    QCOMPARE(child<QComboBox>(*m_window, "cmbZoom")->currentText(), QStringLiteral("100%"));
    QCOMPARE(view->sheetSize(), QSizeF(210 * view->logicalDpiX() / 25.4, 297 * view->logicalDpiY() / 25.4).toSize());
    QCOMPARE(view->page(), 0);
    QCOMPARE(child<QLabel>(*m_window, "lblPagine")->text(), QStringLiteral("di 6"));
}

void TestStampaPreview::pageNavigation()
{
    m_window->showReport();
    PageView *view = m_window->pageView();
    auto *spin = child<QSpinBox>(*m_window, "spnPagina");
    auto *first = child<QToolButton>(*m_window, "btnPrima");
    auto *previous = child<QToolButton>(*m_window, "btnPrecedente");
    auto *next = child<QToolButton>(*m_window, "btnSuccessiva");
    auto *last = child<QToolButton>(*m_window, "btnUltima");
    QVERIFY(!first->isEnabled() && !previous->isEnabled() && next->isEnabled() && last->isEnabled());

    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(view->page(), 1);
    QCOMPARE(spin->value(), 2);
    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(view->page(), 5);
    QVERIFY(!next->isEnabled() && !last->isEnabled() && first->isEnabled());
    QTest::keyClick(view, Qt::Key_PageUp);
    QCOMPARE(view->page(), 4);
    spin->setValue(3);
    QCOMPARE(view->page(), 2);
    QTest::mouseClick(previous, Qt::LeftButton);
    QCOMPARE(view->page(), 1);
    QTest::mouseClick(first, Qt::LeftButton);
    QCOMPARE(view->page(), 0);
    QTest::keyClick(view, Qt::Key_PageUp);
    QCOMPARE(view->page(), 0);
}

void TestStampaPreview::zoomEntries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("zoom");
    QTest::newRow("200%") << QStringLiteral("200%") << 200;
    QTest::newRow("25%") << QStringLiteral("25%") << 25;
    QTest::newRow("page width") << QString::fromUtf8(PreviewWindow::pageWidthEntry) << -1;
    QTest::newRow("whole page") << QString::fromUtf8(PreviewWindow::wholePageEntry) << -2;
}

void TestStampaPreview::zoomEntries()
{
    QFETCH(QString, entry);
    QFETCH(int, zoom);
    m_window->showReport();
    PageView *view = m_window->pageView();
    m_window->setZoomText(entry);
    const QSize room = view->viewport()->size();
    if (zoom > 0) {
        QCOMPARE(view->zoom(), zoom);
        return;
    }
    // The sheet fills the width (or the view, in one direction), to within a
    // per cent, inside the border of the desk around it.
    const QSize sheet = view->sheetSize();
    const auto fills = [](int size, int space) { return size <= space && size * 101 / 100 + 1 >= space - 2 * 16; };
    if (zoom == -1) {
        QVERIFY2(fills(sheet.width(), room.width()), qPrintable(QStringLiteral("%1 in %2").arg(sheet.width()).arg(room.width())));
        QVERIFY(sheet.height() > room.height());
        return;
    }
    QVERIFY(sheet.width() <= room.width() && sheet.height() <= room.height());
    QVERIFY(fills(sheet.width(), room.width()) || fills(sheet.height(), room.height()));
}

// The sheet white on the grey desk, with the surname printed in black.
void TestStampaPreview::paintsThePageOnTheDesk()
{
    m_window->showReport();
    m_window->setZoomText(QString::fromUtf8(PreviewWindow::wholePageEntry));
    PageView *view = m_window->pageView();
    const QImage shot = view->viewport()->grab().toImage();
    const QSize sheet = view->sheetSize();
    const QPoint corner((shot.width() - sheet.width()) / 2, (shot.height() - sheet.height()) / 2);
    QCOMPARE(shot.pixelColor(2, 2), QColor(0x80, 0x80, 0x80));
    QCOMPARE(shot.pixelColor(corner + QPoint(sheet.width() / 2, sheet.height() - 5)), QColor(Qt::white));
    // The text's band: 20 mm from the top, a line of 28 pt.
    const int top = corner.y() + sheet.height() * 20 / 297;
    const int bottom = corner.y() + sheet.height() * 32 / 297;
    int dark = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = corner.x(); x < corner.x() + sheet.width() / 2; ++x)
            dark += qGray(shot.pixel(x, y)) < 64;
    QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
}

// Escape, on the window or on the page, neither closes the window nor throws
// the report away.
void TestStampaPreview::escapeKeepsTheReport()
{
    m_window->showReport();
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QTest::keyClick(m_window->pageView(), Qt::Key_Escape);
    QTest::keyClick(child<QComboBox>(*m_window, "cmbZoom"), Qt::Key_Escape);
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_window->pageView()->pageCount(), 6);
}

void TestStampaPreview::exportButton_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("with .pdf") << QStringLiteral("elenco.pdf") << QStringLiteral("elenco.pdf");
    QTest::newRow("the extension added") << QStringLiteral("elenco") << QStringLiteral("elenco.pdf");
    QTest::newRow("cancelled") << QString() << QString();
}

void TestStampaPreview::exportButton()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    m_window->showReport();
    m_platform.messages().choice(chosen.isEmpty() ? QString() : file(chosen));
    QTest::mouseClick(child<QToolButton>(*m_window, "btnEsporta"), Qt::LeftButton);
    QCOMPARE(m_platform.messages().choices().size(), 1);
    QVERIFY(!m_platform.messages().choices().isEmpty());
    QCOMPARE(m_platform.messages().choices().first().kind, FileChoice::SaveFile);
    if (written.isEmpty()) {
        QCOMPARE(QDir(Platform::programFolder()).entryList(QDir::Files), QStringList());
        return;
    }
    QCOMPARE(pdfPages(file(written)), surnames);
}

void TestStampaPreview::excelButton_data()
{
    QTest::addColumn<bool>("list");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("with .xlsx") << true << QStringLiteral("elenco.xlsx") << QStringLiteral("elenco.xlsx");
    QTest::newRow("the extension added") << true << QStringLiteral("elenco") << QStringLiteral("elenco.xlsx");
    QTest::newRow("cancelled") << true << QString() << QString();
    QTest::newRow("no list: no button") << false << QString() << QString();
}

// For a list, "Esporta Excel" asks where, in the options' folder under the
// report's title, and writes the rows there.
void TestStampaPreview::excelButton()
{
    QFETCH(bool, list);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    SixRows rows;
    if (list)
        m_window->setWorkbookSource(&rows.report, rows.input);
    m_window->setExportFolder(Platform::programFolder());
    m_window->showReport();
    auto *button = child<QToolButton>(*m_window, "btnEsportaExcel");
    QCOMPARE(button->isVisible(), list);
    if (!list)
        return;
    m_platform.messages().choice(chosen.isEmpty() ? QString() : file(chosen));
    // Once written, where the file went.
    if (!written.isEmpty())
        m_platform.messages().answer(
            QStringLiteral("L'elenco è stato salvato in %1.").arg(QDir::toNativeSeparators(file(written))), QMessageBox::Ok);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(m_platform.messages().pending(), 0);
    QCOMPARE(m_platform.messages().choices().size(), 1);
    const FileChoice asked = m_platform.messages().choices().first();
    QCOMPARE(asked.caption, QStringLiteral("Esporta in Excel"));
    QCOMPARE(asked.folder, file(QStringLiteral("Prova.xlsx")));
    if (written.isEmpty()) {
        QCOMPARE(QDir(Platform::programFolder()).entryList(QDir::Files), QStringList());
        return;
    }
    const WorkbookReadBack book = WorkbookReadBack::read(file(written));
    QVERIFY2(book.error.isEmpty(), qPrintable(book.error));
    QCOMPARE(book.column(0), surnames);
}

void TestStampaPreview::exportStartsInTheOptionsFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("exists");
    QTest::newRow("the options' folder") << QStringLiteral("documenti/") << true;
    QTest::newRow("without the separator") << QStringLiteral("documenti") << true;
    QTest::newRow("a folder that is not there") << QStringLiteral("manca/") << false;
    QTest::newRow("no folder in the options") << QString() << false;
}

// The save dialog starts in the options' folder for exported documents, with
// the report's title as the file's name; in the home folder when that folder
// is not there.
void TestStampaPreview::exportStartsInTheOptionsFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, exists);
    QVERIFY(QDir(Platform::programFolder()).mkdir(QStringLiteral("documenti")));
    const QString path = folder.isEmpty() ? QString() : file(folder);
    m_window->setExportFolder(path);
    m_window->showReport();
    m_platform.messages().choice(QString());
    QTest::mouseClick(child<QToolButton>(*m_window, "btnEsporta"), Qt::LeftButton);
    QCOMPARE(m_platform.messages().choices().size(), 1);
    const FileChoice asked = m_platform.messages().choices().first();
    QCOMPARE(asked.caption, QStringLiteral("Esporta in PDF"));
    QCOMPARE(asked.folder, exists ? file(QStringLiteral("documenti/Prova.pdf")) : QDir::home().filePath(QStringLiteral("Prova.pdf")));
}

void TestStampaPreview::exportFileNameFromTheTitle_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("a title") << QStringLiteral("Certificato di Battesimo") << QStringLiteral("Certificato di Battesimo.pdf");
    QTest::newRow("accents kept") << QStringLiteral("Certificato di Idoneità") << QStringLiteral("Certificato di Idoneità.pdf");
    QTest::newRow("separators and reserved characters")
        << QStringLiteral("Dispensa 1/2: \"Rossi\" <e> Bianchi? *|\\") << QStringLiteral("Dispensa 1 2 Rossi e Bianchi.pdf");
    QTest::newRow("a path out of the folder") << QStringLiteral("../../etc/passwd") << QStringLiteral("etc passwd.pdf");
    QTest::newRow("line ends and tabs") << QStringLiteral("Elenco\n\tdei Fedeli") << QStringLiteral("Elenco dei Fedeli.pdf");
    QTest::newRow("dots at the ends") << QStringLiteral(" ..Avvisi.. ") << QStringLiteral("Avvisi.pdf");
    QTest::newRow("nothing left") << QStringLiteral(" ?*/ ") << QStringLiteral("Stampa.pdf");
    QTest::newRow("empty") << QString() << QStringLiteral("Stampa.pdf");
}

void TestStampaPreview::exportFileNameFromTheTitle()
{
    QFETCH(QString, title);
    QFETCH(QString, fileName);
    QCOMPARE(ExportFileName::fromTitle(title), fileName);
}

void TestStampaPreview::printerButtonPrintsTheChosenPages_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("printed");
    QTest::newRow("all") << 0 << 0 << surnames;
    QTest::newRow("pages 2 to 4") << 2 << 4 << surnames.mid(1, 3);
}

// The small button beside "Stampa" opens the printer dialog, driven as the
// user does: the PDF file as printer, the page range, then "Stampa".
void TestStampaPreview::printerButtonPrintsTheChosenPages()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, printed);
    m_window->showReport();
    const QString output = file(QStringLiteral("stampato.pdf"));
    m_platform.messages().window(QLatin1String(PrinterChoice::dialogName), [&](QDialog &dialog) {
        auto *printers = child<QComboBox>(dialog, "printers");
        printers->setCurrentIndex(printers->count() - 1);
        child<QLineEdit>(dialog, "filename")->setText(output);
        if (from > 0) {
            child<QRadioButton>(dialog, "printRange")->click();
            child<QSpinBox>(dialog, "from")->setValue(from);
            child<QSpinBox>(dialog, "to")->setValue(to);
        }
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseClick(child<QToolButton>(*m_window, "btnStampante"), Qt::LeftButton);
    QCOMPARE(pdfPages(output), printed);
    QCOMPARE(m_window->printer().pageLayout().fullRect(QPageLayout::Millimeter).size(), QSizeF(210, 297));
    QVERIFY(m_platform.messages().log().isEmpty());
    QVERIFY(m_platform.messages().choices().isEmpty());
}

// "Stampa" asks for no printer: the one already chosen prints, here Qt's PDF
// output, whose file is offered under the document's and the person's name in
// the folder of the last PDF, never over a file that is there.
void TestStampaPreview::printButtonAsksNoPrinterAndOffersThePersonsFile()
{
    QVERIFY(QDir().mkpath(file(QStringLiteral("Documenti"))));
    QVERIFY(QDir().mkpath(file(QStringLiteral("Altrove"))));
    m_window->setExportFolder(file(QStringLiteral("Documenti")));
    m_window->setPersonName(QStringLiteral("D'Agostino Maria"));
    m_window->showReport();
    auto *print = child<QToolButton>(*m_window, "btnStampa");
    const QString saved = file(QStringLiteral("Altrove/Prova - D'Agostino Maria.pdf"));

    m_platform.messages().choice(saved);
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(m_platform.messages().choices().size(), 1);
    QVERIFY(!m_platform.messages().choices().isEmpty());
    QCOMPARE(m_platform.messages().choices().first().folder, file(QStringLiteral("Documenti/Prova - D'Agostino Maria.pdf")));
    QCOMPARE(m_platform.messages().choices().first().caption, QStringLiteral("Stampa in PDF"));
    QCOMPARE(pdfPages(saved), surnames);
    QCOMPARE(
        QSettings(file(SuggestedPdfName::settingsFile()), QSettings::IniFormat).value(SuggestedPdfName::settingKey()).toString(),
        file(QStringLiteral("Altrove")));

    // The next one is offered in that folder, beside the file saved.
    m_platform.messages().choice(QString());
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(m_platform.messages().choices().last().folder, file(QStringLiteral("Altrove/Prova - D'Agostino Maria (2).pdf")));

    // A name typed without ".pdf" that, with it, names the saved file: asked,
    // and No keeps that file as it was.
    const QByteArray before = ReadBack::pdfText(saved).toUtf8();
    m_platform.messages().choice(file(QStringLiteral("Altrove/Prova - D'Agostino Maria")));
    m_platform.messages().answer(QMessageBox::No);
    m_window->pageView()->setPage(2);
    QTest::mouseClick(print, Qt::LeftButton);
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().text,
             QStringLiteral("Il file %1 esiste già: sostituirlo?").arg(QDir::toNativeSeparators(saved)));
    QCOMPARE(ReadBack::pdfText(saved).toUtf8(), before);
    QCOMPARE(QDir(file(QStringLiteral("Altrove"))).entryList(QDir::Files),
             QStringList{QStringLiteral("Prova - D'Agostino Maria.pdf")});
}

void TestStampaPreview::theNameOfTheDocumentAndThePerson_data()
{
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("name");
    const QStringList person{"Cognome", "Nome"};
    QTest::newRow("one person") << person << QList<QStringList>{{"D'Agostino", "Maria"}}
                                << "Certificato di Battesimo - D'Agostino Maria";
    QTest::newRow("blanks put right") << person << QList<QStringList>{{" De  Luca ", "Anna Maria "}}
                                      << "Certificato di Battesimo - De Luca Anna Maria";
    QTest::newRow("a surname only") << QStringList{"Cognome"} << QList<QStringList>{{"Rossi"}}
                                    << "Certificato di Battesimo - Rossi";
    QTest::newRow("a list of people") << person << QList<QStringList>{{"Rossi", "Mario"}, {"Verdi", "Anna"}}
                                      << "Certificato di Battesimo";
    QTest::newRow("no surname") << person << QList<QStringList>{{"", "Mario"}} << "Certificato di Battesimo";
    QTest::newRow("no such column") << QStringList{"Descrizione"} << QList<QStringList>{{"Roma"}} << "Certificato di Battesimo";
    QTest::newRow("no row") << person << QList<QStringList>{} << "Certificato di Battesimo";
}

void TestStampaPreview::theNameOfTheDocumentAndThePerson()
{
    QFETCH(QStringList, columns);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, name);
    MemoryDataSet data;
    for (const QString &column : columns)
        data.addColumn(column, ReportDataSet::ColumnType::Text);
    for (const QStringList &row : rows) {
        QVariantList values;
        for (const QString &value : row)
            values << value;
        data.addRow(values);
    }
    const ReportTemplate certificate = TemplateParser::read(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Certificato di Battesimo">
  <font id="n" family="Liberation Serif" size="12"/>
  <detail><text name="nome" x="0" y="0" width="60">{Cognome} {Nome}</text></detail>
</report>)",
                                                            QStringLiteral("Certificato.rpt"));
    QCOMPARE(SuggestedPdfName::documentName(certificate.title(), SuggestedPdfName::personName(certificate, &data)), name);
    QCOMPARE(SuggestedPdfName::documentName(QString(), QStringLiteral("Rossi Mario")), QStringLiteral("Rossi Mario"));
    QCOMPARE(SuggestedPdfName::personName(certificate, nullptr), QString());
    // A list names no one, though it holds one person.
    const SixRows list;
    QVERIFY(list.report.isList());
    QCOMPARE(SuggestedPdfName::personName(list.report, &data), QString());
}

// The window opens on the first pages; the others come while the event loop
// runs, the count shown as not final ("di 4…") and printing and exporting
// waiting until the last page is there, whose footers then print the count.
void TestStampaPreview::pagesJoinTheViewAsTheyCome()
{
    FortyPages forty;
    ReportInput input;
    input.main = &forty.data;
    Produced produced(forty.report, input, file(QStringLiteral("stampa.pdf")));
    ReportDocument &pages = *produced.pages;
    PageProducer *running = produced.producer;
    PreviewWindow &window = *produced.window;
    QCOMPARE(pages.pageCount(), PageProducer::pagesPerTurn);
    QCOMPARE(child<QLabel>(window, "lblPagine")->text(), QStringLiteral("di 4…"));
    QVERIFY(!child<QToolButton>(window, "btnStampa")->isEnabled());
    QVERIFY(!child<QToolButton>(window, "btnEsporta")->isEnabled());
    QVERIFY(PageDump::page(pages, 0).contains(QStringLiteral("Persona 1")));

    QSignalSpy finished(running, &PageProducer::finished);
    window.showReport();
    QVERIFY(finished.wait(5000));
    QCOMPARE(pages.pageCount(), 40);
    QVERIFY(pages.isComplete());
    QCOMPARE(child<QLabel>(window, "lblPagine")->text(), QStringLiteral("di 40"));
    QCOMPARE(child<QSpinBox>(window, "spnPagina")->maximum(), 40);
    QVERIFY(child<QToolButton>(window, "btnStampa")->isEnabled());
    QVERIFY(child<QToolButton>(window, "btnEsporta")->isEnabled());
    QVERIFY(PageDump::page(pages, 0).contains(QStringLiteral("Pagina 1 di 40")));
    QVERIFY(PageDump::page(pages, 39).contains(QStringLiteral("Persona 40")));
}

void TestStampaPreview::aFailingPageStopsTheProducer_data()
{
    QTest::addColumn<bool>("userError");
    QTest::addColumn<QString>("said");
    QTest::newRow("report error") << true << QStringLiteral("Il dato della riga 21 non si può stampare.");
    QTest::newRow("fault of the program")
        << false
        << QStringLiteral("Si è verificato un errore imprevisto: l'operazione non è stata completata.\nplanted fault");
}

// A page laid out by the timer throws: the error reaches the user in the
// standard error box of Stampa, once, the producer stops (the box's own event
// loop runs no further turn), the window stays with the pages it has, and
// printing and exporting stay off, the document being incomplete.
void TestStampaPreview::aFailingPageStopsTheProducer()
{
    QFETCH(bool, userError);
    QFETCH(QString, said);
    setStandardErrorCaption(QStringLiteral("Stampa")); // as Stampa's start does
    FortyPages forty;
    const FailingData failing(forty.data, 20, userError);
    ReportInput input;
    input.main = &failing;
    Produced produced(forty.report, input, file(QStringLiteral("stampa.pdf")));
    ReportDocument &pages = *produced.pages;
    PageProducer *running = produced.producer;
    PreviewWindow &window = *produced.window;

    QSignalSpy failed(running, &PageProducer::failed);
    m_platform.messages().answer(said, QMessageBox::Ok);
    window.showReport();
    QVERIFY(failed.wait(5000));
    setStandardErrorCaption(QStringLiteral("Pievario"));
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Stampa"));
    QVERIFY(running->hasFailed());
    QVERIFY(!pages.isComplete());
    const int laidOut = pages.pageCount();
    QVERIFY(laidOut >= PageProducer::pagesPerTurn && laidOut <= 20);
    // No further turn: the count stays, and the next start does nothing.
    running->start();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(pages.pageCount(), laidOut);
    QCOMPARE(m_platform.messages().log().size(), 1);
    QVERIFY(window.isVisible());
    QCOMPARE(child<QLabel>(window, "lblPagine")->text(), QStringLiteral("di %1").arg(laidOut));
    QVERIFY(!child<QToolButton>(window, "btnStampa")->isEnabled());
    QVERIFY(!child<QToolButton>(window, "btnEsporta")->isEnabled());
    QVERIFY(m_platform.messages().failures().isEmpty());
}

// The sheets lie one below the other; scrolling makes the page at the top the
// current one; the keys and Ctrl with the wheel move and zoom.
void TestStampaPreview::pagesScrollOneBelowTheOther()
{
    m_window->showReport();
    PageView *view = m_window->pageView();
    const QRect first = view->sheetRect(0);
    QCOMPARE(view->sheetRect(1).top(), first.bottom() + 1 + PageView::desk);
    QCOMPARE(view->sheetRect(1).left(), first.left());

    view->verticalScrollBar()->setValue(view->sheetRect(3).top() + view->verticalScrollBar()->value() - PageView::desk);
    QCOMPARE(view->page(), 3);
    QCOMPARE(child<QSpinBox>(*m_window, "spnPagina")->value(), 4);
    QCOMPARE(view->sheetRect(3).top(), PageView::desk);
    QTest::keyClick(view, Qt::Key_PageDown);
    QCOMPARE(view->page(), 4);
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(view->page(), 0);
    QCOMPARE(view->verticalScrollBar()->value(), 0);
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(view->page(), 5);
    QVERIFY(!child<QToolButton>(*m_window, "btnSuccessiva")->isEnabled());

    const int zoom = view->zoom();
    QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    QCOMPARE(view->zoom(), zoom + 10);
    QCOMPARE(view->page(), 5);
}

QTEST_MAIN(TestStampaPreview)
#include "tst_stampa_preview.moc"
