#pragma once

#include "SimpleTable.h"

#include <QMetaType>
#include <QString>

class SimpleEditWindow;
class SimpleListWindow;
class QToolButton;
class QWidget;

// What the tests know of each simple table in the delivered archive.
struct SimpleTableCase
{
    SimpleTableId id;
    QString name;      // the row name of a data-driven test
    QString table;     // the archive table
    QString prefix;    // a search prefix
    int prefixRows;    // the rows it finds
    // What the windows must show, written out here rather than read from the
    // program's own settings, so that a changed setting fails a test.
    const char *listName;
    const char *listCaption;
    int listHelp;
    const char *editorName;
    const char *editorCaption;
    int editorHelp;
    const char *deleteQuestion;
    bool searchColours;
    bool searchNavigation;
    const char *errorCaption;
    bool blankAccepted;
    bool resizable;
    bool emptySearchBefore;
    bool emptySearchAfter;
    // The main window's launcher button that opens the list.
    const char *button;
    const char *buttonCaption;
};

Q_DECLARE_METATYPE(SimpleTableId)

const QList<SimpleTableCase> &simpleTableCases();
const SimpleTableCase &simpleTableCase(SimpleTableId id);

// Adds one row per table to the running data-driven test, with a column "id".
void addSimpleTableRows();

// A button of a window, pressed with the mouse.
void press(QWidget &window, const char *button);

// The window shown and active, as when the user works in it.
void activate(QWidget &window);
