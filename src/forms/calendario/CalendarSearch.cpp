/*
 * Builds the filter of a dataset from three text boxes, two date boxes and a month calendar. The
 * date part has two exclusive sources, chosen by m_dayMode: a click on the calendar turns the mode
 * on and searches at once, and reset() turns it off. All searches pass through search(), which
 * asks filterText() for the complete condition and puts it in place of the previous one. The text
 * boxes and their key handling come from SearchBoxes, while the date boxes, the calendar and the
 * buttons are added to its grid here.
 */
#include "CalendarSearch.h"

#include "Clock.h"
#include "DataSource.h"
#include "Dataset.h"
#include "FocusColours.h"
#include "Platform.h"
#include "SqlError.h"
#include "StandardError.h"
#include "TextHelpers.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The boxes' dd/mm/yyyy, every digit to be typed.
const QString dateMask = QStringLiteral("99/99/9999;_");

// A day as it goes between '#' in a filter: month/day/year.
QString sqlDay(const QDate &day)
{
    return DataPerSql(day.toString(QStringLiteral("dd/MM/yyyy")));
}

// The box's date for the filter, or empty when the box is not wholly filled in.
QString boxDay(const QLineEdit *box)
{
    const QString text = box->text().trimmed();
    // text() drops the mask's blanks, so only a complete date has 10 characters: an empty box
    // gives "//" and "05/03/196" has 9. Both set no limit and raise no error.
    if (text.size() != 10)
        return QString();
    try {
        // A complete entry can still be no real day, such as 31/02/2020. The error is thrown again
        // with the box's label, because the user has two date boxes to choose between.
        return DataPerSql(text);
    } catch (const SqlError &) {
        throw SqlError(QStringLiteral("La data %1 di «%2» non esiste: correggerla, oppure svuotare la casella con Esc.")
                           .arg(text, box->accessibleName()));
    }
}

} // namespace

CalendarSearch::CalendarSearch(DataSource *source, QWidget *parent)
    : SearchBoxes(QStringLiteral("Ricerca per"),
                  {{QStringLiteral("Clero"), QStringLiteral("Edit1"), QStringLiteral("Clero"), 0, 0},
                   {QStringLiteral("Tipologia"), QStringLiteral("Edit2"), QStringLiteral("TipologiaCalendario"), 0, 1},
                   {QStringLiteral("Note"), QStringLiteral("Edit3"), QStringLiteral("Note"), 0, 2}},
                  source, RowHabits::ColoursOnly, parent),
      m_source(source)
{
    setObjectName(QStringLiteral("GroupBox1"));
    searchOnDemand();
    // The boxes are looked up by the object names passed to SearchBoxes above; the two spellings
    // have to match.
    Edit1 = box(QStringLiteral("Edit1"));
    Edit2 = box(QStringLiteral("Edit2"));
    Edit3 = box(QStringLiteral("Edit3"));
    MaskEdit1 = addDateBox(QStringLiteral("Dalla Data"), QStringLiteral("MaskEdit1"), 0);
    MaskEdit2 = addDateBox(QStringLiteral("alla Data"), QStringLiteral("MaskEdit2"), 1);
    addCalendarAndButtons();
    // Each pair starts where the one before ended. The chain has to be set in this order to give
    // one continuous path from the last text box to "Azzera".
    for (auto [from, to] : {std::pair<QWidget *, QWidget *>{Edit3, MaskEdit1},
                            {MaskEdit1, MaskEdit2},
                            {MaskEdit2, MonthCalendar1},
                            {MonthCalendar1, BitBtn2},
                            {BitBtn2, BitBtn3}})
        QWidget::setTabOrder(from, to);
}

QLineEdit *CalendarSearch::addDateBox(const QString &label, const QString &objectName, int column)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setAccessibleName(label);
    edit->setInputMask(dateMask);
    auto *caption = new QLabel(label, this);
    caption->setBuddy(edit);
    // Works only while SearchBoxes lays itself out with a QGridLayout. Each date box takes two
    // columns of row 1: column 0 uses cells 0 and 1, column 1 uses cells 2 and 3.
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->addWidget(caption, 1, 2 * column);
    grid->addWidget(edit, 1, 2 * column + 1);
    FocusColours::attach(edit);
    // Enter and the arrows as in the text boxes, Escape of its own.
    edit->installEventFilter(this);
    return edit;
}

