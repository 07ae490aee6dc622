#pragma once

#include "MemoryDataSet.h"
#include "ReportDocument.h"
#include "ReportInput.h"
#include "ReportTemplate.h"

#include <QRectF>
#include <QString>
#include <QStringList>

// Small templates written in the tests: a 100 x 100 mm sheet with 10 mm margins
// (80 x 80 mm inside) and the font "n", Liberation Sans 10 pt, unless a test
// gives its own page and fonts.
namespace ReportFixture {

QString report(const QString &sections, const QString &head = QString());
ReportTemplate parse(const QString &xml, const QString &fileName = QStringLiteral("prova.rpt"));

// A data set of text columns, one row per entry of `rows`, values separated by '|'.
MemoryDataSet textRows(const QStringList &columns, const QStringList &rows);

ReportDocument layOut(const ReportTemplate &report, const ReportDataSet &data,
                      const QVector<const ReportDataSet *> &subreports = {});

// The page dump of a template over a data set.
QString dump(const QString &xml, const ReportDataSet &data, const QVector<const ReportDataSet *> &subreports = {});

// One item of a page dump, read back.
struct DumpItem
{
    QString kind;
    QString name;
    QRectF rect;
    QRectF clip;
    QStringList lines;
};
using DumpPage = QVector<DumpItem>;

// A page dump read back into its pages and items.
QVector<DumpPage> readDump(const QString &dump);

// The items of that kind and name on a page, in painting order.
QVector<DumpItem> itemsNamed(const DumpPage &page, const QString &kind, const QString &name);

// The printed lines of a page (or of a whole dump), in painting order.
QStringList printedLines(const DumpPage &page);
QStringList printedLines(const QVector<DumpPage> &pages);

// The line (from 1) of the first occurrence of `marker` in a text.
int lineOf(const QString &text, const QString &marker);

} // namespace ReportFixture
