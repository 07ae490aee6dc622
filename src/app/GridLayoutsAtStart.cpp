/*
 * Keeps a table of layout loaders by grid key and runs them in a fixed order. Registration has to
 * come first: the run calls what the table holds at that moment.
 */
#include "GridLayoutsAtStart.h"

#include <QHash>
#include <QStringList>

namespace {

QHash<QString, std::function<void()>> &registered()
{
    static QHash<QString, std::function<void()>> loaders;
    return loaders;
}

} // namespace

void registraGrigliaAllAvvio(const QString &gridKey, std::function<void()> loadSavedLayout)
{
    // insert() replaces an earlier loader, so a window made again leaves one entry.
    registered().insert(gridKey, std::move(loadSavedLayout));
}

void caricaLayoutGriglieAllAvvio()
{
    static const QStringList order = {
        QStringLiteral("frmGrigliaCalendario"), QStringLiteral("frmGrigliaFedeli"), QStringLiteral("frmGrigliaComuni_Griglia"),
        QStringLiteral("frmGrigliaClero"),      QStringLiteral("frmTrovaConiuge"),  QStringLiteral("frmGrigliaAvvisi"),
        QStringLiteral("frmModificaFedeli"),
    };
    for (const QString &key : order) {
        // A key registered but absent from 'order' is not run.
        const auto loader = registered().constFind(key);
        if (loader != registered().constEnd())
            (*loader)();
    }
}
