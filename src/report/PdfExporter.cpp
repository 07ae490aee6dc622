#include "PdfExporter.h"

#include "LayoutDevice.h"
#include "ReportDocument.h"
#include "ReportError.h"
#include "ReportPainter.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>

void PdfExporter::write(const ReportDocument &document, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ReportError(QStringLiteral("Il file \"%1\" non si può scrivere: %2.").arg(fileName, file.errorString()));
    {
        QPdfWriter writer(&file);
        writer.setResolution(int(LayoutDevice::dotsPerInch));
        writer.setPageLayout(document.pageLayout());
        writer.setTitle(document.title());
        writer.setCreator(QStringLiteral("Pievario"));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("Il file \"%1\" non si può scrivere.").arg(fileName));
        for (int index = 0; index < document.pageCount(); ++index) {
            if (index > 0)
                writer.newPage();
            ReportPainter::paintPage(painter, document, index);
        }
        painter.end();
    }
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw ReportError(QStringLiteral("Il file \"%1\" non si può scrivere: %2.").arg(fileName, file.errorString()));
}
