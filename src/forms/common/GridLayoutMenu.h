#pragma once

#include "GridLayoutCaptions.h"

#include <QObject>
#include <QStringList>

class DataGrid;
class Dataset;
class QAction;

// A grid that keeps this computer's arrangement of its columns in `griglie`
// under its key. Joining gives the grid's pop-up menu the three layout commands
// (after any items of the window's own) and makes a title click sort the grid's
// query; the start-up then loads the grid's layout by its key.
class GridLayoutMenu : public QObject
{
    Q_OBJECT

public:
    // 'griglie' is the data module's TableGriglie. The menu lives as long as the grid.
    static GridLayoutMenu *join(DataGrid *grid, const QString &key, const GridLayoutCaptions &captions,
                                Dataset *griglie);

    QString key() const { return m_key; }
    DataGrid *grid() const { return m_grid; }

    // The user's arrangement stored.
    void save();
    // The column of the current cell taken off the grid; nothing is stored.
    void removeColumn();
    // The default arrangement back, and stored as the user's.
    void reset();

    QAction *saveAction;
    QAction *removeColumnAction;
    QAction *resetAction;

    // The grid joined under a key; nullptr when none is.
    static GridLayoutMenu *find(const QString &key);
    // Loads this computer's layout of each grid joined under one of these keys,
    // in this order, from 'griglie' (TableGriglie); keys no grid has joined yet
    // are passed over. Errors of the store are let through.
    static void loadLayouts(const QStringList &keys, Dataset *griglie);
    // The grids whose layouts the start-up loads, in its order.
    static QStringList startUpKeys();
    // Loads the layout of each grid joined since loadLayouts() under one of its
    // keys: a window made when first opened takes the arrangement the start-up
    // would have given it. Nothing before loadLayouts() has run.
    static void loadLayoutsOfNewGrids();

private:
    GridLayoutMenu(DataGrid *grid, const QString &key, const GridLayoutCaptions &captions, Dataset *griglie);

    DataGrid *m_grid;
    QString m_key;
    Dataset *m_griglie;
    // Its layout was loaded by loadLayouts() or loadLayoutsOfNewGrids().
    bool m_loaded = false;
};
