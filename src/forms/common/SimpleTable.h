#pragma once

#include <QList>
#include <QString>

class DataSource;
class Dataset;
class Tform_DB;

// The five short tables of descriptions that other records point to. Their list
// and editor windows are the same two windows; what differs from table to table
// is this row of settings.
enum class SimpleTableId { Professioni, Qualifiche, StatoCivile, Diocesi, TipologiaCalendario };

struct SimpleTable
{
    SimpleTableId id;
    const char *listName;
    const char *listCaption;
    int listHelp;
    const char *editorName;
    const char *editorCaption;
    int editorHelp;
    Dataset *Tform_DB::*query;
    DataSource *Tform_DB::*source;
    const char *deleteQuestion;
    // The search box of the list: focus colours, Enter/Down/Up navigation.
    bool searchColours;
    bool searchNavigation;
    // The caption of the editor's refusal.
    const char *errorCaption;
    // Whether a description made of one blank is accepted (only an empty one refused).
    bool blankAccepted;
    // The editor paints only data-aware edits and lookups.
    bool colourDataAwareOnly;
    // List and editor can be resized.
    bool resizable;
    // The launcher empties the list's search box before and after showing it.
    bool emptySearchBefore;
    bool emptySearchAfter;
};

const SimpleTable &simpleTable(SimpleTableId id);
const QList<SimpleTableId> &simpleTableIds();
