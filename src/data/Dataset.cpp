/*
 * Keeps the rows of a query in memory and moves a cursor over them, with filter, sort and editing.
 * A row keeps its number in m_store; m_hidden marks the removed ones, m_visible lists the shown
 * rows in their order, and m_current is a position in m_visible, not a row number. open reads the
 * rows, edit or append starts a change, and post or cancel ends it. Whatever moves the cursor or
 * remakes the list calls checkBrowseMode first, so that a pending change is settled while its row
 * is still current. Signals are held back while the controls are disabled.
 */
#include "Dataset.h"

#include "DateValue.h"
#include "Engine.h"
#include "EngineErrorText.h"
#include "FilterExpression.h"
#include "ItalianText.h"
#include "SortOrder.h"
#include "SqlError.h"

namespace {

// Worded to follow "che vuole" in failConversion's message.
QString typeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer: return QStringLiteral("un numero intero");
    case FieldType::Real: return QStringLiteral("un numero");
    case FieldType::DateTime: return QStringLiteral("una data");
    case FieldType::Boolean: return QStringLiteral("sì o no");
    default: return QStringLiteral("un testo");
    }
}

[[noreturn]] void failConversion(const Field &field, const QVariant &value)
{
    throw SqlError(QStringLiteral("Il valore «%1» non è valido per il campo %2, che vuole %3.")
                       .arg(value.toString(), field.name(), typeName(field.type())));
}

// Yes is -1, the form in which storeValue keeps it. A text may have a decimal comma if the number
// is whole: "3,0" gives 3, while "3,5" and an empty text give nothing.
std::optional<qint64> toInteger(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    bool ok = false;
    const qint64 v = value.toLongLong(&ok);
    if (ok)
        return v;
    const double d = value.toString().trimmed().replace(u',', u'.').toDouble(&ok);
    return ok && d == double(qint64(d)) ? std::optional<qint64>(qint64(d)) : std::nullopt;
}

// A date without a time becomes its midnight. A text is tried in the Italian form first, then in
// the archive's own.
std::optional<qint64> toDate(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return DateValue::fromDateTime(value.toDateTime());
    case QMetaType::QDate: return DateValue::fromDateTime(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC));
    default: break;
    }
    const QString text = value.toString().trimmed();
    if (auto italian = DateValue::fromItalian(text))
        return italian;
    return DateValue::fromStorage(QByteArrayView(text.toLatin1()));
}

// An empty text means no. Other words are tried as numbers, so "1" and "-1" are yes and "0" is no;
// what is neither gives nothing, and storeValue raises the error.
std::optional<bool> toBoolean(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        const QString t = value.toString().trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("vero") || t == QLatin1String("sì") || t == QLatin1String("si"))
            return true;
        if (t == QLatin1String("false") || t == QLatin1String("falso") || t == QLatin1String("no") || t.isEmpty())
            return false;
    }
    if (auto number = toInteger(value))
        return *number != 0;
    return std::nullopt;
}

// Writes a value into a cell in the form the field's type keeps.
void storeValue(RowStore &store, int row, const Field &field, const QVariant &value)
{
    const int column = field.index();
    if (value.isNull() || (!value.isValid())) {
        // A yes/no is never null: clearing it means no.
        if (field.type() == FieldType::Boolean)
            store.setInteger(row, column, 0);
        else
            store.setNull(row, column);
        return;
    }
    // Each case converts before it writes: a value that does not fit raises SqlError with the cell
    // still as it was.
    switch (field.type()) {
    case FieldType::Integer: {
        const auto v = value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty() ? std::nullopt : toInteger(value);
        if (!v && value.toString().trimmed().isEmpty())
            return store.setNull(row, column);
        if (!v)
            failConversion(field, value);
        return store.setInteger(row, column, *v);
    }
    case FieldType::Real: {
        bool ok = false;
        // Commas become points, so "3,5" is 3.5; a grouped "1.234,50" becomes "1.234.50" and is
        // refused.
        const double d = value.typeId() == QMetaType::QString ? value.toString().trimmed().replace(u',', u'.').toDouble(&ok)
                                                              : value.toDouble(&ok);
        if (!ok && value.toString().trimmed().isEmpty())
            return store.setNull(row, column);
        if (!ok)
            failConversion(field, value);
        return store.setReal(row, column, d);
    }
    case FieldType::DateTime: {
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return store.setNull(row, column);
        const auto v = toDate(value);
        if (!v)
            failConversion(field, value);
        return store.setDateTime(row, column, *v);
    }
    case FieldType::Boolean: {
        const auto v = toBoolean(value);
        if (!v)
            failConversion(field, value);
        // Yes is written as -1, so readers must test for not zero rather than for 1.
        return store.setInteger(row, column, *v ? -1 : 0);
    }
    case FieldType::Blob: return store.setBlob(row, column, value.toByteArray());
    case FieldType::Text:
    case FieldType::Memo: return store.setText(row, column, value.toString());
    }
}

} // namespace

