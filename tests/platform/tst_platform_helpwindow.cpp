// The help file format and the help window: topics read from one HTML document,
// the window opening at the topic of a context id, links between topics, and
// the check the start-up makes for the file.

#include "HelpFile.h"
#include "HelpWindow.h"
#include "Platform.h"
#include "TestPlatform.h"
#include "WindowHelp.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTextBrowser>
#include <QtTest>

namespace {

// The list is static, so the returned reference stays valid for the whole run. The order matters
// to the window tests, where row 0 is 100, row 1 is 1050 and row 2 is 2200. The ampersand in a
// title, the line break and the link in a body are there to be carried through compose and read
// unchanged.
const QList<HelpFile::Topic> &sampleTopics()
{
    static const QList<HelpFile::Topic> topics = {
        {100, QStringLiteral("Pievario"), QStringLiteral("<p>La finestra principale apre gli archivi.</p>")},
        {1050, QStringLiteral("Comuni & CAP"), QStringLiteral("<p>Elenco dei comuni.</p>\n<p>Vedi anche <a href=\"#topic-2200\">la scheda</a>.</p>")},
        {2200, QStringLiteral("Scheda del fedele"), QStringLiteral("<p>Dati anagrafici, sacramenti e <b>morte</b>.</p>")},
    };
    return topics;
}

// Replaces whatever the file held with the text as UTF-8. The folder must exist already, since
// QFile creates the file but not its folder.
bool writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QFile::write returns -1 on an error and the byte count otherwise, so writing an empty text,
    // 0 bytes, counts as success.
    return file.write(text.toUtf8()) >= 0;
}

// Flattens each topic to its id and title, so that one QCOMPARE covers number, order, ids and
// titles together: context 1600 titled "Prima" becomes "1600 Prima". Bodies are left out.
QStringList titles(const HelpFile &file)
{
    QStringList titles;
    for (const HelpFile::Topic &topic : file.topics())
        titles.append(QString::number(topic.contextId) + QLatin1Char(' ') + topic.title);
    return titles;
}

} // namespace

// Tests that need the help file write it themselves with writeSample, because two of them must
// begin without it. Those two rely on init to leave no help file in the program folder from an
// earlier test.
class TestHelpWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void composedFileReadsBack();
    void readsTopicsFromTheDocument_data();
    void readsTopicsFromTheDocument();
    void anchorNamesCarryTheContext_data();
    void anchorNamesCarryTheContext();
    void existsWantsAReadableFile();
    void opensAtTheTopicOfAContext();
    void contentsListShowsTheChosenTopic();
    void contentsListShowsWholeTitles();
    void linksBetweenTopicsStayInTheWindow();
    void windowHelpBringsTheWindowAtTheTopic();
    void missingHelpFileIsSaidInTheWindow();

private:
    QString writeSample();

    TestPlatform m_platform;
};

// Qt Test calls this before each test function and again before each data row.
void TestHelpWindow::init()
{
    m_platform.reset();
}

// Writes the sample where the program looks for its help and returns the path to load. It stops
// the run with qFatal because QVERIFY expands to a plain return, which does not fit a function
// that returns a string.
QString TestHelpWindow::writeSample()
{
    const QString path = HelpFile::pathIn(Platform::programFolder());
    const QString css = QStringLiteral("h1 { color: #800080; }");
    if (!writeFile(path, HelpFile::compose(QStringLiteral("Guida di Pievario"), css, sampleTopics())))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Takes the sample through compose, the disk and read, then compares every field with the
// original.
void TestHelpWindow::composedFileReadsBack()
{
    HelpFile file;
    QVERIFY(file.read(writeSample()));

    QCOMPARE(file.title(), QStringLiteral("Guida di Pievario"));
    QCOMPARE(file.styleSheet(), QStringLiteral("h1 { color: #800080; }"));
    // A different count ends the test here, so the loop below cannot index past the end of the
    // topics read.
    QCOMPARE(file.topics().size(), sampleTopics().size());
    for (int i = 0; i < sampleTopics().size(); ++i) {
        QCOMPARE(file.topics().at(i).contextId, sampleTopics().at(i).contextId);
        QCOMPARE(file.topics().at(i).title, sampleTopics().at(i).title);
        QCOMPARE(file.topics().at(i).body, sampleTopics().at(i).body);
    }
    // Checked before the next line dereferences it. The lookup is by exact id: 1000 finds nothing
    // although 1050 is close.
    QVERIFY(file.topic(1050));
    QCOMPARE(file.topic(1050)->title, QStringLiteral("Comuni & CAP"));
    QVERIFY(!file.topic(1000));
}

void TestHelpWindow::readsTopicsFromTheDocument_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QStringList>("topics");

    // Tag names match in either case, the id may stand among other attributes, and markup inside
    // the heading is dropped from the title.
    QTest::newRow("attributes and case") << "<body><SECTION class=\"argomento\" id=\"topic-1400\" lang=\"it\">"
                                            "<H1 class=\"t\">Voce <i>del</i> calendario</H1><p>x</p></SECTION></body>"
                                         << QStringList{QStringLiteral("1400 Voce del calendario")};
    // Without a heading the title is made from the id, so the topic can still be listed.
    QTest::newRow("no heading") << "<section id=\"topic-1450\"><p>Opzioni</p></section>"
                                << QStringList{QStringLiteral("1450 Argomento 1450")};
    QTest::newRow("id met twice keeps the first")
        << "<section id=\"topic-1600\"><h1>Prima</h1></section><section id=\"topic-1600\"><h1>Seconda</h1></section>"
        << QStringList{QStringLiteral("1600 Prima")};
    // Three sections are passed over: "indice" lacks the prefix, "x1" is no number, and 0 is the
    // value that stands for no context.
    QTest::newRow("other sections are not topics")
        << "<section id=\"indice\"><h1>Indice</h1></section><section id=\"topic-x1\"><h1>No</h1></section>"
           "<section id=\"topic-0\"><h1>Zero</h1></section><section id=\"topic-1650\"><h1>Clero</h1></section>"
        << QStringList{QStringLiteral("1650 Clero")};
    // Covers a named HTML entity, &egrave;, besides the basic &amp;.
    QTest::newRow("entities in the title") << "<section id=\"topic-1700\"><h1>Diocesi &amp; parrocchie &egrave;</h1></section>"
                                           << QStringList{QStringLiteral("1700 Diocesi & parrocchie è")};
    QTest::newRow("empty document") << QString() << QStringList{};
}

