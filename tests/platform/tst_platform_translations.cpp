// Qt's own print and file dialogs speak Italian, including the words Qt's
// Italian translation leaves out; calendars, dates and numbers are Italian
// though the tests run under Debian's default C.UTF-8.

#include "ItalianTranslations.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Every caption a user reads in a dialog: labels, buttons, group titles, list entries.
QStringList captions(const QWidget &dialog)
{
    QStringList texts;
    // The search goes down through all levels, so captions inside tabs, groups and button boxes
    // are found too, whether visible at the moment or not.
    for (const QObject *child : dialog.findChildren<QObject *>()) {
        if (auto *label = qobject_cast<const QLabel *>(child))
            texts << label->text();
        if (auto *button = qobject_cast<const QAbstractButton *>(child))
            texts << button->text();
        if (auto *group = qobject_cast<const QGroupBox *>(child))
            texts << group->title();
        // Every entry is taken, not just the current one, so an untranslated choice further down
        // the list is found as well.
        if (auto *combo = qobject_cast<const QComboBox *>(child))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
    }
    return texts;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void theLocaleIsItalianUnderCUtf8();
    void theCalendarNamesMonthsAndDaysInItalian();
    void standardButtonsAreItalian();
    void thePrintDialogIsItalian();
    void theFileDialogNamesFoldersInItalian();
};

// Runs once before the other tests, which all depend on the useItalian() call made here. If a
// check fails here, Qt Test does not run them.
void TestTranslations::initTestCase()
{
    // The machine speaks no Italian: what follows comes from the program.
    QVERIFY2(QLocale::system().language() != QLocale::Italian, "run under LC_ALL=C.UTF-8, as ctest does");
    useItalian(*qApp);
    // A second call, as the entry points make after main's, loads nothing twice.
    const QString once = QCoreApplication::translate("QPlatformTheme", "Cancel");
    useItalian(*qApp);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), once);
}

void TestTranslations::theLocaleIsItalianUnderCUtf8()
{
    // A locale made without arguments is the program's default one, which useItalian() has to have
    // set.
    const QLocale locale;
    QCOMPARE(locale.language(), QLocale::Italian);
    QCOMPARE(locale.territory(), QLocale::Italy);
    QCOMPARE(locale.monthName(3), QStringLiteral("marzo"));
    QCOMPARE(locale.dayName(1), QStringLiteral("lunedì"));
    QCOMPARE(locale.firstDayOfWeek(), Qt::Monday);
    // In Italian the dot groups the thousands and the comma marks the decimals, so 1234.5 with two
    // decimals is "1.234,50"; the next check reads a comma back in.
    QCOMPARE(locale.toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    QCOMPARE(locale.toDouble(QStringLiteral("3,25")), 3.25);
    QCOMPARE(locale.toString(QDate(2024, 3, 5), QStringLiteral("d MMMM yyyy")), QStringLiteral("5 marzo 2024"));
    // Only day and month are compared, so the year may have two digits or four.
    QCOMPARE(locale.toString(QDate(2024, 3, 5), QLocale::ShortFormat).left(6), QStringLiteral("05/03/"));
    // A widget made now takes it too.
    QWidget widget;
    QCOMPARE(widget.locale().language(), QLocale::Italian);
}

void TestTranslations::theCalendarNamesMonthsAndDaysInItalian()
{
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2024, 3, 5));
    calendar.show();
    QCoreApplication::processEvents();
    QCOMPARE(calendar.firstDayOfWeek(), Qt::Monday);
    // This is the name Qt itself gives the button inside its calendar, not one of the program's;
    // the check below stops the test if it is not found.
    auto *month = calendar.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text().toLower(), QStringLiteral("marzo"));
    auto *view = calendar.findChild<QAbstractItemView *>();
    QVERIFY(view);
    // The first row holds the names of the days, Monday first.
    QStringList days;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        days << view->model()->index(0, column).data().toString().toLower();
    // The names are searched for within the joined row, not compared with all of it, because a
    // column of week numbers may stand before the days.
    QVERIFY2(days.join(u' ').contains(QStringLiteral("lun mar mer gio ven sab dom")), qPrintable(days.join(u' ')));
}

void TestTranslations::standardButtonsAreItalian()
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Messaggio"), QStringLiteral("Salvare?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The "&" that marks the shortcut key is taken out, as its presence and place are not what is
    // tested.
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sì"));
    QCOMPARE(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("No"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Annulla"));
}

void TestTranslations::thePrintDialogIsItalian()
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    // Shown and given its events before the captions are read, so texts set on opening are
    // included.
    dialog.show();
    QCoreApplication::processEvents();
    const QStringList texts = captions(dialog);
    QVERIFY2(texts.contains(QStringLiteral("Stampa tutto")), qPrintable(texts.join(u'|')));
    // The word doubles as the failure message, which then names the caption left in English.
    for (const char *english : {"Pages", "Double Sided Printing", "Long side binding", "Short side binding", "Off", "Cancel", "Print"})
        QVERIFY2(!texts.contains(QLatin1String(english)), english);
    // Absence alone would also pass if the dialog had no such caption at all; finding "Pagine"
    // shows that "Pages" was really translated.
    QVERIFY(texts.contains(QStringLiteral("Pagine")));
}

void TestTranslations::theFileDialogNamesFoldersInItalian()
{
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Battesimi")));
    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(folder.path());
    // The model reads the folder in the background, so the row count is tried again until the one
    // subfolder appears.
    QTRY_COMPARE(model.rowCount(root), 1);
    // Column 2 holds the kind of entry, which is "Cartella" for a folder.
    QCOMPARE(model.index(0, 2, root).data().toString(), QStringLiteral("Cartella"));

    QFileDialog dialog(nullptr, QString(), folder.path());
    // Must be set before show(): the desktop's own dialog would have no child widgets for
    // captions() to read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QCoreApplication::processEvents();
    const QStringList texts = captions(dialog);
    QVERIFY(texts.contains(QStringLiteral("Annulla")));
    QVERIFY(!texts.contains(QStringLiteral("Cancel")));
}

QTEST_MAIN(TestTranslations)
#include "tst_platform_translations.moc"
