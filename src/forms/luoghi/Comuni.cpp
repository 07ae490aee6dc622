#include "Comuni.h"

#include "Dataset.h"
#include "Messages.h"
#include "Platform.h"
#include "SearchBoxes.h"
#include "StandardError.h"
#include "TextHelpers.h"
#include "Tform_DB.h"
#include "TfrmGrigliaComuni.h"
#include "TfrmModificaComuni.h"
#include "TfrmTrovaCap.h"

namespace Comuni {

WindowEntries windowEntries(Tform_DB *const &db)
{
    return {
        moduleWindowEntry("frmModificaComuni", frmModificaComuni, db),
        moduleWindowEntry("frmGrigliaComuni", frmGrigliaComuni, db),
        moduleWindowEntry("frmTrovaCap", frmTrovaCap, db),
    };
}

QString indirizziDelComune(const QString &comune)
{
    return QStringLiteral("SELECT id_cap, Frazione, NumeroCivico, Indirizzi.Cap, Comune_ID, Indirizzo, Comuni.Comune FROM "
                          "Indirizzi INNER JOIN Comuni ON Indirizzi.Comune_ID = Comuni.ID where Comune = '")
           + RaddoppiaApici(comune) + QStringLiteral("' order by Frazione, Indirizzo");
}

QString capDelComuneSql(const QString &comune)
{
    return QStringLiteral("SELECT Indirizzi.CAP,Indirizzi.Frazione FROM Indirizzi INNER JOIN Comuni ON Indirizzi.Comune_ID = "
                          "Comuni.ID where Comuni.Comune = '")
           + RaddoppiaApici(comune) + u'\'';
}

} // namespace Comuni

namespace {

void emptySearch()
{
    frmGrigliaComuni->GroupBox1->clear();
    form_DB->TableComuni->setFilter(QString());
}

} // namespace

void apriComuni()
{
    guarded(emptySearch);
    Platform::messages().execModal(*frmGrigliaComuni);
    guarded(emptySearch);
}

void nuovoComune()
{
    frmGrigliaComuni->spdInserisciClick();
}

void apriComune(qint64 id)
{
    if (id < 1 || !form_DB->TableComuni->locate(QStringLiteral("Id"), id))
        return;
    Platform::messages().execModal(*frmModificaComuni);
}

bool trovaCap(const QString &sql)
{
    Dataset *streets = form_DB->TableIndirizzi;
    streets->close();
    streets->setFilter(QString());
    streets->setSql(sql);
    streets->open();
    frmTrovaCap->GroupBox1->clear();
    Platform::messages().execModal(*frmTrovaCap);
    return !TrovaCapAnnullato;
}

std::optional<QString> capDelComune(const QString &comune)
{
    Dataset codes(&form_DB->Connessione);
    codes.setSql(Comuni::capDelComuneSql(comune));
    codes.open();
    if (codes.recordCount() == 1)
        return codes.fieldByName(QStringLiteral("CAP"))->asString();
    if (trovaCap(Comuni::indirizziDelComune(comune)))
        return form_DB->TableIndirizzi->fieldByName(QStringLiteral("Cap"))->asString();
    return std::nullopt;
}
