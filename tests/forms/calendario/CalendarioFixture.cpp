/*
 * Sets up a known parish calendar for the form tests and supplies helpers that drive its widgets.
 * Construction opens a FormsArchive, replaces the rows of four tables, reruns the standing queries
 * and only then creates the windows; destruction takes the same window list down again. Tests read
 * the result through the calendar dataset, while the free functions send keyboard and mouse events
 * to widgets.
 */
#include "CalendarioFixture.h"

#include "Calendario.h"
#include "Clero.h"
#include "Dataset.h"
#include "SimpleTableWindows.h"
#include "Tform_DB.h"
#include "TfrmGrigliaCalendario.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace {

// Run in order: the deletes clear each table so the fixed Ids can be inserted again. Entries 1 and
// 3 fall on 2024-03-05 and 2024-05-03, so swapping day and month turns one date into the other; 4
// and 5 lie half an hour apart across the year's end. The doubled quote in D''Amico is SQL for a
// single apostrophe.
const char *const fixtureStatements[] = {
    "delete from Calendario",
    "delete from Clero",
    "delete from TipologiaCalendario",
    "delete from Personalizzazioni",
    "insert into Clero (Id, Nominativo, Qualifica, Vescovo) values (901, 'Rossi don Mario', 'Parroco', 0), "
    "(902, 'D''Amico don Luca', 'Vicario parrocchiale', 0), (903, 'Bianchi padre Pio', 'Cappellano', 0)",
    "insert into TipologiaCalendario (Id, Descrizione) values (1, 'Battesimo'), (2, 'Funerale'), (3, 'Matrimonio'), "
    "(4, 'Riunione')",
    "insert into Calendario (Id, Data, DataAvviso, TipologiaCalendario, Clero, Clero_Id, Note, Conclusa, Storico) values "
    "(1, '2024-03-05 09:30:00', '2024-03-01 00:00:00', 'Battesimo', 'Rossi don Mario', 901, 'Battesimo di Luca', 0, 0), "
    "(2, '2024-03-05 18:00:00', null, 'Riunione', 'D''Amico don Luca', 902, 'Consiglio pastorale', 0, 0), "
    "(3, '2024-05-03 10:00:00', '2024-04-20 00:00:00', 'Matrimonio', 'Rossi don Mario', 901, 'Verdi - Neri', 0, 0), "
    "(4, '2024-12-31 23:30:00', null, 'Riunione', 'Rossi don Mario', 901, 'Veglia di fine anno', 0, 0), "
    "(5, '2025-01-01 00:00:00', null, 'Battesimo', 'D''Amico don Luca', 902, 'Te Deum', 0, 0), "
    "(6, '2024-02-10 11:00:00', null, 'Funerale', 'Bianchi padre Pio', 903, 'Esequie', 0, 0)",
};

WindowEntries fixtureWindows(Tform_DB *const &db)
{
    WindowEntries windows = simpleTableWindowEntries(db);
    // The loop variable is a copy, since initializer list elements are const; moving entries out
    // of it is therefore allowed.
    for (WindowEntries more : {Clero::windowEntries(db), Calendario::windowEntries(db)})
        for (WindowEntry &entry : more)
            windows.push_back(std::move(entry));
    return windows;
}

} // namespace

CalendarioFixture::CalendarioFixture() : m_archive(std::make_unique<FormsArchive>())
{
    // With an invalid archive no SQL runs and no window is created, and the destructor makes the
    // matching check.
    if (!m_archive->isValid())
        return;
    for (const char *sql : fixtureStatements)
        m_archive->execute(QString::fromUtf8(sql));
    for (Dataset *query : db().standingQueries())
        query->requery();
    createWindows(fixtureWindows(form_DB));
}

CalendarioFixture::~CalendarioFixture()
{
    if (isValid())
        destroyWindows(fixtureWindows(form_DB));
}

Dataset *CalendarioFixture::entries() const
{
    return db().TableCalendario;
}

// Ids come back in the dataset's row order, mapped through rowAt, so a test can check sorting as
// well as filtering.
QList<int> CalendarioFixture::visibleIds() const
{
    QList<int> ids;
    const int id = entries()->fieldByName(QStringLiteral("Id"))->index();
    for (int position = 0; position < entries()->recordCount(); ++position)
        ids.append(entries()->valueAt(entries()->rowAt(position), id).toInt());
    return ids;
}

void typeDate(QLineEdit *box, const QString &digits)
{
    box->setFocus(Qt::OtherFocusReason);
    // Typing starts at the first position, wherever focus left the cursor.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, digits);
}

void doubleClick(QWidget *widget, const QPoint &at)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

void clickDay(QCalendarWidget *calendar, const QDate &day)
{
    calendar->setCurrentPage(day.year(), day.month());
    auto *view = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    if (!view) {
        QTest::qFail("the month calendar has no day view", __FILE__, __LINE__);
        return;
    }
    // The page shows the end of the month before at its top and the start of
    // the month after at its bottom: an early day is the first cell with its
    // number, a late one the last.
    const QString number = QString::number(day.day());
    QModelIndex found;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QModelIndex cell = view->model()->index(row, column);
            // For 29 March 2024 the 29 of February matches first and is then overwritten; for 3
            // March the first match stays and 3 April is ignored.
            if (cell.data().toString() == number && (!found.isValid() || day.day() > 15))
                found = cell;
        }
    if (!found.isValid()) {
        QTest::qFail(qPrintable(QStringLiteral("no cell for ") + number), __FILE__, __LINE__);
        return;
    }
    // Item views take mouse input on their viewport, and visualRect uses its coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(found).center());
}
