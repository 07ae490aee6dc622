#pragma once

#include "TextPiece.h"

#include <QColor>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <memory>

struct ReportBody;

// What an object of a section is. Sub-reports are kind 5, the number the report
// program looks for when it binds their data.
enum class ObjectKind { Text = 1, Image = 2, Line = 3, Box = 4, Subreport = 5 };

enum class TextAlign { Left, Center, Right, Justify };

// One object of a section, as the template describes it. Positions are in
// millimetres from the section's top-left corner (the left margin of the page,
// or the sub-report object's corner); thicknesses in points. Only the members of
// its kind are used.
struct ReportObject
{
    ObjectKind kind = ObjectKind::Text;
    QString name;
    // The file (the template's, or that of a fragment it includes) and the line
    // where the object starts, for messages.
    QString sourceFile;
    int sourceLine = 0;
    // Position and size; for a line, the rectangle its two ends span.
    QRectF rect;

    // Text: the content, its font and alignment; whether it grows to fit its
    // text (pushing down what lies below it), whether it takes no room at all
    // when it prints nothing, and its line spacing as a factor.
    QVector<TextPiece> pieces;
    QString fontId;
    TextAlign align = TextAlign::Left;
    bool grow = true;
    bool collapse = false;
    double lineSpacing = 1.0;
    double padding = 0;

    // The group of objects kept on one page (<group>, or an <include> with
    // keepTogether), -1 for none.
    int keepGroup = -1;

    // Text and box: border thickness (0 for none) and colour; box fill.
    double border = 0;
    QColor color = Qt::black;
    QColor fill;

    // Image: the field holding the picture; scaled to fit, placed by `align`.
    QString field;

    // Line: its two ends and thickness.
    QLineF line;
    double thickness = 0.5;

    // Sub-report: its own sections, and its position among the template's
    // sub-reports (the order in which the caller binds their data).
    std::shared_ptr<const ReportBody> body;
    int subreportIndex = -1;
};
