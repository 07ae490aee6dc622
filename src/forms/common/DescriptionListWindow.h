#pragma once

#include "ListWindow.h"

class QLabel;
class QLineEdit;

// A list of one table of descriptions: the single column `Descrizione` and a
// search box, "Ricerca Per Descrizione", that shows the rows whose description
// begins with its text. The simple tables and the categories of the faithful
// are such lists.
class DescriptionListWindow : public ListWindow
{
    Q_OBJECT

public:
    struct Search
    {
        bool colours = true;    // the box turns aqua while it has the focus
        bool navigation = true; // Enter/Down/Up move between the controls
    };

    DescriptionListWindow(const Frame &frame, DataSource *source, EditorOf editor, const QString &deleteQuestion,
                          Search search, QWidget *parent = nullptr);

    void Edit1Change();

    QLabel *Label1;
    QLineEdit *Edit1;
};
