#pragma once

#include <QString>
#include <QStringList>

// Opens a picture file for editing: in the first image editor of a list that is
// installed on this computer (looked for on the search path, or named by its
// full path), else in the desktop's default program for the file. The list is
// a setting of the program folder's Pievario.ini, so that an office names the
// editor it uses; without it the default list is tried:
//
//     [Programmi]
//     EditorImmagini=kolourpaint, pinta, gimp
class ImageEditor
{
public:
    ImageEditor() = delete;

    // The editors tried when the setting names none.
    static QStringList defaultEditors();
    // The editors to try, in order: the setting's, else the default ones.
    static QStringList editors();
    // Starts the editor on 'file' without waiting for it; false when neither an
    // editor nor the desktop could open it.
    static bool open(const QString &file);

    static QString settingsFile() { return QStringLiteral("Pievario.ini"); }
    static QString settingKey() { return QStringLiteral("Programmi/EditorImmagini"); }
};
