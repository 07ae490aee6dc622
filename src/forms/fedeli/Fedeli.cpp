/*
 * Builds the SQL that reads, counts and deletes persons and their marriages, and runs it on the
 * data module's connection. caricaPerModifica and caricaMatrimoni put new texts into shared
 * queries through reload, so those queries hold the person loaded last. elimina groups its deletes
 * in one transaction, and apriFedeli shows the list on the shared TableCercaFedeli query.
 */
#include "Fedeli.h"

#include "Dataset.h"
#include "DateValue.h"
#include "FamiglieDati.h"
#include "Messages.h"
#include "Platform.h"
#include "SqlCommand.h"
#include "TextHelpers.h"
#include "Tform_DB.h"
#include "TfrmGrigliaFedeli.h"
#include "TfrmIndirizziEmail.h"
#include "TfrmModificaFedeli.h"
#include "Transaction.h"

namespace Fedeli {

namespace {

QString number(qint64 id)
{
    return QString::number(id);
}

QString literal(const QString &text)
{
    // An apostrophe in a name such as D'Angelo would otherwise end the SQL literal early, so the
    // text goes through RaddoppiaApici first.
    return u'\'' + RaddoppiaApici(text) + u'\'';
}

void reload(Dataset *query, const QString &sql)
{
    // The old filter is dropped before the new text is opened, so that it cannot hide rows of the
    // person now loaded.
    query->setFilter(QString());
    query->close();
    query->setSql(sql);
    query->open();
}

} // namespace

QString personaSql(qint64 id)
{
    return QStringLiteral("select * from Fedeli where Id = ") + number(id);
}

QString matrimoniVisualizzatiSql(qint64 id)
{
    // Both joins are inner, so a marriage with a spouse key that matches no person is absent here,
    // though matrimoniSql still returns it.
    return QStringLiteral("select Fedeli.NominativoVisualizzato as Coniuge1, Fedeli_1.NominativoVisualizzato as Coniuge2, "
                          "FedeliMatrimoni.Matr_Data, FedeliMatrimoni.Matr_Parrocchia, FedeliMatrimoni.Id as Id_Matrimonio "
                          "FROM (FedeliMatrimoni INNER JOIN Fedeli AS Fedeli_1 ON FedeliMatrimoni.Coniuge1_id = Fedeli_1.Id) "
                          "INNER JOIN Fedeli ON FedeliMatrimoni.Coniuge2_id = Fedeli.Id where FedeliMatrimoni.Coniuge1_id = ")
           + number(id) + QStringLiteral(" or FedeliMatrimoni.Coniuge2_id=") + number(id)
           + QStringLiteral(" order by FedeliMatrimoni.Matr_Data, Fedeli_1.NominativoVisualizzato");
}

QString matrimoniSql(qint64 id)
{
    return QStringLiteral("select * FROM FedeliMatrimoni where FedeliMatrimoni.Coniuge1_id = ") + number(id)
           + QStringLiteral(" or FedeliMatrimoni.Coniuge2_id=") + number(id) + QStringLiteral(" order by FedeliMatrimoni.Matr_Data");
}

QString eliminaMatrimoni(qint64 id)
{
    return QStringLiteral("delete * from FedeliMatrimoni where Coniuge1_id =") + number(id) + QStringLiteral(" or Coniuge2_id =")
           + number(id);
}

QString eliminaFedele(qint64 id)
{
    return QStringLiteral("delete * from Fedeli where id =") + number(id);
}

QString nominativoVisualizzato(const QString &cognome, const QString &nome, const QString &codFiscale,
                               const QString &dataNascita)
{
    // ROSSI and MARIO with no code and the date 01/02/1950 give "ROSSI MARIO - 01/02/1950". With a
    // code the date is left out, and a date of another length adds nothing.
    QString shown = cognome + u' ' + nome;
    if (!codFiscale.isEmpty())
        shown += QStringLiteral(" - ") + codFiscale;
    else if (dataNascita.size() == 10)
        shown += QStringLiteral(" - ") + dataNascita;
    return shown;
}

QString duplicatiSql(const QString &cognome, const QString &nome, qint64 luogoNascita, const QDate &dataNascita, qint64 id)
{
    // The date literal is written month first: 5 March 1980 becomes #3/5/1980#. Swapping the two
    // would look for 3 May.
    const QString date = QStringLiteral("#%1/%2/%3#").arg(dataNascita.month()).arg(dataNascita.day()).arg(dataNascita.year());
    // The last condition leaves out the row of the person being edited, who would otherwise count
    // as their own duplicate.
    return QStringLiteral("select count(*) as Quanti from Fedeli where Cognome = ") + literal(cognome)
           + QStringLiteral(" and Nome = ") + literal(nome) + QStringLiteral(" and LuogoNascita_id = ") + number(luogoNascita)
           + QStringLiteral(" and DataNascita = ") + date + QStringLiteral(" and Id <> ") + number(id);
}

void avvisaDuplicati(Tform_DB &db, const QString &chi, const QString &cognome, const QString &nome, const QString &comuneNascita,
                     qint64 luogoNascita, const QString &dataNascita, qint64 id)
{
    if (cognome.isEmpty() || nome.isEmpty() || dataNascita.isEmpty() || comuneNascita.isEmpty())
        return;
    // The date as typed, which the record takes when it is stored.
    const std::optional<qint64> born = DateValue::fromItalian(dataNascita);
    if (!born)
        return;
    Dataset count(&db.Connessione);
    // The search goes by the birthplace's key; comuneNascita serves only to tell whether a place
    // was given at all.
    count.setSql(duplicatiSql(cognome, nome, luogoNascita, DateValue::toDateTime(*born).date(), id));
    count.open();
    const qint64 others = count.isEmpty() ? 0 : count.fieldByName(QStringLiteral("Quanti"))->asInteger();
    if (others > 0)
        Platform::messages().warning(QStringLiteral("Attenzione il ") + chi + QStringLiteral(" che si sta cercando di Salvare ")
                                         + QStringLiteral(" è già presente in altri ") + QString::number(others)
                                         + QStringLiteral(" Records. Prego andare nella Griglia dei Fedeli e Cancellarlo !"),
                                     QStringLiteral("Attenzione si sta cercando di salvare un Fedele già presente in archivio"));
}

// The e-mail window's constructor takes no data module, so its entry has its own maker instead of
// going through moduleWindowEntry.
WindowEntries windowEntries(Tform_DB *const &db)
{
    return {
        moduleWindowEntry("frmModificaFedeli", frmModificaFedeli, db),
        moduleWindowEntry("frmGrigliaFedeli", frmGrigliaFedeli, db),
        windowEntry("frmIndirizziEmail", frmIndirizziEmail, [] { return new TfrmIndirizziEmail; }),
    };
}

void eseguiComando(Tform_DB &db, const QString &sql)
{
    SqlCommand command(db.Connessione);
    command.setCommandText(sql);
    command.execute();
}

void caricaPerModifica(Tform_DB &db, qint64 id)
{
    reload(db.TableFedeli, personaSql(id));
    caricaMatrimoni(db, id);
}

void caricaMatrimoni(Tform_DB &db, qint64 id)
{
    reload(db.TableFedeliMatrimoniVisualizzazione, matrimoniVisualizzatiSql(id));
    reload(db.TableFedeliMatrimoni, matrimoniSql(id));
}

void elimina(Tform_DB &db, qint64 id)
{
    // Asked before the transaction starts; the membership statement is run only on an archive that
    // has families.
    const bool famiglie = FamiglieDati::archivioConFamiglie(db.Connessione);
    Transaction together(db.Connessione);
    // The marriages and the membership go before the person they refer to. An exception from any
    // of the statements skips the commit.
    eseguiComando(db, eliminaMatrimoni(id));
    if (famiglie)
        eseguiComando(db, FamiglieDati::eliminaAppartenenza(id));
    eseguiComando(db, eliminaFedele(id));
    together.commit();
}

} // namespace Fedeli

void apriFedeli()
{
    Dataset *list = form_DB->TableCercaFedeli;
    list->setFilter(QString());
    Platform::messages().execModal(openedWindow(frmGrigliaFedeli));
    // The list is shown modally, so this filter is set only after it has been closed and does not
    // narrow what the user sees there.
    list->setFilter(QStringLiteral("Annullato = 0"));
}
