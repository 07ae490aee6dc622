#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

class Engine;

// Catechesis: the groups of each pastoral year (CatechesiGruppi) on a path of
// preparation (CatechesiPercorsi), their catechists (CatechesiCatechisti), the
// children enrolled (CatechesiIscritti), the meetings (CatechesiIncontri) and
// each child's presence at them (CatechesiPresenze). The statements the windows
// and the documents run, and the writes that must keep several rows in step.
// Nothing here shows anything; refusals are SqlError with an Italian message.
namespace CatechesiDati {

// What a path prepares for, as CatechesiPercorsi.Sacramento holds it.
inline constexpr char16_t sacramentoComunione[] = u"Comunione";
inline constexpr char16_t sacramentoCresima[] = u"Cresima";

// A presence as CatechesiPresenze.Presenza holds it.
enum class Presenza : char16_t { Presente = u'P', Assente = u'A', Giustificato = u'G' };

// "ROSSI Luca": how the messages name a child.
QString nominativo(const QString &cognome, const QString &nome);

// "2026/2027" gives "2027/2028"; empty for a text that is no pastoral year (two
// years of four digits, the second the first plus one).
QString annoSuccessivo(const QString &anno);

// --- Writes, each in one transaction -------------------------------------

// Enrols the child in the group (the year and path copied from the group);
// the new row's key. Refused, naming the child and the group already holding
// them, when the child is already enrolled in the group or in another group of
// the same year and path.
qint64 iscrivi(Engine &connection, qint64 gruppo, qint64 fedele, const std::optional<QDate> &dataIscrizione);

// Sets the group's pastoral year and path and its enrolments' copies of them.
// Refused, with nothing written, when a child of the group is already in
// another group of that year and path. The one way the windows change them.
void cambiaAnnoPercorso(Engine &connection, qint64 gruppo, const QString &anno, const std::optional<qint64> &percorso);

// An enrolment and the child's presences at the meetings of its group.
void eliminaIscrizione(Engine &connection, qint64 iscrizione);
// A group with its catechists, enrolments, meetings and presences; the persons
// stay.
void eliminaGruppo(Engine &connection, qint64 gruppo);
// A meeting and its presences.
void eliminaIncontro(Engine &connection, qint64 incontro);

// The child's presence at the meeting (a row written or replaced); nothing
// clears it.
void segnaPresenza(Engine &connection, qint64 incontro, qint64 fedele, Presenza presenza);
void cancellaPresenza(Engine &connection, qint64 incontro, qint64 fedele);

// --- A person's delete ---------------------------------------------------

// The person's presences, enrolments and catechist rows; run with the person's
// own delete, in its transaction.
QStringList eliminaFedele(qint64 fedele);
// Whether the archive holds the catechesis tables (an archive on a server made
// by an earlier build has none). Asked outside any transaction: on the server a
// failed statement would spoil the one it ran in.
bool archivioConCatechesi(Engine &connection);

// --- Lists ---------------------------------------------------------------

// The paths in their order: Id, Descrizione, Ordine, Sacramento.
QString percorsiSql();
// The groups of a year (all years when empty), by year and name: Id,
// AnnoPastorale, Nome, Percorso_id, Percorso (its Descrizione), Sacramento,
// Giorno, Ora, Luogo, Note, Iscritti (how many).
QString gruppiSql(const QString &anno = QString());
// A group's children by surname and name: CatechesiIscritti's Id, Gruppo_id,
// Fedele_id, DataIscrizione, ConsensoDati, DataConsenso, Note (the grid stores
// them back), then Cognome, Nome, DataNascita, NominativoVisualizzato.
QString iscrittiSql(qint64 gruppo);
// A group's catechists: CatechesiCatechisti's Id, Gruppo_id, Fedele_id, then
// Cognome, Nome, Telefono, Cellulare, EMail.
QString catechistiSql(qint64 gruppo);
// A group's meetings by date: Id, Gruppo_id, Data, Argomento.
QString incontriSql(qint64 gruppo);
// The check list of a meeting: the children of its group by surname and name,
// Fedele_id, Cognome, Nome, Presenza (null when not marked).
QString presenzeIncontroSql(qint64 incontro);

// Attendance of each child of the group over the group's meetings: Fedele_id,
// Cognome, Nome, Presenti, Assenti, Giustificati, NonSegnati (meetings with
// no mark for the child).
QString conteggiPerIscrittoSql(qint64 gruppo);
// Attendance at each meeting of the group, by date: Id, Data, Argomento,
// Presenti, Assenti, Giustificati, NonSegnati (children of the group with no
// mark at it).
QString conteggiPerIncontroSql(qint64 gruppo);

// --- Documents -----------------------------------------------------------

// "Registro del gruppo", its heading: the group with year, path, day, hour,
// place, note: Id, AnnoPastorale, Nome, Percorso, Giorno, Ora, Luogo, Note.
QString registroGruppoSql(qint64 gruppo);
// Its children: Fedele_id, Cognome, Nome, DataNascita, Paternita, Maternita,
// Telefono, Cellulare, by surname and name.
QString registroIscrittiSql(qint64 gruppo);
// Its P/A/G grid: one row per child and meeting, children by surname and name,
// meetings by date: Fedele_id, Cognome, Nome, Incontro_id, Data, Argomento,
// Presenza (null when not marked).
QString registroGrigliaSql(qint64 gruppo);

// "Ammessi alla Prima Comunione" / "Ammessi alla Cresima": the children of the
// chosen groups, by surname, name and birth date: Fedele_id, Cognome, Nome,
// Sesso, DataNascita, LuogoNascita (Comune), Paternita, Maternita, Gruppo
// (Nome), AnnoPastorale, Batt_DataBattesimo, Batt_Parrocchia, BattLuogo
// (Comune), BattDiocesi (Descrizione), Batt_Vol, Batt_Num, Batt_Pag; those of
// the confirmation add Comun_Data, Comun_Parrocchia. A child in two chosen
// groups is listed once.
QString ammessiPrimaComunioneSql(const QVector<qint64> &gruppi);
QString ammessiCresimaSql(const QVector<qint64> &gruppi);

// The condition the notices wizard appends to its search for the parents of a
// group: the group's children, whose records hold their parents' names and the
// home address the notice goes to.
QString filtroAvvisoGruppo(qint64 gruppo);

// --- Missing baptism data ------------------------------------------------

// A child enrolled in a path preparing for first communion whose baptism has
// no date or no parish ("battezzato altrove?"): what the archive knows of the
// baptism, to ask the parish for the certificate.
struct BattesimoMancante
{
    qint64 fedele = 0;
    QString cognome, nome;
    qint64 gruppo = 0;
    QString nomeGruppo;
    bool senzaData = false;
    bool senzaParrocchia = false;
    QString parrocchia; // Batt_Parrocchia, when written
    QString comune;     // the baptism's place, when written
    QString provincia;  // of that place
    QString diocesi;    // the baptism's diocese, when written
    // The parish's address when the archive knows it: the parish of baptism is
    // this parish (the Parrocchia row). Empty otherwise.
    QString indirizzoParrocchia, capParrocchia, comuneParrocchia;
};
// Of one group, or of every group of the year when 'gruppo' is 0 (the year
// then names them; empty for every year). By surname and name.
QVector<BattesimoMancante> senzaBattesimo(Engine &connection, qint64 gruppo, const QString &anno = QString());

} // namespace CatechesiDati