// Parses the string directly, with no file involved.
void TestHelpWindow::readsTopicsFromTheDocument()
{
    QFETCH(QString, document);
    QFETCH(QStringList, topics);

    QCOMPARE(titles(HelpFile::parse(document)), topics);
}

// An anchor that names no context is expected to give 0, which is why 0 itself cannot be a topic's
// id.
void TestHelpWindow::anchorNamesCarryTheContext_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<int>("contextId");

    QTest::newRow("topic") << "topic-1050" << 1050;
    QTest::newRow("made by anchorName") << HelpFile::anchorName(3100) << 3100;
    QTest::newRow("no number") << "topic-" << 0;
    QTest::newRow("zero") << "topic-0" << 0;
    // After the prefix "-3" remains, which reads as a valid integer, so the sign has to be ruled
    // out separately.
    QTest::newRow("negative") << "topic--3" << 0;
    // The number must fill the rest of the name; "12a" does not count as 12.
    QTest::newRow("trailing letters") << "topic-12a" << 0;
    QTest::newRow("other prefix") << "argomento-1050" << 0;
}

void TestHelpWindow::anchorNamesCarryTheContext()
{
    QFETCH(QString, anchor);
    QFETCH(int, contextId);

    QCOMPARE(HelpFile::contextOfAnchor(anchor), contextId);
}

void TestHelpWindow::existsWantsAReadableFile()
{
    const QString folder = Platform::programFolder();
    const QString path = HelpFile::pathIn(folder);
    QCOMPARE(path, QDir(folder).absoluteFilePath(QStringLiteral("Pievario.html")));
    QVERIFY(!HelpFile::exists(path));

    QVERIFY(QDir(folder).mkdir(QStringLiteral("Pievario.html")));
    QVERIFY(!HelpFile::exists(path)); // a folder of that name is no help file
    // The folder has to go before writeSample, which could not open a file at the same path and
    // would end the run.
    QVERIFY(QDir(folder).rmdir(QStringLiteral("Pievario.html")));

    writeSample();
    QVERIFY(HelpFile::exists(path));
}

