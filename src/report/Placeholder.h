#pragma once

#include <QString>
#include <QVector>

// A placeholder of a text, written between braces: a field of the data
// ({Cognome}), the template's parameter ({?Data}) or a value of the report itself
// ({#page}, {#pages}, {#date}, {#count}, {#title}), followed by formats separated by '|':
// {DataNascita|date:d MMMM yyyy|default:..........}.
struct Placeholder
{
    enum class Source { Field, Parameter, PageNumber, PageCount, PrintDate, RowCount, Title };

    struct Format
    {
        enum class Kind { Date, Number, YesNo, Upper, Lower, Default, Map, Prefix, Suffix };
        Kind kind;
        QString argument;
    };

    Source source = Source::Field;
    // The field or parameter name; empty for the report's own values.
    QString name;
    QVector<Format> formats;

    // Reads the text between the braces. On a fault returns false and puts in
    // *error what is wrong, in Italian.
    static bool parse(const QString &inner, Placeholder *result, QString *error);

    bool isPageValue() const { return source == Source::PageNumber || source == Source::PageCount; }
};
