#pragma once

#include <QString>
#include <QTextLayout>
#include <QVector>

// The text of a text object for one row, ready to be laid out: the characters
// (forced line breaks as U+2028) and the font of each run.
struct ComposedText
{
    QString text;
    QVector<QTextLayout::FormatRange> formats;
};
