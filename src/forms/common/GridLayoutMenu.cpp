/*
 * Adds three layout commands to a grid's pop-up menu and loads stored layouts by key. join()
 * creates the menu and enters it in a list shared by the whole program; find() searches that list,
 * and both load methods reach their grids through it. loadLayouts() also remembers its keys and
 * store, and loadLayoutsOfNewGrids() works from these, so it does nothing until loadLayouts() has
 * run.
 */
#include "GridLayoutMenu.h"

#include "DataGrid.h"
#include "Dataset.h"
#include "GridLayout.h"
#include "StandardError.h"
#include "Tform_DB.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QPointer>

namespace {

// A menu is deleted with its grid, its parent; its entry here then turns null instead of dangling.
// join() sweeps such entries out, and find() skips those still there.
QList<QPointer<GridLayoutMenu>> &joined()
{
    static QList<QPointer<GridLayoutMenu>> menus;
    return menus;
}

// The keys and the store of the last loadLayouts(); empty before it ran.
struct LoadedKeys
{
    QStringList keys;
    // Gone with its data module: a window made after it loads nothing.
    QPointer<Dataset> griglie;
};

LoadedKeys &loadedKeys()
{
    static LoadedKeys loaded;
    return loaded;
}

} // namespace

GridLayoutMenu::GridLayoutMenu(DataGrid *grid, const QString &key, const GridLayoutCaptions &captions,
                               Dataset *griglie)
    : QObject(grid), m_grid(grid), m_key(key), m_griglie(griglie)
{
    setObjectName(key);
    QMenu *menu = grid->popupMenu();
    saveAction = menu->addAction(captions.save);
    removeColumnAction = menu->addAction(captions.removeColumn);
    resetAction = menu->addAction(captions.reset);
    connectGuarded(saveAction, &QAction::triggered, this, &GridLayoutMenu::save);
    connectGuarded(removeColumnAction, &QAction::triggered, this, &GridLayoutMenu::removeColumn);
    connectGuarded(resetAction, &QAction::triggered, this, &GridLayoutMenu::reset);
    grid->setSortsOnTitleClick(true);
}

GridLayoutMenu *GridLayoutMenu::join(DataGrid *grid, const QString &key, const GridLayoutCaptions &captions,
                                     Dataset *griglie)
{
    auto *menu = new GridLayoutMenu(grid, key, captions, griglie);
    joined().removeAll(nullptr);
    joined().append(menu);
    return menu;
}

void GridLayoutMenu::save()
{
    guarded([&] { SalvaLayoutGriglia(m_key, *m_grid, m_griglie, false, NomeComputerLocale); });
}

void GridLayoutMenu::removeColumn()
{
    m_grid->removeColumn(m_grid->focusedColumn());
}

void GridLayoutMenu::reset()
{
    // The grid is the target of the load and the source of the save, so the load comes first. Both
    // share one guarded block: if the load throws, nothing is saved.
    guarded([&] {
        CaricaLayoutGriglia(m_key, *m_grid, m_griglie, true, NomeComputerLocale);
        SalvaLayoutGriglia(m_key, *m_grid, m_griglie, false, NomeComputerLocale);
    });
}

// Entries are searched in the order they joined, so of two live menus with the same key the
// earlier one is found.
GridLayoutMenu *GridLayoutMenu::find(const QString &key)
{
    for (const QPointer<GridLayoutMenu> &menu : std::as_const(joined()))
        if (menu && menu->key() == key)
            return menu;
    return nullptr;
}

void GridLayoutMenu::loadLayouts(const QStringList &keys, Dataset *griglie)
{
    // All the keys are kept, including those no grid has joined yet: they are the ones a later
    // loadLayoutsOfNewGrids() looks for.
    loadedKeys() = {keys, griglie};
    QList<GridLayoutTarget> grids;
    for (const QString &key : keys)
        if (GridLayoutMenu *menu = find(key)) {
            grids.append({key, menu->grid()});
            menu->m_loaded = true;
        }
    CaricaLayoutGriglie(grids, griglie, NomeComputerLocale);
}

void GridLayoutMenu::loadLayoutsOfNewGrids()
{
    const LoadedKeys &loaded = loadedKeys();
    // Leaves the flags untouched when the store is gone or closed, so a later call can still pick
    // up the same grids.
    if (!loaded.griglie || !loaded.griglie->active())
        return;
    QList<GridLayoutTarget> grids;
    // With keys A, B, C and only B joined at loadLayouts(), a grid that joins later as C is the
    // only one collected here; B is already flagged.
    for (const QString &key : loaded.keys)
        if (GridLayoutMenu *menu = find(key); menu && !menu->m_loaded) {
            grids.append({key, menu->grid()});
            menu->m_loaded = true;
        }
    CaricaLayoutGriglie(grids, loaded.griglie, NomeComputerLocale);
}

QStringList GridLayoutMenu::startUpKeys()
{
    return {QStringLiteral("frmGrigliaCalendario"), QStringLiteral("frmGrigliaFedeli"),
            QStringLiteral("frmGrigliaComuni_Griglia"), QStringLiteral("frmGrigliaClero"),
            QStringLiteral("frmTrovaConiuge"), QStringLiteral("frmGrigliaAvvisi"), QStringLiteral("frmModificaFedeli")};
}
