/*
 * Stores the columns of a grid in a dataset row for each computer and grid key, and rebuilds them
 * from it. The row holds two arrangements, the user's and the default, each as three parallel
 * texts: fields, widths and titles. Saving writes the user's one and, when asked or when there is
 * none yet, the default too. Loading rebuilds the columns from one of them, or stores the present
 * columns as both when the row is missing or no longer fits the grid. The query's filter is what
 * selects the row, so these functions replace any filter the caller had set.
 */
#include "GridLayout.h"

#include "Dataset.h"
#include "GridColumns.h"
#include "SqlError.h"
#include "TextHelpers.h"

namespace {

// Ends every item of a stored list. The lists have no escape for it, so field names and titles
// must not contain it.
constexpr QChar separator = u'|';

QString layoutFilter(const QString &computerName, const QString &key)
{
    // Apostrophes are doubled so that a name such as L'AQUILA does not close the quoted text
    // early.
    return QStringLiteral("NomeComputer = '") + RaddoppiaApici(computerName) + QStringLiteral("' and NomeGriglia = '")
        + RaddoppiaApici(key) + u'\'';
}

void setText(Dataset *query, const char *field, const QString &value)
{
    query->fieldByName(QLatin1String(field))->setAsString(value);
}

QString text(const Dataset *query, const QString &field)
{
    return query->fieldByName(field)->asString();
}

// The three lists of a grid's present columns.
struct ColumnLists
{
    QString widths;
    QString fields;
    QString titles;
    int count = 0;
};

ColumnLists listsOf(const GridColumns &grid)
{
    // Filled in step: item k of each list describes the same column.
    QStringList widths, fields, titles;
    for (int k = 0; k < grid.columnCount(); ++k) {
        widths.append(QString::number(grid.columnPixels(k)));
        fields.append(grid.columnField(k));
        titles.append(grid.columnTitle(k));
    }
    return {encodeLayoutList(widths), encodeLayoutList(fields), encodeLayoutList(titles), grid.columnCount()};
}

// Rebuilds the columns from three stored lists. A width that is not a whole
// number stops the rebuilding there, before that column, and raises.
void rebuild(GridColumns &grid, const QString &fields, const QString &widths, const QString &titles)
{
    grid.clearColumns();
    // The fields decide how many columns there are, and items count from 1: "Cognome|Nome|" with
    // "80|120|" gives Cognome 80 pixels and Nome 120.
    const int count = ContaCampi(fields, separator);
    for (int k = 1; k <= count; ++k) {
        const QString widthText = EstraiCampo(widths, k, separator);
        bool ok = false;
        // An empty width is no number either, so a width list shorter than the fields also raises
        // if EstraiCampo gives an empty text there.
        const int width = widthText.toInt(&ok);
        if (!ok)
            throw SqlError(QStringLiteral("«%1» non è una larghezza di colonna valida.").arg(widthText));
        grid.addColumn(EstraiCampo(fields, k, separator), EstraiCampo(titles, k, separator), width);
    }
}

// The grid's present columns become both arrangements.
void storeAsBoth(const QString &key, const GridColumns &grid, Dataset *query, const QString &computerName)
{
    query->setFilter(QString());
    SalvaLayoutGriglia(key, grid, query, true, computerName);
}

} // namespace

void SalvaLayoutGriglia(const QString &key, const GridColumns &grid, Dataset *query, bool predefinito,
                        const QString &computerName)
{
    query->setFilter(layoutFilter(computerName, key));
    if (query->isEmpty()) {
        // First save for this computer and key: a new row is appended, and the values that
        // identify it are filled in further down.
        query->setFilter(QString());
        query->append();
    }
    query->edit();
    const ColumnLists lists = listsOf(grid);
    if (lists.widths.isEmpty()) {
        // Nothing to store; the row appended above is not left pending.
        query->cancel();
        query->setFilter(QString());
        return;
    }
    setText(query, "NomeGriglia", key);
    setText(query, "CampiUtente", lists.fields);
    setText(query, "WidthUtente", lists.widths);
    setText(query, "NomeComputer", computerName);
    setText(query, "CaptionUtente", lists.titles);
    // The default arrangement is written by the first save and then only on request, so later
    // changes by the user leave it alone.
    if (predefinito || query->fieldByName(QStringLiteral("CampiPredefiniti"))->isNull()) {
        setText(query, "CampiPredefiniti", lists.fields);
        setText(query, "WidthPredefiniti", lists.widths);
        // Loading compares this count with the grid's to notice a changed design.
        query->fieldByName(QStringLiteral("TotaleCampiPredefiniti"))->setAsInteger(lists.count);
        setText(query, "CaptionPredefiniti", lists.titles);
    }
    query->edit();
    query->post();
    query->edit();
    query->updateRecord();
    query->setFilter(QString());
}

void CaricaLayoutGriglia(const QString &key, GridColumns &grid, Dataset *query, bool predefinito,
                         const QString &computerName)
{
    query->setFilter(layoutFilter(computerName, key));
    if (query->isEmpty())
        return storeAsBoth(key, grid, query, computerName);
    // A design that has gained or lost columns since the row was stored wins.
    if (query->fieldByName(QStringLiteral("TotaleCampiPredefiniti"))->asInteger() != grid.columnCount()
        || query->fieldByName(QStringLiteral("WidthUtente"))->isNull()
        || query->fieldByName(QStringLiteral("CampiUtente"))->isNull())
        return storeAsBoth(key, grid, query, computerName);
    try {
        // Completes the column names, so "Campi" becomes CampiPredefiniti or CampiUtente.
        const QString kind = predefinito ? QStringLiteral("Predefiniti") : QStringLiteral("Utente");
        rebuild(grid, text(query, QStringLiteral("Campi") + kind), text(query, QStringLiteral("Width") + kind),
                text(query, QStringLiteral("Caption") + kind));
    } catch (const std::exception &) {
        storeAsBoth(key, grid, query, computerName);
    }
}

void CaricaLayoutGriglie(const QList<GridLayoutTarget> &grids, Dataset *query, const QString &computerName)
{
    // Entries without a grid are skipped; the others get the user's arrangement.
    for (const GridLayoutTarget &target : grids)
        if (target.grid)
            CaricaLayoutGriglia(target.key, *target.grid, query, false, computerName);
}

QString encodeLayoutList(const QStringList &items)
{
    // The separator follows each item, the last included: 80 and 120 give "80|120|". An empty list
    // gives an empty text, which SalvaLayoutGriglia takes as nothing to store.
    QString text;
    for (const QString &item : items)
        text += item + separator;
    return text;
}

QStringList decodeLayoutList(const QString &text)
{
    QStringList items;
    const int count = ContaCampi(text, separator);
    for (int k = 1; k <= count; ++k)
        items.append(EstraiCampo(text, k, separator));
    return items;
}

QString sortAfterTitleClick(const QString &presentSort, const QString &field)
{
    // Only the last three characters of the present sort are looked at: after "Cognome ASC" the
    // order becomes DESC, after a DESC or an empty sort it becomes ASC.
    if (!presentSort.isEmpty() && presentSort.right(3) == QLatin1String("ASC"))
        return field + QStringLiteral(" DESC");
    return field + QStringLiteral(" ASC");
}
