#pragma once

#include <QString>

// A font of a template, declared once with an id and named by the objects that
// use it: <font id="corpo" family="Liberation Serif" size="12" bold="true"/>.
struct TemplateFont
{
    QString id;
    QString family;
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // The file and line of the declaration, for messages: the template's own
    // file, or the fragment it includes that declares the font.
    QString sourceFile;
    int sourceLine = 0;

    // Two declarations of one font: the same family, size and style.
    bool sameAs(const TemplateFont &other) const
    {
        return id == other.id && family == other.family && pointSize == other.pointSize && bold == other.bold
            && italic == other.italic && underline == other.underline;
    }
};
