#pragma once

#include <QString>
#include <QStringList>

// What a test reads back from a laid-out report or an exported file.
namespace ReadBack {

// The printed lines of every item of that kind and name in a page dump, in order.
QStringList dumpLines(const QString &dump, const QString &kind, const QString &name);
// The header lines ("image logo 20.0 ... [60x40]") of the items of that kind and name.
QStringList dumpItems(const QString &dump, const QString &kind, const QString &name);
// The text of a PDF file as pdftotext reads it, lines laid out as on the page;
// or, not laid out, in reading order, each column of text as one block.
enum class PdfReading { Layout, ReadingOrder };
QString pdfText(const QString &fileName, PdfReading reading = PdfReading::Layout);

} // namespace ReadBack
