// Qt's own print and file dialogs speak Italian, including the words Qt's
// Italian translation leaves out.

#include "ItalianTranslations.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every caption a user reads in a dialog: labels, buttons, group titles, list entries.
QStringList captions(const QWidget &dialog)
{
    QStringList texts;
    for (const QObject *child : dialog.findChildren<QObject *>()) {
        if (auto *label = qobject_cast<const QLabel *>(child))
            texts << label->text();
        if (auto *button = qobject_cast<const QAbstractButton *>(child))
            texts << button->text();
        if (auto *group = qobject_cast<const QGroupBox *>(child))
            texts << group->title();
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
    void initTestCase() { loadItalianTranslations(*qApp); }
    void thePrintDialogIsItalian();
    void theFileDialogNamesFoldersInItalian();
};

void TestTranslations::thePrintDialogIsItalian()
{
    QPrinter printer;
    QPrintDialog dialog(&printer);
    dialog.show();
    QCoreApplication::processEvents();
    const QStringList texts = captions(dialog);
    QVERIFY2(texts.contains(QStringLiteral("Stampa tutto")), qPrintable(texts.join(u'|')));
    for (const char *english : {"Pages", "Double Sided Printing", "Long side binding", "Short side binding", "Off", "Cancel", "Print"})
        QVERIFY2(!texts.contains(QLatin1String(english)), english);
    QVERIFY(texts.contains(QStringLiteral("Pagine")));
}

void TestTranslations::theFileDialogNamesFoldersInItalian()
{
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Battesimi")));
    QFileSystemModel model;
    const QModelIndex root = model.setRootPath(folder.path());
    QTRY_COMPARE(model.rowCount(root), 1);
    QCOMPARE(model.index(0, 2, root).data().toString(), QStringLiteral("Cartella"));

    QFileDialog dialog(nullptr, QString(), folder.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    QCoreApplication::processEvents();
    const QStringList texts = captions(dialog);
    QVERIFY(texts.contains(QStringLiteral("Annulla")));
    QVERIFY(!texts.contains(QStringLiteral("Cancel")));
}

QTEST_MAIN(TestTranslations)
#include "tst_platform_translations.moc"
