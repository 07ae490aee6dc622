#pragma once

#include <QVector>

class QPainter;
class ReportDocument;
class TextCache;
struct PageItem;

// Paints one laid-out page with a QPainter on any device: a preview, a printer,
// a PDF writer, an image. The device's top-left corner is the sheet's (give a
// QPrinter setFullPage(true) and the document's page layout); millimetres are
// mapped by the device's resolution, after whatever transform the painter
// already has (a preview scales it for its zoom). The painter's state is left
// as it was found.
class ReportPainter
{
public:
    static void paintPage(QPainter &painter, const ReportDocument &document, int index);
    // A page's items, their texts shaped through `texts` (the layout's).
    static void paintItems(QPainter &painter, const QVector<PageItem> &items, TextCache &texts);

private:
    static void paintItem(QPainter &painter, const PageItem &item, TextCache &texts);
    static void paintText(QPainter &painter, const PageItem &item, TextCache &texts);
    static void paintImage(QPainter &painter, const PageItem &item);
    static void paintLine(QPainter &painter, const PageItem &item);
    static void paintBox(QPainter &painter, const PageItem &item);
};
