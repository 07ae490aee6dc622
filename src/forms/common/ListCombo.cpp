#include "ListCombo.h"

#include "DataSource.h"
#include "Dataset.h"
#include "Field.h"
#include "FullHeightDelegate.h"
#include "ListComboModel.h"

#include <QListView>
#include <QProxyStyle>
#include <QWheelEvent>

namespace {

// A list longer than this opens as a scrolling list of a few lines in every
// style: a style that opens it as a menu (Fusion) measures every item first,
// which takes seconds over 100,000 persons, and shows a menu no one scrolls.
constexpr int longList = 500;

class LongListStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

ListCombo::ListCombo(QWidget *parent) : QComboBox(parent), m_model(new ListComboModel(this))
{
    setModel(m_model);
    // Items of one height: the open list lays out only the rows it shows.
    if (auto *list = qobject_cast<QListView *>(view()))
        list->setUniformItemSizes(true);
    // Its width is the one the form gives it: measuring thousands of items for a
    // size nobody asks for would slow every editor that holds one.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(10);
    // The list's items hold their accented capitals whatever the style.
    FullHeightDelegate::install(view());
}

void ListCombo::setListSource(DataSource *source)
{
    if (m_listSource)
        disconnect(m_listSource, nullptr, this, nullptr);
    m_listSource = source;
    if (m_listSource) {
        connect(m_listSource, &DataSource::datasetChanged, this, &ListCombo::rebuildList);
        connect(m_listSource, &DataSource::rowsReset, this, &ListCombo::rebuildList);
        connect(m_listSource, &DataSource::fieldChanged, this, &ListCombo::listFieldChanged);
        connect(m_listSource, &DataSource::stateChanged, this, &ListCombo::listStateChanged);
    }
    rebuildList();
}

void ListCombo::setKeyField(const QString &name)
{
    m_keyField = name;
    rebuildList();
}

void ListCombo::setListField(const QString &name)
{
    m_listField = name;
    rebuildList();
}

void ListCombo::setItems(const QStringList &items)
{
    m_items = items;
    rebuildList();
}

Dataset *ListCombo::listDataset() const
{
    Dataset *d = m_listSource ? m_listSource->dataset() : nullptr;
    return d && d->active() ? d : nullptr;
}

// The items are read from the dataset as shown: making them again costs no
// item per row, however long the list.
void ListCombo::rebuildList()
{
    Dataset *list = listDataset();
    const Field *key = list ? list->findField(m_keyField) : nullptr;
    const Field *shown = list ? list->findField(m_listField) : nullptr;
    if (key && shown)
        m_model->rebuild(m_items, list, key->index(), shown->index());
    else
        m_model->rebuild(m_items, nullptr, -1, -1);
    followLength();
    listRebuilt();
}

void ListCombo::followLength()
{
    const bool isLong = m_model->rowCount() > longList;
    if (isLong == bool(m_longListStyle))
        return;
    if (isLong) {
        m_longListStyle = new LongListStyle;
        m_longListStyle->setParent(this);
        setStyle(m_longListStyle);
    } else {
        setStyle(nullptr);
        delete m_longListStyle;
    }
}

int ListCombo::itemOfKey(const QString &keyText) const
{
    return m_model->itemOfKey(keyText);
}

void ListCombo::listFieldChanged(int index)
{
    Dataset *list = listDataset();
    const Field *key = list ? list->findField(m_keyField) : nullptr;
    const Field *shown = list ? list->findField(m_listField) : nullptr;
    if ((key && key->index() == index) || (shown && shown->index() == index))
        rebuildList();
}

void ListCombo::listStateChanged()
{
    // A row of the list stored (its new key, its new text) shows in the list.
    Dataset *list = listDataset();
    if (!list || list->state() == Dataset::State::Browse)
        rebuildList();
}

void ListCombo::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}
