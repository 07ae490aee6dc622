#pragma once

#include <QComboBox>

// The drop-down list of the sixteen standard colours, with their Italian names,
// in the order of the HTML basic colours; white is the default and the first
// choice. The colour is a stored colour value (0x00BBGGRR). It is not bound to a
// field: the window sets it from the record and reads it when it saves.
class ColourBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ColourBox(QWidget *parent = nullptr);

    // The chosen colour; a value set that is none of the sixteen is kept as it
    // was set, with no entry shown.
    qint64 selected() const;
    void setSelected(qint64 value);

    // The sixteen entries as the box lists them.
    struct Entry
    {
        const char *name;
        qint64 value;
    };
    static const QList<Entry> &entries();

Q_SIGNALS:
    // A colour chosen by the user.
    void userChanged();

private:
    void choose(int index);

    qint64 m_value;
};
