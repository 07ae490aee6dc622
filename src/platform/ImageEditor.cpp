/*
 * Opens a picture with the first listed editor that the launcher finds, or through the desktop
 * when it finds none. The list is read from the settings at each call.
 */
#include "ImageEditor.h"

#include "Launcher.h"
#include "Platform.h"
#include "ProgramPlaces.h"

#include <QSettings>

QStringList ImageEditor::defaultEditors()
{
    return {QStringLiteral("kolourpaint"), QStringLiteral("pinta"), QStringLiteral("gimp")};
}

QStringList ImageEditor::editors()
{
    const QSettings settings(ProgramPlaces::current().settingsFolder() + settingsFile(), QSettings::IniFormat);
    QStringList named;
    for (const QString &editor : settings.value(settingKey()).toStringList())
        if (!editor.trimmed().isEmpty())
            named.append(editor.trimmed());
    // A value such as "pinta, , gimp" gives two names; one with only blanks gives the defaults.
    return named.isEmpty() ? defaultEditors() : named;
}

bool ImageEditor::open(const QString &file)
{
    Launcher &launcher = Platform::launcher();
    for (const QString &editor : editors()) {
        const QString program = launcher.findProgram(editor);
        // An editor that is found but fails to start ends the search with false.
        if (!program.isEmpty())
            return launcher.startDetached(program, {file});
    }
    return launcher.openPath(file);
}