Dataset::Dataset(Engine *connection, QObject *parent) : QObject(parent), m_connection(connection) {}

Dataset::~Dataset() = default;

void Dataset::setSql(const QString &sql)
{
    // Closing may post a pending change; if that raises, the old SQL text stays.
    if (active())
        close();
    m_sql = sql;
}

void Dataset::requireActive() const
{
    if (active())
        return;
    // Tells apart the two causes: no archive is open, or one is open but these rows were not read.
    if (!m_connection || !m_connection->isOpen())
        throw EngineErrorText::noArchiveOpen();
    throw SqlError(QStringLiteral("I dati di questa finestra non sono stati letti dall'archivio «%1»: chiudere la finestra "
                                  "e riaprirla.").arg(EngineErrorText::shortened(m_connection->path())));
}

void Dataset::open()
{
    if (active())
        return;
    if (!m_connection)
        throw EngineErrorText::noArchiveOpen();
    // Read before the state changes: a query that raises leaves the dataset inactive.
    readRows();
    m_state = State::Browse;
    showRowsFromTheFirst();
    notifyState();
}

void Dataset::buildFields(const Cursor &cursor)
{
    // Compares number, names and origin tables of the columns. When one differs, all the Field
    // objects are destroyed and made again, so pointers to the old ones must not be used
    // afterwards.
    bool same = int(m_fields.size()) == cursor.columnCount();
    for (int i = 0; same && i < cursor.columnCount(); ++i)
        same = m_fields[size_t(i)]->name() == cursor.column(i).name && m_fields[size_t(i)]->originTable() == cursor.column(i).table;
    // The same columns as before keep their fields, and the handlers set on them.
    if (same)
        return;
    m_fields.clear();
    for (int i = 0; i < cursor.columnCount(); ++i) {
        const ColumnInfo &c = cursor.column(i);
        m_fields.push_back(std::make_unique<Field>(this, i, c.name, fieldTypeFromDeclared(c.declaredType), c.table, c.origin));
        m_fields.back()->setMaxLength(declaredLength(c.declaredType));
    }
}

void Dataset::readRows()
{
    // The query starts before the old rows are dropped: if it raises here, requery leaves the rows
    // as they were.
    auto cursor = m_connection->query(m_sql);
    buildFields(*cursor);
    const int columns = cursor->columnCount();
    m_store.reset(columns);
    m_hidden.clear();
    std::vector<bool> isDate(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c)
        isDate[size_t(c)] = m_fields[size_t(c)]->type() == FieldType::DateTime;
    while (cursor->next()) {
        const int row = m_store.appendRow();
        for (int c = 0; c < columns; ++c) {
            switch (cursor->kind(c)) {
            case ValueKind::Null: break;
            case ValueKind::Integer: m_store.setInteger(row, c, cursor->integer(c)); break;
            case ValueKind::Real: m_store.setReal(row, c, cursor->real(c)); break;
            case ValueKind::Blob: m_store.setBlob(row, c, cursor->blob(c)); break;
            case ValueKind::Text: {
                const QByteArrayView text = cursor->utf8(c);
                // A date keeps its parsed value, for comparing and showing, and the text it was
                // stored as, which storedValue gives back unchanged. A text that is no date stays
                // in the cell as text.
                const auto date = isDate[size_t(c)] ? DateValue::fromStorage(text) : std::nullopt;
                if (date)
                    m_store.setStoredDate(row, c, *date, text);
                else
                    m_store.setTextUtf8(row, c, text);
                break;
            }
            }
        }
    }
    m_hidden.assign(size_t(m_store.rowCount()), false);
    compileFilterAndSort();
}

