#pragma once

#include <QString>

class ReportDocument;
struct PageItem;

// A plain-text account of laid-out pages: per page, each item in painting order
// with its kind, name, rectangle in millimetres (left, top, width, height, one
// decimal), the clipping where it cuts into the item, and, for a text, one line
// of output per printed line. Tests compare
// it; a technician can read it to see where a template puts things.
//
//   page 1 of 2
//   text titolo 20.0 15.0 170.0 8.5
//     | CERTIFICATO DI BATTESIMO
//   image logo 20.0 10.0 25.0 25.0 [120x80]
//   line - 20.0 100.0 170.0 0.0
class PageDump
{
public:
    static QString dump(const ReportDocument &document);
    static QString page(const ReportDocument &document, int index);

private:
    static QString item(const PageItem &item);
};
