/*
 * Builds an editor with a single description row, taking its frame, query, source and colouring
 * from the settings of one simple table. The inherited window does the editing, and checksPass()
 * decides whether the description may stand.
 */
#include "SimpleEditWindow.h"

#include "DataEdit.h"
#include "EditorForm.h"
#include "Tform_DB.h"

#include <QLabel>

namespace {

ProgramWindow::Frame editorFrame(const SimpleTable &table)
{
    return {QString::fromUtf8(table.editorName), QString::fromUtf8(table.editorCaption), table.editorHelp,
            QSize(440, 165), table.resizable};
}

} // namespace

// The base class is built before m_table is bound, so its arguments look the settings up by id.
SimpleEditWindow::SimpleEditWindow(SimpleTableId id, Tform_DB &db, QWidget *parent)
    : EditWindow(editorFrame(simpleTable(id)), db.*simpleTable(id).query, parent), m_table(simpleTable(id))
{
    setForm(db.*m_table.source, m_table.colourDataAwareOnly ? FocusColours::Controls::DataAwareOnly
                                                             : FocusColours::Controls::Any);
    addPage({QStringLiteral("Panel1"),
             QString(),
             QString(),
             {Row::edit(QStringLiteral("Descrizione"), QStringLiteral("DBEdit2"), QStringLiteral("Descrizione"))
                  .refusingEmpty(missingText())
                  .labelInto(Label1, QStringLiteral("Label1"))
                  .into(DBEdit2)}});
}

QString SimpleEditWindow::missingText()
{
    return QStringLiteral("Attenzione manca la Descrizione");
}

bool SimpleEditWindow::checksPass()
{
    const QString caption = QString::fromUtf8(m_table.errorCaption);
    // The general check for empty rows comes first and ends the test if it fails.
    if (!requiredRowsFilled(caption))
        return false;
    // Most tables take one blank for no description at all.
    if (!m_table.blankAccepted && DBEdit2->text() == QLatin1String(" ")) {
        // Reached only with a text of exactly one blank, the same value a new row is first stored
        // with by SimpleListWindow.
        refuse(missingText(), caption, DBEdit2);
        return false;
    }
    return true;
}
