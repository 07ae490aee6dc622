/*
 * Connects a data source's signals to a control's loader and writer callbacks. News of another
 * dataset, row or field value ends in load(), which clears the modified mark; an update-record
 * request ends in write(), which acts only while that mark is set. Typing comes in through
 * userTyped(), which sets the mark once edit() has succeeded.
 */
#include "FieldDataLink.h"

#include "StandardError.h"

#include "DataSource.h"
#include "Dataset.h"
#include "Field.h"

FieldDataLink::FieldDataLink(QObject *parent) : QObject(parent) {}

void FieldDataLink::setDataSource(DataSource *source)
{
    if (m_source == source)
        return;
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &DataSource::datasetChanged, this, &FieldDataLink::load);
        connect(m_source, &DataSource::rowsReset, this, &FieldDataLink::load);
        connect(m_source, &DataSource::currentChanged, this, &FieldDataLink::load);
        connect(m_source, &DataSource::fieldChanged, this, &FieldDataLink::fieldChanged);
        connect(m_source, &DataSource::updateRecordRequested, this, &FieldDataLink::write);
        connect(m_source, &DataSource::stateChanged, this, &FieldDataLink::stateChanged);
    }
    load();
}

void FieldDataLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    load();
}

Dataset *FieldDataLink::dataset() const
{
    return m_source ? m_source->dataset() : nullptr;
}

Field *FieldDataLink::field() const
{
    Dataset *d = dataset();
    if (!d || !d->active() || m_fieldName.isEmpty())
        return nullptr;
    return d->findField(m_fieldName);
}

bool FieldDataLink::edit()
{
    Dataset *d = dataset();
    if (!field())
        return false;
    // load() returns early while this is set, so signals raised as the dataset enters edit state
    // cannot replace what the control shows.
    m_editing = true;
    try {
        d->edit();
    } catch (...) {
        // Left set, the flag would block every later load().
        m_editing = false;
        throw;
    }
    m_editing = false;
    return field() != nullptr;
}

void FieldDataLink::write()
{
    Field *f = field();
    if (!m_modified || !f || !m_writer)
        return;
    // Writing the field shows it again (as stored) and so clears the mark; a
    // value the field refuses keeps the control modified.
    m_writer(*f);
    m_modified = false;
}

void FieldDataLink::load()
{
    if (m_editing)
        return;
    m_modified = false;
    if (m_loader)
        m_loader(field());
}

void FieldDataLink::fieldChanged(int index)
{
    const Field *f = field();
    // A change to another column is ignored, so text typed here and not yet written stays.
    if (f && f->index() == index)
        load();
}

bool FieldDataLink::userTyped()
{
    bool editing = false;
    guarded([&] { editing = edit(); });
    // False both when there is no field and when edit() threw inside guarded().
    if (!editing) {
        // Nothing to change: the control keeps showing what the dataset holds.
        load();
        return false;
    }
    setModified(true);
    return true;
}

bool FieldDataLink::userPressedRight()
{
    bool editing = false;
    guarded([&] { editing = edit(); });
    return editing;
}
