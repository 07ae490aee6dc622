#pragma once

#include "EditorRow.h"

#include <QGroupBox>
#include <QList>
#include <QString>

class DataSource;
class Dataset;
class QLineEdit;

// The search boxes under a list's grid: labelled boxes in a group, each looking
// for the rows of the list's query whose column begins with what is typed. Every
// change of a box rebuilds the query's filter from all of them.
class SearchBoxes : public QGroupBox
{
    Q_OBJECT

public:
    // One box: its label (also its accessible name), its object name ("Edit1"),
    // the column it searches and its place in the group's grid. An exact box
    // looks for the rows whose column is what is typed, not begins with it.
    struct Box
    {
        QString label;
        QString objectName;
        QString field;
        int gridRow = 0;
        int gridColumn = 0;
        bool exact = false;
    };

    // A column and the text searched in it, at its beginning or, when exact,
    // as the whole value.
    struct Term
    {
        QString field;
        QString text;
        bool exact = false;
    };

    // 'boxes' in the order their conditions join the filter; the focus moves
    // through them column by column of the grid. The boxes follow 'habits'.
    SearchBoxes(const QString &title, const QList<Box> &boxes, DataSource *source, RowHabits habits, QWidget *parent = nullptr);

    QLineEdit *box(const QString &objectName) const;
    // Every box emptied; the filter follows.
    void clear();
    // The light green of the larger lists' search groups, a Windows colour value.
    static constexpr qint64 lightGreen = 8454016;

    // The group painted in a Windows colour value (lightGreen for the larger lists).
    void setBackground(qint64 colour);
    // The filter rebuilt from the boxes; a group with more than text boxes
    // builds it from all of its controls.
    virtual void search();
    // The boxes no longer search as they are typed into: the window's "cerca"
    // (or Enter in a box) runs search(); Down and Up move to the next and the
    // previous control.
    void searchOnDemand();

    // The filter of the terms, in their order: for each whose text is neither
    // empty nor "*", "<field> like '<text, apostrophes doubled>*'" (an exact
    // term "<field> = '<text, apostrophes doubled>'"), joined with " and ";
    // empty when none counts.
    static QString filterText(const QList<Term> &terms);
    // Filtering switched on, the filter cleared, then the terms' filter set when
    // there is one.
    static void applyFilter(Dataset *query, const QList<Term> &terms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTabOrder(const QList<Box> &boxes);

    struct Searched
    {
        QString field;
        QLineEdit *edit;
        bool exact;
    };

    DataSource *m_source;
    QList<Searched> m_boxes; // in filter order
};