void TestHelpWindow::opensAtTheTopicOfAContext()
{
    HelpWindow window;
    QVERIFY(window.load(writeSample()));
    // The widgets are found by object name, so renaming "topic" or "contents" in the window breaks
    // these tests.
    auto *browser = window.findChild<QTextBrowser *>(QStringLiteral("topic"));
    auto *contents = window.findChild<QListWidget *>(QStringLiteral("contents"));
    QVERIFY(browser && contents);
    QCOMPARE(contents->count(), 3);
    QCOMPARE(contents->item(1)->text(), QStringLiteral("Comuni & CAP"));

    // The result tells whether the file has the topic; the list's current row is expected to move
    // along with the text.
    QVERIFY(window.showTopic(2200));

    QCOMPARE(window.currentTopic(), 2200);
    QCOMPARE(contents->currentItem()->text(), QStringLiteral("Scheda del fedele"));
    // The heading comes first and each block starts a new line; the bold tag leaves no trace in
    // plain text.
    QCOMPARE(browser->toPlainText(), QStringLiteral("Scheda del fedele\nDati anagrafici, sacramenti e morte."));
    QCOMPARE(browser->document()->defaultStyleSheet(), QStringLiteral("h1 { color: #800080; }"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Guida di Pievario"));

    // A context the file has no topic for leaves the window where it was.
    QVERIFY(!window.showTopic(2250));
    QCOMPARE(window.currentTopic(), 2200);
    QVERIFY(browser->toPlainText().startsWith(QStringLiteral("Scheda del fedele")));
}

void TestHelpWindow::contentsListShowsTheChosenTopic()
{
    HelpWindow window;
    QVERIFY(window.load(writeSample()));
    // Starting from row 2 makes the choice of row 0 a real change. QListWidget signals nothing
    // when the current row is set again.
    window.showTopic(2200);
    auto *contents = window.findChild<QListWidget *>(QStringLiteral("contents"));

    contents->setCurrentRow(0);

    QCOMPARE(window.currentTopic(), 100);
    QVERIFY(window.findChild<QTextBrowser *>(QStringLiteral("topic"))->toPlainText().startsWith(QStringLiteral("Pievario\n")));
}

// The list of topics is as wide as its longest title, the help's own among
// them, so that no title is cut.
void TestHelpWindow::contentsListShowsWholeTitles()
{
    const QString path = HelpFile::pathIn(Platform::programFolder());
    QList<HelpFile::Topic> topics = sampleTopics();
    topics.append({2210, QStringLiteral("Le annotazioni dei certificati di battesimo e del matrimonio per uso canonico"),
                   QStringLiteral("<p>Le annotazioni.</p>")});
    QVERIFY(writeFile(path, HelpFile::compose(QStringLiteral("Guida di Pievario"), QString(), topics)));
    HelpWindow window;
    QVERIFY(window.load(path));
    window.show();
    // The layout settles the list's width when the window is shown, so measuring waits until then.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *contents = window.findChild<QListWidget *>(QStringLiteral("contents"));
    // An empty list would leave the widest title at 0 and let the comparison pass for nothing.
    QVERIFY(contents->count() > 0);
    const QFontMetrics metrics(contents->font());
    int widest = 0;
    for (int row = 0; row < contents->count(); ++row)
        widest = std::max(widest, metrics.horizontalAdvance(contents->item(row)->text()));
    // The viewport excludes the frame and any scroll bar, so its width is what the titles really
    // have.
    QVERIFY2(contents->viewport()->width() >= widest,
             qPrintable(QStringLiteral("list %1 px, longest title %2 px").arg(contents->viewport()->width()).arg(widest)));
}

void TestHelpWindow::linksBetweenTopicsStayInTheWindow()
{
    HelpWindow window;
    const QString path = writeSample();
    QVERIFY(window.load(path));
    window.showTopic(1050);
    auto *browser = window.findChild<QTextBrowser *>(QStringLiteral("topic"));

    // Emitting the signal stands in for a click. A bare fragment and one after the help file's own
    // name both count as links inside the help.
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("#topic-2200")));
    QCOMPARE(window.currentTopic(), 2200);
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("Pievario.html#topic-100")));
    QCOMPARE(window.currentTopic(), 100);
    QVERIFY(m_platform.launcher().urls().isEmpty());

    // Addresses outside the help go to the desktop, through the launcher.
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("https://www.example.org/parrocchia")));
    Q_EMIT browser->anchorClicked(QUrl(QStringLiteral("modulo.pdf")));
    QCOMPARE(window.currentTopic(), 100);
    // The launcher receives addresses in the order clicked. The relative "modulo.pdf" is resolved
    // against the folder of the help file, not the working directory.
    QCOMPARE(m_platform.launcher().urls(),
             (QList<QUrl>{QUrl(QStringLiteral("https://www.example.org/parrocchia")),
                          QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QStringLiteral("/modulo.pdf"))}));
}

void TestHelpWindow::windowHelpBringsTheWindowAtTheTopic()
{
    WindowHelp help;
    help.setHelpFile(writeSample());

    help.showContext(1050);

    HelpWindow *window = help.window();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // Not modal, so the help can stay open while the user works in the program's windows.
    QVERIFY(!window->isModal());
    QCOMPARE(window->currentTopic(), 1050);

    // The same window serves the next request; an unknown context keeps its topic.
    help.showContext(2200);
    QCOMPARE(help.window(), window);
    QCOMPARE(window->currentTopic(), 2200);
    help.showContext(9999);
    QCOMPARE(window->currentTopic(), 2200);

    // The pointer is used again after this call, so closeAll must hide the window without deleting
    // it.
    help.closeAll();
    QVERIFY(!window->isVisible());
}

void TestHelpWindow::missingHelpFileIsSaidInTheWindow()
{
    // Only the path is worked out here; nothing is written yet.
    const QString path = HelpFile::pathIn(Platform::programFolder());
    WindowHelp help;
    help.setHelpFile(path);

    help.showContext(100);

    QVERIFY(help.window()->isVisible());
    const QString said = help.window()->findChild<QTextBrowser *>(QStringLiteral("topic"))->toPlainText();
    // The path follows on the second line. Only the beginning is compared, so more text may come
    // after it.
    QVERIFY2(said.startsWith(QStringLiteral("Impossibile aprire la guida\n") + path), qPrintable(said));

    // Put in place later, the file serves the next request.
    writeSample();
    // A failed request must not be remembered: the file is looked for again, with no new call to
    // setHelpFile.
    help.showContext(100);
    QCOMPARE(help.window()->currentTopic(), 100);
}

QTEST_MAIN(TestHelpWindow)
#include "tst_platform_helpwindow.moc"
