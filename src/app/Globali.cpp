/*
 * Holds the process-wide start-up values and two helpers on archive paths. stringaConnessionePer()
 * works from its argument alone, while cartellaArchivio() reads PercorsoDatabase at each call and
 * so follows a change of archive.
 */
#include "Globali.h"

#include <QDir>
#include <QFileInfo>

QString PercorsoDatabase;
QString StringaConnessione;
QString RagioneSocialeParrocchia;
QString FileGuida;
bool AvvioEseguito = false;

QString stringaConnessionePer(const QString &percorso)
{
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + percorso +
           QStringLiteral(";Mode=Share Deny None;Extended Properties='';Jet OLEDB:Registry Path='';Jet OLEDB:Database Password='';"
                          "Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;"
                          "Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password='';Jet OLEDB:Create System Database=False;"
                          "Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on Compact=False;"
                          "Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False");
}

QString cartellaArchivio()
{
    QDir folder = QFileInfo(PercorsoDatabase).absoluteDir();
    // The condition does the moving, hence the empty body: cdUp() changes 'folder' in place, and
    // the loop ends when it reports failure.
    while (!folder.exists() && folder.cdUp()) {
    }
    return folder.absolutePath();
}
