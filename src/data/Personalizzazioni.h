#pragma once

#include <QString>
#include <QVariant>

class Dataset;

// Copies the values a parish has preset for the new records of a table (rows of
// `Personalizzazioni` whose NomeTabella is 'tableName') into the current row of
// 'target', which is put into edit state. 'customisations' is the data module's
// TablePersonalizzazioni.
//
// A value that does not convert to its kind, or a column the target does not
// have, raises SqlError: the rows after it are not applied and 'customisations'
// stays filtered until the next call.
void ApplicaPersonalizzazioni(const QString &tableName, Dataset *target, Dataset *customisations);

// The value a row of `Personalizzazioni` writes, by its Tipo: "t" the text as it
// stands, "n" a whole number, "f" a decimal number in the Italian format
// ("3,75"); an invalid QVariant for any other Tipo (the row is skipped). Raises
// SqlError when the text does not convert.
QVariant customisationValue(const QString &tipo, const QString &valore);
