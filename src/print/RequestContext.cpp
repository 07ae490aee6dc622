/*
 * Copies what a print request needs out of the current rows of three tables into plain values.
 * Both readers go through one column lookup, which answers null for anything unreadable, and turn
 * that null into 0 or false.
 */
#include "RequestContext.h"

#include "Dataset.h"
#include "Tform_DB.h"

namespace {

const Field *currentField(const Dataset *query, const char *column)
{
    // The pointer is tested before it is used, and a negative row index means that no record is
    // current.
    if (!query || !query->active() || query->currentRow() < 0)
        return nullptr;
    const Field *field = query->findField(QLatin1String(column));
    return field && !field->isNull() ? field : nullptr;
}

qint64 currentKey(const Dataset *query, const char *column)
{
    const Field *field = currentField(query, column);
    return field ? field->asInteger() : 0;
}

bool currentOption(const Dataset *query, const char *column)
{
    const Field *field = currentField(query, column);
    // An option row with a null value therefore counts as switched off.
    return field && field->asBoolean();
}

} // namespace

RequestContext RequestContext::fromDataModule(const Tform_DB &db)
{
    RequestContext context;
    context.faithfulId = currentKey(db.TableFedeli, "ID");
    context.marriageId = currentKey(db.TableFedeliMatrimoni, "ID");
    context.firstSpouseId = currentKey(db.TableFedeliMatrimoni, "Coniuge1_id");
    context.secondSpouseId = currentKey(db.TableFedeliMatrimoni, "Coniuge2_id");
    context.logoOnFirstPage = currentOption(db.TableOpzioni, "LogoPrimaPagina");
    context.defaultPrinter = currentOption(db.TableOpzioni, "StampanteDefault");
    context.computerName = NomeComputerLocale;
    return context;
}
