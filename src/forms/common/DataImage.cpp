/*
 * Holds a picture both as the original bytes and as a decoded pixmap, and draws it to fit the
 * label. Bytes come from the bound field through the link's loader, or from setUserPicture(), and
 * both ways meet in showPicture(). They go back to the field through the link's writer.
 */
#include "DataImage.h"

#include "Field.h"
#include "StandardError.h"

DataImage::DataImage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setMinimumSize(32, 32);
    // The picture follows the control's size, never the other way round.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_link.setLoader([this](Field *field) { showField(field); });
    // No picture is no value, not a picture of no bytes.
    m_link.setWriter([this](Field &field) { m_data.isEmpty() ? field.clear() : field.setAsBytes(m_data); });
}

void DataImage::showField(Field *field)
{
    showPicture(field && !field->isNull() ? field->asBytes() : QByteArray());
}

void DataImage::showPicture(const QByteArray &data)
{
    m_data = data;
    // Empty data is not decoded at all, so this reset is what removes the former picture.
    m_picture = QPixmap();
    if (!data.isEmpty())
        m_picture.loadFromData(data);
    paintPicture();
}

void DataImage::paintPicture()
{
    if (m_picture.isNull()) {
        clear();
        return;
    }
    const QSize room = contentsRect().size();
    // A picture is shrunk but never enlarged: in a room of 100x100 one of 200x50 becomes 100x25,
    // while one of 40x40 keeps its size.
    const bool fits = m_picture.width() <= room.width() && m_picture.height() <= room.height();
    setPixmap(fits ? m_picture : m_picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool DataImage::setUserPicture(const QByteArray &data)
{
    // The bytes are tried on a spare pixmap before the dataset is touched, so data that is no
    // picture leaves record and display as they were.
    QPixmap check;
    if (!data.isEmpty() && !check.loadFromData(data))
        return false;
    bool editing = false;
    guarded([&] { editing = m_link.edit(); });
    if (!editing)
        return false;
    showPicture(data);
    m_link.setModified(true);
    Q_EMIT userChanged();
    return true;
}

void DataImage::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    paintPicture();
}
