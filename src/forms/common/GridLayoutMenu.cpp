#include "GridLayoutMenu.h"

#include "DataGrid.h"
#include "GridLayout.h"
#include "StandardError.h"
#include "Tform_DB.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QPointer>

namespace {

QList<QPointer<GridLayoutMenu>> &joined()
{
    static QList<QPointer<GridLayoutMenu>> menus;
    return menus;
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
    guarded([&] {
        CaricaLayoutGriglia(m_key, *m_grid, m_griglie, true, NomeComputerLocale);
        SalvaLayoutGriglia(m_key, *m_grid, m_griglie, false, NomeComputerLocale);
    });
}

GridLayoutMenu *GridLayoutMenu::find(const QString &key)
{
    for (const QPointer<GridLayoutMenu> &menu : std::as_const(joined()))
        if (menu && menu->key() == key)
            return menu;
    return nullptr;
}

void GridLayoutMenu::loadLayouts(const QStringList &keys, Dataset *griglie)
{
    QList<GridLayoutTarget> grids;
    for (const QString &key : keys)
        if (GridLayoutMenu *menu = find(key))
            grids.append({key, menu->grid()});
    CaricaLayoutGriglie(grids, griglie, NomeComputerLocale);
}

QStringList GridLayoutMenu::startUpKeys()
{
    return {QStringLiteral("frmGrigliaCalendario"), QStringLiteral("frmGrigliaFedeli"),
            QStringLiteral("frmGrigliaComuni_Griglia"), QStringLiteral("frmGrigliaClero"),
            QStringLiteral("frmTrovaConiuge"), QStringLiteral("frmGrigliaAvvisi"), QStringLiteral("frmModificaFedeli")};
}
