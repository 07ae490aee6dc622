#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Dataset;
class GridColumns;

// Each computer keeps its own arrangement of the larger grids (which columns,
// in which order, how wide, with which titles) in a row of `griglie`, together
// with the grid's designed arrangement. 'query' is always the data module's
// TableGriglie; 'key' is the grid's name in NomeGriglia.

// Stores the grid's present columns as the user's arrangement; also as the
// default one when 'predefinito' is true or the row has none yet. A grid with no
// columns stores nothing. Failures of the store are let through.
void SalvaLayoutGriglia(const QString &key, const GridColumns &grid, Dataset *query, bool predefinito,
                        const QString &computerName);

// Rebuilds the grid's columns from the stored arrangement (the default one when
// 'predefinito' is true). With no row, a row whose default column count differs
// from the grid's present one, or an arrangement that cannot be read, the grid's
// present columns are stored as both arrangements instead.
void CaricaLayoutGriglia(const QString &key, GridColumns &grid, Dataset *query, bool predefinito,
                         const QString &computerName);

// A grid that takes part, as the start-up loads them.
struct GridLayoutTarget
{
    QString key;
    GridColumns *grid = nullptr;
};

// Loads the user's arrangement of each grid, in the order given.
void CaricaLayoutGriglie(const QList<GridLayoutTarget> &grids, Dataset *query, const QString &computerName);

// The list encoding of `griglie`: every item followed by one "|", no escaping.
QString encodeLayoutList(const QStringList &items);
QStringList decodeLayoutList(const QString &text);

// The sort text after a click on a column title: descending when the present
// sort ends in "ASC", ascending otherwise, whichever column was sorted before.
QString sortAfterTitleClick(const QString &presentSort, const QString &field);
