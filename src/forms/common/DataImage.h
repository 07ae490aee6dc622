#pragma once

#include "FieldDataLink.h"

#include <QByteArray>
#include <QLabel>

class DataSource;
class Field;

// A picture bound to a picture field (the bytes of an image file), shown whole
// within the control. A picture given by the user (loaded from a file, say) is
// a change: the dataset goes into edit state and the bytes are written into the
// field before the next post.
class DataImage : public QLabel
{
    Q_OBJECT

public:
    explicit DataImage(QWidget *parent = nullptr);

    void setDataSource(DataSource *source) { m_link.setDataSource(source); }
    DataSource *dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString &name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field *field() const { return m_link.field(); }
    bool modified() const { return m_link.modified(); }

    // The picture's bytes as shown; empty when there is none.
    QByteArray pictureData() const { return m_data; }
    // The user's picture (an empty one removes it); false when the dataset
    // cannot be changed or the bytes are not a picture.
    bool setUserPicture(const QByteArray &data);
    bool hasPicture() const { return !m_picture.isNull(); }

Q_SIGNALS:
    void userChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showField(Field *field);
    void showPicture(const QByteArray &data);
    void paintPicture();

    FieldDataLink m_link;
    QByteArray m_data;
    QPixmap m_picture;
};
