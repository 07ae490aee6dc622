/*
 * Works out a text's height and printed characters from its stored lines.
 */
#include "LaidText.h"

double LaidText::height() const
{
    if (lines.isEmpty())
        return 0;
    return lines.last().top + lines.last().height;
}

QString LaidText::lineText(int index) const
{
    const Line &line = lines.at(index);
    QString result = key.text.mid(line.start, line.length);
    // The break goes first, since blanks before it would otherwise not be at the end.
    result.remove(QChar(QChar::LineSeparator));
    while (result.endsWith(QLatin1Char(' ')))
        result.chop(1);
    return result;
}