// The filter and the sort name fields by position once compiled: they are
// compiled again whenever the rows are read, since the query's columns may have
// changed (another SQL text) or the texts may have been set while it was closed.
void Dataset::compileFilterAndSort()
{
    // Both are dropped before either is compiled: if a text no longer fits the columns and raises,
    // no filter or sort is left pointing at old positions.
    m_filter.reset();
    m_sort.reset();
    if (!m_filterText.trimmed().isEmpty())
        m_filter = std::make_unique<FilterExpression>(m_filterText, m_fields);
    if (!m_sortText.trimmed().isEmpty())
        m_sort = std::make_unique<SortOrder>(m_sortText, m_fields);
}

void Dataset::close()
{
    if (!active())
        return;
    // May post, and raise: the dataset then stays open with its rows.
    checkBrowseMode();
    m_state = State::Inactive;
    // The fields and the texts of filter and sort are kept, so opening the same query again finds
    // the same Field objects and compiles the same texts.
    m_store.reset(0);
    m_hidden.clear();
    m_visible.clear();
    m_current = -1;
    m_bof = m_eof = true;
    notifyReset();
    notifyState();
}

void Dataset::requery()
{
    requireActive();
    checkBrowseMode();
    readRows();
    showRowsFromTheFirst();
}

// The visible rows made again (filter, sort) and the cursor on the first.
void Dataset::showRowsFromTheFirst()
{
    rebuildVisible();
    toFirstRow();
    notifyReset();
}

void Dataset::toFirstRow()
{
    // At the first row m_bof is already true, while m_eof becomes true only when there is no row
    // at all.
    setCurrent(0);
    m_bof = true;
    m_eof = m_visible.empty();
}

// Starts from the order of the store, leaves out removed and filtered rows, then sorts the row
// numbers; the store itself is not reordered. m_current is not touched, so the caller must set it
// right after.
void Dataset::rebuildVisible()
{
    m_visible.clear();
    const bool filtering = m_filtered && m_filter;
    for (int row = 0; row < m_store.rowCount(); ++row)
        if (!m_hidden[size_t(row)] && (!filtering || m_filter->matches(m_store, row)))
            m_visible.push_back(row);
    if (m_sort)
        m_sort->apply(m_visible, m_store);
}

// Turns a position into a row number, -1 when out of range; storedValue, valueAt and textAt answer
// -1 with an empty value.
int Dataset::rowAt(int position) const
{
    return position >= 0 && position < int(m_visible.size()) ? m_visible[size_t(position)] : -1;
}

int Dataset::currentRow() const
{
    return rowAt(m_current);
}

void Dataset::setCurrent(int position)
{
    // With 5 visible rows, position 7 becomes 4; with none it is -1.
    m_current = m_visible.empty() ? -1 : std::clamp(position, 0, int(m_visible.size()) - 1);
}

void Dataset::first()
{
    requireActive();
    checkBrowseMode();
    toFirstRow();
    notifyCurrent();
}

void Dataset::last()
{
    requireActive();
    checkBrowseMode();
    setCurrent(int(m_visible.size()) - 1);
    m_eof = true;
    m_bof = m_visible.empty();
    notifyCurrent();
}

void Dataset::next()
{
    requireActive();
    checkBrowseMode();
    if (m_current + 1 < int(m_visible.size())) {
        ++m_current;
        m_bof = m_eof = false;
        notifyCurrent();
    } else {
        // On the last row the cursor stays and only m_eof is set, without a signal: a loop that
        // runs until the end thus sees the last row once.
        m_eof = true;
    }
}

void Dataset::prior()
{
    requireActive();
    checkBrowseMode();
    if (m_current > 0) {
        --m_current;
        m_bof = m_eof = false;
        notifyCurrent();
    } else {
        m_bof = true;
    }
}

