/*
 * Opens the clergy windows modally for the other modules and hands back what was added or chosen
 * in them. The list and the editor work on TableClero, while trovaClero and scegliClero run the
 * caller's statement in datasets apart from it.
 */
#include "Clero.h"

#include "Dataset.h"
#include "Messages.h"
#include "Platform.h"
#include "Tform_DB.h"
#include "WindowEntry.h"
#include "TfrmGrigliaClero.h"
#include "TfrmModificaClero.h"
#include "TfrmTrovaClero.h"

namespace Clero {

QString rinominaInCalendario(qint64 memberId)
{
    // The name is taken from the member's own row, so Clero must already hold the new name when
    // the statement runs. For key 12 the text ends in "where Clero.Id=12".
    return QStringLiteral("UPDATE Calendario INNER JOIN Clero ON calendario.Clero_Id = Clero.Id SET calendario.Clero = "
                          "[Clero].[Nominativo] where Clero.Id=")
           + QString::number(memberId);
}

WindowEntries windowEntries(Tform_DB *const &db)
{
    return {
        moduleWindowEntry("frmGrigliaClero", frmGrigliaClero, db),
        moduleWindowEntry("frmModificaClero", frmModificaClero, db),
        moduleWindowEntry("frmTrovaClero", frmTrovaClero, db),
    };
}

} // namespace Clero

void apriClero()
{
    Dataset *clergy = form_DB->TableClero;
    clergy->setFilter(QString());
    Platform::messages().execModal(openedWindow(frmGrigliaClero));
    clergy->setFilter(QString());
}

qint64 nuovoClero()
{
    openedWindow(frmGrigliaClero).spdInserisciClick();
    return openedWindow(frmGrigliaClero).lastAdded();
}

void apriMembroClero(qint64 id)
{
    if (id < 1 || !form_DB->TableClero->locate(QStringLiteral("Id"), id))
        return;
    Platform::messages().execModal(openedWindow(frmModificaClero));
}

bool trovaClero(const QString &sql)
{
    Dataset *found = form_DB->TableCercaClero;
    // Closed before the statement is replaced and opened after it, so the finder shows the rows of
    // this statement and not those of the last search.
    found->close();
    found->setFilter(QString());
    found->setSql(sql);
    found->open();
    Platform::messages().execModal(openedWindow(frmTrovaClero));
    return !TrovaCleroAnnullato;
}

std::optional<MembroClero> scegliClero(const QString &sql)
{
    // A dataset of its own counts the matches without touching TableCercaClero. One match is
    // answered from it; with 0 or 3, trovaClero runs the statement again for the finder.
    Dataset clergy(&form_DB->Connessione);
    clergy.setSql(sql);
    clergy.open();
    const Dataset *chosen = &clergy;
    if (clergy.recordCount() != 1)
        chosen = trovaClero(sql) ? form_DB->TableCercaClero : nullptr;
    if (!chosen)
        return std::nullopt;
    return MembroClero{chosen->fieldByName(QStringLiteral("Nominativo"))->value(), chosen->fieldByName(QStringLiteral("Id"))->value()};
}
