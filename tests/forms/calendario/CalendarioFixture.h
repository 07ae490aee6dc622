#pragma once

#include "FormsArchive.h"

#include <QDate>
#include <QStringList>

#include <memory>

class Dataset;
class QCalendarWidget;
class QLineEdit;
class QPoint;
class QWidget;

// The calendar windows on a private archive holding the test's own clergy,
// types and entries, with the clergy and calendar-type windows the entry
// editor opens:
//
//   Id  Data              DataAvviso  Tipologia   Clero              Note
//   5   01/01/2025 00:00              Battesimo   D'Amico don Luca   Te Deum
//   4   31/12/2024 23:30              Riunione    Rossi don Mario    Veglia di fine anno
//   3   03/05/2024 10:00  20/04/2024  Matrimonio  Rossi don Mario    Verdi - Neri
//   2   05/03/2024 18:00              Riunione    D'Amico don Luca   Consiglio pastorale
//   1   05/03/2024 09:30  01/03/2024  Battesimo   Rossi don Mario    Battesimo di Luca
//   6   10/02/2024 11:00              Funerale    Bianchi padre Pio  Esequie
//
// in the list's order (newest first). Rossi is member 901, D'Amico 902,
// Bianchi 903.
class CalendarioFixture
{
public:
    CalendarioFixture();
    ~CalendarioFixture();

    bool isValid() const { return m_archive && m_archive->isValid(); }
    FormsArchive &archive() const { return *m_archive; }
    Tform_DB &db() const { return m_archive->db(); }
    Dataset *entries() const;

    // The keys of the entries the list shows, in its order.
    QList<int> visibleIds() const;
    QString value(const QString &sql) const { return m_archive->value(sql); }

private:
    std::unique_ptr<FormsArchive> m_archive;
};

// Digits typed into a date box from its start, as the user types them.
void typeDate(QLineEdit *box, const QString &digits);
// A double click as the mouse makes it: a click, then the second press that
// makes it double (QTest's double click alone carries no first press).
void doubleClick(QWidget *widget, const QPoint &at);
// A click on a day of the month calendar, on the calendar's page of that month.
void clickDay(QCalendarWidget *calendar, const QDate &day);
