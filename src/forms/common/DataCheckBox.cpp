/*
 * Ties a check box to a field through a data link: the loader shows the field, and a click writes
 * it at once.
 */
#include "DataCheckBox.h"

#include "Field.h"
#include "StandardError.h"

DataCheckBox::DataCheckBox(QWidget *parent) : QCheckBox(parent)
{
    m_link.setLoader([this](Field *field) { showField(field); });
    m_link.setWriter([this](Field &field) { field.setAsBoolean(isChecked()); });
    connect(this, &QCheckBox::clicked, this, &DataCheckBox::chosen);
}

void DataCheckBox::showField(Field *field)
{
    setChecked(field && !field->isNull() && field->asBoolean());
}

void DataCheckBox::chosen()
{
    bool written = false;
    guarded([&] {
        if (!m_link.edit())
            return;
        m_link.setModified(true);
        m_link.write();
        written = true;
    });
    // The click has already flipped the tick, so a refused or unfinished write reloads the field's
    // value.
    if (!written) {
        m_link.load();
        return;
    }
    Q_EMIT userChanged();
}