void CalendarSearch::addCalendarAndButtons()
{
    auto *grid = static_cast<QGridLayout *>(layout());
    auto *caption = new QLabel(QStringLiteral("Giorno"), this);
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setObjectName(QStringLiteral("MonthCalendar1"));
    MonthCalendar1->setAccessibleName(QStringLiteral("Giorno"));
    MonthCalendar1->setMinimumDate(firstDay());
    // Selecting a day from code does not emit clicked(), so today is highlighted without starting
    // a search or the day mode.
    MonthCalendar1->setSelectedDate(Platform::clock().today());
    MonthCalendar1->setGridVisible(true);
    MonthCalendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    caption->setBuddy(MonthCalendar1);
    grid->addWidget(caption, 0, 6, Qt::AlignTop);
    grid->addWidget(MonthCalendar1, 0, 7, 3, 1);

    BitBtn2 = new QPushButton(QStringLiteral("cerca"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("Azzera"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *button : {BitBtn2, BitBtn3}) {
        // Enter in a box searches; it presses no button of the window.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 0, 8, 3, 1);
    // The calendar spans three rows; the third, otherwise empty, takes up the spare height so that
    // the two rows of boxes stay close together.
    grid->setRowStretch(2, 1);

    connectGuarded(BitBtn2, &QPushButton::clicked, this, &CalendarSearch::search);
    connectGuarded(BitBtn3, &QPushButton::clicked, this, &CalendarSearch::reset);
    connectGuarded(MonthCalendar1, &QCalendarWidget::clicked, this, &CalendarSearch::MonthCalendar1Click);
}

QString CalendarSearch::filterText() const
{
    QStringList parts;
    const QString texts = SearchBoxes::filterText({{QStringLiteral("Clero"), Edit1->text()},
                                                   {QStringLiteral("TipologiaCalendario"), Edit2->text()},
                                                   {QStringLiteral("Note"), Edit3->text()}});
    // Only one source of dates is read. In day mode the date boxes are not looked at, so an
    // impossible date in them raises no error.
    const QString dates = m_dayMode ? dayCondition() : dateBoxConditions();
    // Empty parts are dropped before joining, so no stray " and " appears; with no criteria at all
    // the result is an empty string.
    for (const QString &part : {texts, dates})
        if (!part.isEmpty())
            parts.append(part);
    return parts.join(QStringLiteral(" and "));
}

QString CalendarSearch::dayCondition() const
{
    // From the start of the day up to, but not including, the next one: for 31 March, on or after
    // 31 March and before 1 April. Rows that carry a time of day are found too.
    const QDate day = MonthCalendar1->selectedDate();
    return QStringLiteral("Data >= #") + sqlDay(day) + QStringLiteral("# and Data <#") + sqlDay(day.addDays(1)) + u'#';
}

// Either limit may be missing: with only the first box filled the range is open towards the
// future, with only the second towards the past.
QString CalendarSearch::dateBoxConditions() const
{
    QStringList parts;
    const QString from = boxDay(MaskEdit1);
    if (!from.isEmpty())
        parts.append(QStringLiteral("Data >= #") + from + u'#');
    // The upper bound takes in the whole day.
    const QString to = boxDay(MaskEdit2);
    if (!to.isEmpty())
        parts.append(QStringLiteral("Data <= #") + to + QStringLiteral(" 23.59.59#"));
    return parts.join(QStringLiteral(" and "));
}

void CalendarSearch::search()
{
    // Built before the dataset is touched: if a date box makes filterText() throw, the filter in
    // force stays as it is.
    const QString filter = filterText();
    Dataset *query = m_source->dataset();
    query->setFiltered(true);
    // The old condition is removed in any case, so a search with nothing filled in shows all the
    // rows again.
    query->setFilter(QString());
    if (!filter.isEmpty())
        query->setFilter(filter);
}

void CalendarSearch::reset()
{
    clear();
    MaskEdit1->clear();
    MaskEdit2->clear();
    MonthCalendar1->setSelectedDate(Platform::clock().today());
    // Without this the next search would still go by the calendar's day, by now set back to today,
    // and ignore the date boxes.
    m_dayMode = false;
    m_source->dataset()->setFilter(QString());
}

void CalendarSearch::MonthCalendar1Click()
{
    // Set before searching, because filterText() reads it. It stays on for later searches too,
    // until reset().
    m_dayMode = true;
    search();
}

bool CalendarSearch::eventFilter(QObject *watched, QEvent *event)
{
    const bool dateBox = watched == MaskEdit1 || watched == MaskEdit2;
    // The event type is tested before the cast, which is valid for key events only.
    if (dateBox && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        static_cast<QLineEdit *>(watched)->clear();
        Edit1->setFocus(Qt::OtherFocusReason);
        // The key is used up here, so neither the box nor the base class handles it again. The
        // filter in force does not change until the next search.
        return true;
    }
    return SearchBoxes::eventFilter(watched, event);
}
