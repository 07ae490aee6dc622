/*
 * Lists fixed colours as swatches in a combo box, each item carrying its colour value as data. The
 * chosen value is held apart from the item index, so it survives even when the list has no entry
 * for it.
 */
#include "ColourBox.h"

#include "WindowsColour.h"

#include <QPainter>
#include <QPixmap>

namespace {

QIcon swatch(qint64 value)
{
    QPixmap pixmap(24, 14);
    pixmap.fill(WindowsColour::toQColor(value));
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // An outline is drawn one pixel past the rectangle's width and height, so 24 x 14 is cut to 23
    // x 13 to keep it inside.
    painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return QIcon(pixmap);
}

} // namespace

const QList<ColourBox::Entry> &ColourBox::entries()
{
    // Teal and aqua share their Italian name.
    static const QList<Entry> all = {
        {"Nero", 0x000000},         {"Marrone", 0x000080}, {"Verde", 0x008000},  {"Oliva", 0x008080},
        {"Blu marino", 0x800000},   {"Viola", 0x800080},   {"Verde acqua", 0x808000}, {"Grigio", 0x808080},
        {"Argento", 0xC0C0C0},      {"Rosso", 0x0000FF},   {"Verde lime", 0x00FF00}, {"Giallo", 0x00FFFF},
        {"Blu", 0xFF0000},          {"Fucsia", 0xFF00FF},  {"Verde acqua", 0xFFFF00}, {"Bianco", 0xFFFFFF},
    };
    return all;
}

ColourBox::ColourBox(QWidget *parent) : QComboBox(parent), m_value(WindowsColour::white)
{
    for (const Entry &entry : entries())
        addItem(swatch(entry.value), QString::fromUtf8(entry.name), entry.value);
    setMaxVisibleItems(16);
    setIconSize(QSize(24, 14));
    setSelected(WindowsColour::white);
    // The activated signal comes only from the user, so setSelected() never causes userChanged().
    connect(this, &QComboBox::activated, this, &ColourBox::choose);
}

void ColourBox::choose(int index)
{
    m_value = itemData(index).toLongLong();
    Q_EMIT userChanged();
}

qint64 ColourBox::selected() const
{
    return m_value;
}

void ColourBox::setSelected(qint64 value)
{
    m_value = value;
    // For an unlisted value findData() gives -1, which clears the entry.
    setCurrentIndex(findData(value));
}