void Dataset::moveTo(int position)
{
    requireActive();
    // Tested before checkBrowseMode, so choosing the row already current does not end a change in
    // progress.
    if (position == m_current)
        return;
    checkBrowseMode();
    // Settling the change may have removed a new row that was left untouched, so the position is
    // clamped to the rows there are now.
    setCurrent(position);
    m_bof = m_eof = false;
    notifyCurrent();
}

// Searches the visible rows from the top, wherever the cursor is, and stops at the first match.
// Without one the cursor does not move, though a pending change has been settled all the same; an
// unknown field name raises SqlError.
bool Dataset::locate(const QString &fieldName, const QVariant &value)
{
    requireActive();
    checkBrowseMode();
    const Field *field = fieldByName(fieldName);
    const int column = field->index();
    const QString text = value.toString();
    // The value is converted once for the whole search; one that does not convert matches no cell
    // of that kind.
    const auto number = toInteger(value);
    const auto date = field->type() == FieldType::DateTime ? toDate(value) : std::nullopt;
    for (int position = 0; position < int(m_visible.size()); ++position) {
        const int row = m_visible[size_t(position)];
        bool equal = false;
        switch (m_store.kind(row, column)) {
        case CellKind::Null: equal = value.isNull(); break;
        case CellKind::Integer:
            // A yes/no is compared by its truth: searching for 1 finds a cell holding -1.
            equal = number && (field->type() == FieldType::Boolean ? (*number != 0) == (m_store.integer(row, column) != 0)
                                                                    : *number == m_store.integer(row, column));
            break;
        case CellKind::Real: equal = !value.isNull() && value.toDouble() == m_store.real(row, column); break;
        case CellKind::DateTime: equal = date && *date == m_store.dateTime(row, column); break;
        case CellKind::Text: equal = !value.isNull() && ItalianText::compare(m_store.text(row, column), text) == 0; break;
        case CellKind::Blob: equal = value.toByteArray() == m_store.blob(row, column); break;
        }
        if (equal) {
            setCurrent(position);
            m_bof = m_eof = false;
            notifyCurrent();
            return true;
        }
    }
    return false;
}

void Dataset::setFilter(const QString &text)
{
    // Compiled before anything changes: a wrong text raises with the old filter in place and the
    // change still open. On a closed dataset only the text is kept, and compileFilterAndSort
    // compiles it when the rows are read.
    std::unique_ptr<FilterExpression> compiled;
    if (active() && !text.trimmed().isEmpty())
        compiled = std::make_unique<FilterExpression>(text, m_fields);
    if (active())
        checkBrowseMode();
    m_filterText = text;
    m_filter = std::move(compiled);
    if (active())
        showRowsFromTheFirst();
}

void Dataset::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    m_filtered = on;
    // While closed only the switch is kept; rebuildVisible looks at it when the rows are read.
    if (!active())
        return;
    checkBrowseMode();
    showRowsFromTheFirst();
}

void Dataset::setSort(const QString &text)
{
    std::unique_ptr<SortOrder> compiled;
    if (active() && !text.trimmed().isEmpty())
        compiled = std::make_unique<SortOrder>(text, m_fields);
    if (active())
        checkBrowseMode();
    m_sortText = text;
    m_sort = std::move(compiled);
    if (!active())
        return;
    // Sorting keeps the cursor on its row, unlike filtering. The row number is taken first because
    // positions change: if row 7 moves from position 2 to 5, m_current becomes 5. With no rows the
    // search finds nothing and setCurrent gives -1.
    const int row = currentRow();
    rebuildVisible();
    const auto found = std::find(m_visible.begin(), m_visible.end(), row);
    setCurrent(found == m_visible.end() ? 0 : int(found - m_visible.begin()));
    notifyReset();
}

