/*
 * Fills the current row of a dataset with a table's preset values. The rows of the customisations
 * dataset are narrowed by a filter, each text is converted by its kind, and the result is set on
 * the field the row names. The row is left in edit state: posting it is up to the caller.
 */
#include "Personalizzazioni.h"

#include "Dataset.h"
#include "SqlError.h"
#include "TextHelpers.h"

#include <QLocale>

namespace {

[[noreturn]] void notA(const QString &what, const QString &valore)
{
    throw SqlError(QStringLiteral("«%1» non è %2 valido.").arg(valore, what));
}

qint64 wholeNumber(const QString &valore)
{
    // Spaces around the number are accepted; an empty text is not a number and raises the error.
    bool ok = false;
    const qint64 value = valore.trimmed().toLongLong(&ok);
    if (!ok)
        notA(QStringLiteral("un numero intero"), valore);
    return value;
}

// The Italian number format: a decimal comma; a thousands point is not a
// separator the conversion accepts.
double decimalNumber(const QString &valore)
{
    QLocale italian(QLocale::Italian, QLocale::Italy);
    // Without this option "1.000" would be read as one thousand; with it the text is refused.
    italian.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = italian.toDouble(valore.trimmed(), &ok);
    if (!ok)
        notA(QStringLiteral("un numero"), valore);
    return value;
}

} // namespace

QVariant customisationValue(const QString &tipo, const QString &valore)
{
    // An empty text is still a valid QVariant, so it is written to the field and not skipped.
    if (tipo == QLatin1String("t"))
        return valore;
    if (tipo == QLatin1String("n"))
        return wholeNumber(valore);
    if (tipo == QLatin1String("f"))
        return decimalNumber(valore);
    return {};
}

void ApplicaPersonalizzazioni(const QString &tableName, Dataset *target, Dataset *customisations)
{
    customisations->setFilter(QStringLiteral("NomeTabella = '") + RaddoppiaApici(tableName) + u'\'');
    // Happens even when the table has no presets.
    target->edit();
    customisations->first();
    while (!customisations->eof()) {
        const QString campo = customisations->fieldByName(QStringLiteral("NomeCampo"))->asString();
        const QVariant value = customisationValue(customisations->fieldByName(QStringLiteral("Tipo"))->asString(),
                                                  customisations->fieldByName(QStringLiteral("Valore"))->asString());
        if (value.isValid())
            target->fieldByName(campo)->setValue(value);
        customisations->next();
    }
    // Removes the filter so that the shared dataset shows every table's rows again.
    customisations->setFilter(QString());
}
