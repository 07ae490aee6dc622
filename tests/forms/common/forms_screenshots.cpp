// Writes pictures of the simple tables' windows, as a user sees them, into the
// folder given (default: the working folder): each list on its archive rows,
// each editor on the list's current row with the focus in its edit, and as it
// opens on a row just added. Not a test: a way to look at the windows without a
// desktop.

#include "DataEdit.h"
#include "FormsArchive.h"
#include "SimpleEditWindow.h"
#include "SimpleListWindow.h"
#include "SimpleTableWindows.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>

namespace {

void shoot(QWidget &window, const QString &path)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
    window.grab().save(path);
    window.hide();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    TestPlatform platform;
    FormsArchive archive;
    if (!archive.isValid())
        return 1;
    createSimpleTableWindows(archive.db());
    for (SimpleTableId id : simpleTableIds()) {
        SimpleListWindow *list = simpleListWindow(id);
        SimpleEditWindow *editor = simpleEditWindow(id);
        list->query()->next();
        shoot(*list, folder.filePath(list->objectName() + QStringLiteral(".png")));
        const QString shown = list->query()->fieldByName(QStringLiteral("Descrizione"))->asString();
        list->Edit1->setText(shown.left(1));
        list->show();
        list->Edit1->setFocus();
        shoot(*list, folder.filePath(list->objectName() + QStringLiteral("-ricerca.png")));
        list->Edit1->clear();
        shoot(*editor, folder.filePath(editor->objectName() + QStringLiteral(".png")));
        // As "Aggiungi" opens it: an empty description and "Annulla" offered.
        editor->setCancelVisible(true);
        editor->DBEdit2->clear();
        shoot(*editor, folder.filePath(editor->objectName() + QStringLiteral("-nuovo.png")));
        editor->setCancelVisible(false);
    }
    destroySimpleTableWindows();
    return 0;
}
