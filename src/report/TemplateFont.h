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
    // The line of the declaration, for messages.
    int sourceLine = 0;
};