Field *Dataset::findField(const QString &name) const
{
    // Letter case is ignored, and of two columns with the same name the first is found.
    for (const auto &f : m_fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field *Dataset::fieldByName(const QString &name) const
{
    Field *f = findField(name);
    if (!f)
        throw SqlError(QStringLiteral("Campo «%1» non trovato.").arg(name));
    return f;
}

// The value in the archive's form: a yes/no as its number, a date as text. snapshotCurrent fills
// m_original with it. Only the row is checked here, so the field must be a valid index.
QVariant Dataset::storedValue(int row, int field) const
{
    if (row < 0)
        return {};
    const int c = field;
    switch (m_store.kind(row, c)) {
    case CellKind::Null: return {};
    case CellKind::Integer: return m_store.integer(row, c);
    case CellKind::Real: return m_store.real(row, c);
    case CellKind::Text: return m_store.text(row, c);
    case CellKind::DateTime: {
        const QString asStored = m_store.dateAsStored(row, c);
        // A date with no stored text of its own is written out in the storage form.
        return asStored.isNull() ? DateValue::toStorage(m_store.dateTime(row, c)) : asStored;
    }
    case CellKind::Blob: return m_store.blob(row, c);
    }
    return {};
}

QVariant Dataset::valueAt(int row, int field) const
{
    if (row < 0 || field < 0 || field >= fieldCount())
        return {};
    // Gives true or false instead of the stored -1 or 0.
    if (m_fields[size_t(field)]->type() == FieldType::Boolean && m_store.kind(row, field) == CellKind::Integer)
        return m_store.integer(row, field) != 0;
    return m_store.value(row, field);
}

QString Dataset::textAt(int row, int field) const
{
    if (row < 0 || field < 0 || field >= fieldCount())
        return QString();
    switch (m_store.kind(row, field)) {
    case CellKind::Null:
    case CellKind::Blob: return QString();
    case CellKind::DateTime: return DateValue::toDisplay(m_store.dateTime(row, field));
    case CellKind::Integer:
        if (m_fields[size_t(field)]->type() == FieldType::Boolean)
            return m_store.integer(row, field) != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return QString::number(m_store.integer(row, field));
    // Fifteen significant digits hide the rounding of binary fractions: 0.1 + 0.2 shows as 0.3.
    case CellKind::Real: return QString::number(m_store.real(row, field), 'g', 15);
    case CellKind::Text: return m_store.text(row, field);
    }
    return QString();
}

QVariant Dataset::originalValue(int field) const
{
    // Outside a change the current value is the original one. The cast makes a negative index
    // huge, so it ends here too.
    if ((m_state != State::Edit && m_state != State::Insert) || size_t(field) >= m_original.size())
        return currentValue(field);
    const QVariant raw = m_original[size_t(field)];
    const FieldType type = m_fields[size_t(field)]->type();
    if (raw.isNull())
        return {};
    // The snapshot holds archive forms; from here they become the kinds valueAt gives for a
    // yes/no, and a date and time for a date. A date text that cannot be read is returned as it
    // is.
    if (type == FieldType::Boolean)
        return raw.toLongLong() != 0;
    if (type == FieldType::DateTime)
        if (const auto date = DateValue::fromStorage(QByteArrayView(raw.toString().toLatin1())))
            return DateValue::toDateTime(*date);
    return raw;
}

// Taken when a change begins, in two forms: m_original for originalValue, and m_originalCells, the
// cells themselves, for cancel to put back exactly.
void Dataset::snapshotCurrent()
{
    const int row = currentRow();
    m_original.clear();
    m_originalCells.clear();
    for (int f = 0; f < fieldCount(); ++f) {
        m_original.push_back(storedValue(row, f));
        m_originalCells.push_back(row < 0 ? RowStore::Cell() : m_store.cell(row, f));
    }
    m_changed.assign(size_t(fieldCount()), false);
    m_modified = false;
}

void Dataset::setCurrentValue(int field, const QVariant &value)
{
    Field *f = this->field(field);
    if (m_state != State::Edit && m_state != State::Insert)
        throw SqlError(QStringLiteral("Il record non è in modifica: impossibile scrivere il campo %1.").arg(f->name()));
    // Raises on a value that does not fit, before the field is marked. Once it succeeds the field
    // counts as changed, even if the value is the same as before.
    storeValue(m_store, currentRow(), *f, value);
    m_changed[size_t(field)] = true;
    m_modified = true;
    if (!controlsDisabled())
        Q_EMIT fieldChanged(field);
}

void Dataset::edit()
{
    requireActive();
    // A second call must not take the snapshot again, or the values already changed would pass for
    // the original ones.
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // With no row to change, editing starts a new one.
    if (m_visible.empty())
        return append();
    snapshotCurrent();
    m_state = State::Edit;
    notifyState();
}

void Dataset::append()
{
    requireActive();
    checkBrowseMode();
    const int row = m_store.appendRow();
    // m_hidden must grow with the store, since it is indexed by row number.
    m_hidden.push_back(false);
    for (const auto &f : m_fields)
        if (f->type() == FieldType::Boolean)
            m_store.setInteger(row, f->index(), 0);
    // The new row goes last whatever the filter and the sort say; it takes its place when the list
    // is next rebuilt.
    m_visible.push_back(row);
    setCurrent(int(m_visible.size()) - 1);
    m_bof = m_eof = false;
    // Taken after the yes/no fields are set, so these defaults count as original and the row as
    // unmodified: if nothing is written in it, checkBrowseMode drops it.
    snapshotCurrent();
    m_state = State::Insert;
    notifyReset();
    notifyState();
}

void Dataset::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // Asks the controls for what they still hold; it must come before m_modified is read, as the
    // answer may set it.
    updateRecord();
    // A new row is written even if no field was set, an edited one only if something changed. If
    // the writing raises, the state stays Edit or Insert, so the user can correct the record or
    // cancel.
    if (m_state == State::Insert)
        postInsert();
    else if (m_modified)
        postUpdate();
    m_state = State::Browse;
    m_modified = false;
    notifyState();
    notifyCurrent();
}

void Dataset::cancel()
{
    if (m_state == State::Edit) {
        const int row = currentRow();
        for (int f = 0; f < fieldCount(); ++f)
            if (m_changed[size_t(f)])
                m_store.setCell(row, f, m_originalCells[size_t(f)]);
        m_state = State::Browse;
        m_modified = false;
        notifyState();
        notifyCurrent();
    } else if (m_state == State::Insert) {
        m_state = State::Browse;
        m_modified = false;
        // The row is hidden rather than taken out of the store, so the numbers of the other rows
        // hold.
        hideRow(currentRow());
        notifyReset();
        notifyState();
    }
}

void Dataset::hideRow(int row)
{
    // The row must be the current one and still be in m_visible: its position is reused, and erase
    // needs an element that find has found.
    const int position = m_current;
    m_hidden[size_t(row)] = true;
    m_visible.erase(std::find(m_visible.begin(), m_visible.end(), row));
    // The row after the one removed becomes current; the one before when it was the last.
    setCurrent(position);
    m_bof = m_eof = m_visible.empty();
}

void Dataset::deleteRecord()
{
    requireActive();
    // A record still being inserted is not in the table yet, so dropping its row is enough.
    if (m_state == State::Insert)
        return cancel();
    // Undone first, so that deleteInTable works on the row with its original values.
    if (m_state == State::Edit)
        cancel();
    if (m_visible.empty())
        throw SqlError(QStringLiteral("Non c'è alcun record da eliminare."));
    // Comes before the row is hidden: if the deletion raises, the row stays in view.
    deleteInTable();
    hideRow(currentRow());
    notifyReset();
}

void Dataset::updateRecord()
{
    // With the controls disabled nobody is asked, and what they hold is not written into the
    // record.
    if (!controlsDisabled())
        Q_EMIT updateRecordRequested();
}

// Settles a pending change: posted if something was written, otherwise cancelled, which also
// removes an untouched new row. post may raise, and the caller then stops with the change still
// open.
void Dataset::checkBrowseMode()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    updateRecord();
    if (m_modified)
        post();
    else
        cancel();
}

void Dataset::disableControls()
{
    // Calls nest: after two of these, two calls of enableControls are needed before signals go out
    // again.
    ++m_disabled;
}

void Dataset::enableControls()
{
    // One rowsReset stands for all the signals held back meanwhile; a call too many does nothing,
    // as the count does not go below zero.
    if (m_disabled > 0 && --m_disabled == 0)
        notifyReset();
}

void Dataset::notifyState()
{
    if (!controlsDisabled())
        Q_EMIT stateChanged();
}

void Dataset::notifyCurrent()
{
    if (!controlsDisabled())
        Q_EMIT currentChanged();
}

void Dataset::notifyReset()
{
    if (!controlsDisabled())
        Q_EMIT rowsReset();
}
