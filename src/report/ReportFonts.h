#pragma once

#include "TemplateFont.h"

#include <QFont>
#include <QString>
#include <QStringList>

// The fonts of the reports. Liberation Serif and Sans (Debian's
// fonts-liberation) are loaded into the application from the system's font
// folders once, before the first layout; a template's font is resolved to a
// QFont for the layout device. A family that is not installed is an error,
// never a silent substitute, so that a template prints the same everywhere.
class ReportFonts
{
public:
    // A further folder to load Liberation*.ttf files from (for example one
    // beside the programs); taken into account by the next ensureLoaded().
    static void addFontFolder(const QString &path);
    // Loads the fonts of the known folders; needs a QGuiApplication.
    static void ensureLoaded();
    static bool hasFamily(const QString &family);
    // The font of a template, sized for the layout device; raises ReportError,
    // naming the template and the declaration's line, when its family is missing.
    static QFont resolve(const TemplateFont &declared, const QString &templateFile);
    // The font of texts that name none, in a template that declares none.
    static TemplateFont fallbackFont();

private:
    static QStringList &folders();
    static void loadFolder(const QString &path);
};
