/*
 * Writes a report as a PDF, from a finished document or straight from a layout whose pages are
 * painted as they are made. Both ways go through writePdf(), which sets up file, writer and
 * painter and calls back for the pages. The callback's answer decides whether the file is put in
 * place; a stop gives false, while a failure to open, paint or commit raises ReportError.
 */
#include "PdfExporter.h"

#include "LayoutDevice.h"
#include "LayoutProgress.h"
#include "ReportDocument.h"
#include "ReportError.h"
#include "ReportLayout.h"
#include "ReportPainter.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <functional>

namespace {

QString cannotWrite(const QString &fileName, const QString &reason)
{
    return reason.isEmpty() ? QStringLiteral("Il file \"%1\" non si può scrivere.").arg(fileName)
                            : QStringLiteral("Il file \"%1\" non si può scrivere: %2.").arg(fileName, reason);
}

// Opens the file and a writer on it, lets `paint` draw the pages (starting
// each after the first with newPage()), and puts the file in place when
// `paint` went to the end.
bool writePdf(const QString &fileName, const QPageLayout &layout, const QString &title,
              const std::function<bool(QPdfWriter &, QPainter &)> &paint)
{
    // QSaveFile writes to a temporary file: until commit() a file already under this name stays as
    // it was, also when `paint` throws.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(cannotWrite(fileName, file.errorString()));
    bool complete = false;
    {
        // The block destroys the painter and then the writer before the file is committed or
        // cancelled, since the writer still holds a pointer to the file.
        QPdfWriter writer(&file);
        // The same resolution the texts are laid out at, so that a dot of the layout is a dot of
        // the PDF.
        writer.setResolution(int(LayoutDevice::dotsPerInch));
        writer.setPageLayout(layout);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Pievario"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(cannotWrite(fileName, QString()));
        complete = paint(writer, painter);
        painter.end();
    }
    // A stop asked for by the user is no error: the unfinished output is discarded and the caller
    // gets false.
    if (!complete) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        throw ReportError(cannotWrite(fileName, file.errorString()));
    return true;
}

} // namespace

bool PdfExporter::write(const ReportDocument &document, const QString &fileName, LayoutProgress *progress)
{
    return writePdf(fileName, document.pageLayout(), document.title(), [&](QPdfWriter &writer, QPainter &painter) {
        for (int index = 0; index < document.pageCount(); ++index) {
            // The writer begins with a page already open; a newPage() before the first would leave
            // a blank sheet in front.
            if (index > 0)
                writer.newPage();
            ReportPainter::paintPage(painter, document, index);
            // Asked after the last page too, so a stop at that point still discards the whole
            // file.
            if (progress && !progress->pagePainted(index + 1, document.pageCount()))
                return false;
        }
        return true;
    });
}

bool PdfExporter::write(ReportLayout &layout, const QString &fileName, LayoutProgress *progress)
{
    const ReportTemplate &report = layout.report();
    TextCache &texts = layout.resources()->texts;
    return writePdf(fileName, report.page().pageLayout(), report.title(), [&](QPdfWriter &writer, QPainter &painter) {
        // The layout gets `progress` itself, so its own result, not the page callback, tells
        // whether the pages went to the end.
        return layout.layOutPages(
            [&](const ReportLayout::Page &page, int number, int) {
                // Page numbers count from 1 here, where the other write() has an index from 0.
                if (number > 1)
                    writer.newPage();
                ReportPainter::paintItems(painter, page, texts);
            },
            progress);
    });
}
