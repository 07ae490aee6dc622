#pragma once

#include "SearchBoxes.h"

#include <QDate>

class DataSource;
class QCalendarWidget;
class QLineEdit;
class QPushButton;

// The search group of the calendar list, "Ricerca per": the clergy, type and
// note boxes, the "Dalla Data" and "alla Data" boxes (dd/mm/yyyy) and the
// month calendar "Giorno". It searches on demand: "cerca", or Enter in any of
// the five boxes. A click on a day of the calendar puts the group in day mode,
// where that day is searched instead of the two dates, until "reset".
class CalendarSearch : public SearchBoxes
{
    Q_OBJECT

public:
    explicit CalendarSearch(DataSource *source, QWidget *parent = nullptr);

    // The filter of the group as it stands: for each text box that says
    // something, "<column> like '<text>*'"; then, in day mode, the entries of
    // the calendar's day, otherwise those from "Dalla Data" and up to the end
    // of "alla Data" (a box not wholly filled in is left out); joined with
    // " and ". Dates are written month/day/year. A box filled in with a day
    // that does not exist raises SqlError saying so.
    QString filterText() const;
    // "cerca": filtering switched on, the filter cleared, then set to the
    // group's filter when there is one.
    void search() override;
    // "reset": every box emptied, the calendar on today, day mode left, the
    // query's filter cleared.
    void reset();
    bool dayMode() const { return m_dayMode; }

    // The first day the calendar offers.
    static QDate firstDay() { return QDate(2016, 9, 1); }

    QLineEdit *Edit1;                // "Clero"
    QLineEdit *Edit2;                // "Tipologia"
    QLineEdit *Edit3;                // "Note"
    QLineEdit *MaskEdit1;            // "Dalla Data"
    QLineEdit *MaskEdit2;            // "alla Data"
    QCalendarWidget *MonthCalendar1; // "Giorno"
    QPushButton *BitBtn2;            // "cerca"
    QPushButton *BitBtn3;            // "reset"

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *addDateBox(const QString &label, const QString &objectName, int column);
    void addCalendarAndButtons();
    void MonthCalendar1Click();
    QString dayCondition() const;
    QString dateBoxConditions() const;

    DataSource *m_source;
    bool m_dayMode = false;
};
