#pragma once

#include <QString>
#include <QVector>

// A placeholder of a text, written between braces: a field of the data
// ({Cognome}), the template's parameter ({?Data}) or a value of the report itself
// ({#page}, {#pages}, {#date}, {#count}, {#title}), followed by formats separated by '|':
// {DataNascita|date:d MMMM yyyy|default:..........}.
struct Placeholder
{
    enum class Source { Field, Parameter, PageNumber, PageCount, PageOfPages, PrintDate, RowCount, Title };

    struct Format
    {
        enum class Kind { Date, Number, YesNo, Upper, Lower, Default, Map, Prefix, Suffix, Article, Place, Sex };
        // The formats whose argument names another field of the row, whose
        // value the formatter is given in its place.
        bool takesField() const { return kind == Kind::Place || kind == Kind::Sex; }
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

    bool isPageValue() const { return source == Source::PageNumber || needsPageCount(); }
    // The value is known only once every page is laid out.
    bool needsPageCount() const { return source == Source::PageCount || source == Source::PageOfPages; }
};
