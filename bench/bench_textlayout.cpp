// The report engine's text layout on texts no document has but a damaged or
// hostile value may: a word without blanks of up to a million characters, and
// a text of 90,000 lines laid out onto its pages. For each, the time and, for
// the word, the characters the line breaking went over (TextBlock's count,
// which grows as the word when the breaking is linear).
//
//   build/bench/bench_textlayout              the words of 50,000 to 1,000,000
//                                             characters, then the 90,000 lines
//   build/bench/bench_textlayout word 200000  one word
//   build/bench/bench_textlayout lines 90000  one text of that many lines

#include "MemoryDataSet.h"
#include "ReportFonts.h"
#include "ReportInput.h"
#include "ReportLayout.h"
#include "TemplateParser.h"
#include "TextBlock.h"
#include "TextCache.h"
#include "Timing.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

void word(int length)
{
    ReportFonts::ensureLoaded();
    TextCache styles;
    TemplateFont declared;
    declared.family = QStringLiteral("Liberation Serif");
    declared.pointSize = 12;
    TextKey key;
    key.style = styles.style(ReportFonts::resolve(declared, QStringLiteral("bench")));
    key.text = QStringLiteral("Codice ") + QString(length, QLatin1Char('x')) + QStringLiteral(" e poi le parole");
    key.widthMm = 166;
    int lines = 0;
    qint64 examined = 0;
    const double ms = timed([&] {
        const TextBlock block(key, styles);
        lines = int(block.lines().size());
        examined = block.charactersExamined();
    });
    std::printf("word of %9d characters: %6d lines, %11lld characters examined (%.2f per character), %9.1f ms\n", length, lines,
                static_cast<long long>(examined), double(examined) / double(key.text.size()), ms);
}

void lines(int count)
{
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><report version=\"1\"><page size=\"A4\"/>"
                       "<font id=\"n\" family=\"Liberation Serif\" size=\"12\"/>"
                       "<detail><text x=\"0\" y=\"0\" width=\"180\">{Testo}</text></detail>"
                       "<pageFooter height=\"8\"><text x=\"0\" y=\"0\" width=\"180\" align=\"right\">{#page}</text></pageFooter>"
                       "</report>");
    QStringList text;
    for (int i = 1; i <= count; ++i)
        text.append(QStringLiteral("riga %1 di un testo lungo").arg(i));
    MemoryDataSet data{{QStringLiteral("Testo"), ReportDataSet::ColumnType::Text}};
    data.addRow({text.join(QLatin1Char('\n'))});
    const ReportTemplate report = TemplateParser::read(xml.toUtf8(), QStringLiteral("bench.rpt"));
    ReportInput input;
    input.main = &data;
    int pages = 0;
    const double ms = timed([&] {
        ReportLayout layout(report, input);
        layout.begin(0);
        for (ReportLayout::Page page; layout.nextPage(page);)
            ++pages;
    });
    std::printf("text of %d lines: %d pages, %.1f ms\n", count, pages, ms);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 2 && arguments.at(0) == QLatin1String("word")) {
        word(arguments.at(1).toInt());
    } else if (arguments.size() == 2 && arguments.at(0) == QLatin1String("lines")) {
        lines(arguments.at(1).toInt());
    } else {
        for (const int length : {50000, 100000, 200000, 400000, 1000000})
            word(length);
        lines(90000);
    }
    return 0;
}
