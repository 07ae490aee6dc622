/*
 * Lists the column names of a query by running it as a subquery limited to one row and reading the
 * result's column descriptions, not its values. CampoEscluso decides which names are left out.
 */
#include "CaricaCampi.h"

#include "Engine.h"

#include <QListWidget>

#include <stdexcept>

void CaricaCampi(QListWidget *list, const QString &sql, Engine &connection)
{
    // Cleared first, so an empty or failing text does not leave the previous query's names.
    list->clear();
    if (sql.isEmpty())
        return;
    try {
        const auto columns = connection.query(QStringLiteral("SELECT TOP 1 * FROM (") + sql + u')');
        for (int c = 0; c < columns->columnCount(); ++c) {
            const QString name = columns->column(c).name;
            if (!CampoEscluso(name))
                list->addItem(name);
        }
    } catch (const std::exception &) {
        // A list that cannot be built stays as far as it got.
    }
}

bool CampoEscluso(const QString &name)
{
    // Upper case makes the test ignore case: "Id_Socio" is excluded through "ID_".
    const QString upper = name.toUpper();
    return upper == QLatin1String("ID") || upper.contains(QLatin1String("ID_")) || upper.contains(QLatin1String("_ID"))
        || upper == QLatin1String("ANNULLATO") || upper.contains(QLatin1String("HYPER_ID"));
}
