#pragma once

#include <QString>

class Engine;

// The households of the parish (Famiglie) and their members
// (FamiglieComponenti, one row per person, a person in one household at most):
// the statements the families' windows and documents run. Nothing here shows
// anything.
namespace FamiglieDati {

// The delivered keys of RuoliFamiglia.
enum class Ruolo { Capofamiglia = 1, Coniuge = 2, Figlio = 3, Genitore = 4, Nonno = 5, Altro = 6 };

// The families list, by name: Id, Nominativo, Indirizzo, NumeroCivico, Cap,
// Comune, Telefono, Zona (ZoneParrocchia.Descrizione), DataUltimaBenedizione,
// Componenti (how many persons it holds), Annullato; municipality and zone by
// outer joins, so a family without either is listed.
QString elencoSql();

// A family's members in their order: FamiglieComponenti's Id, Famiglia_id,
// Fedele_id, Ruolo_id and Ordine (stored back to FamiglieComponenti when the
// grid changes role or order), then the person's Cognome, Nome, DataNascita and
// the role's name as Ruolo.
QString componentiSql(qint64 famiglia);

// The family of a person (Id, Nominativo of Famiglie), no row when none.
QString famigliaDelFedeleSql(qint64 fedele);

// The person's membership; run with the person's own delete, in its transaction.
QString eliminaAppartenenza(qint64 fedele);
// Whether the archive holds the families' tables: an archive on a server made
// by an earlier build has none (a server archive is never upgraded), and a
// person's delete there must not fail on them. Asked outside any transaction:
// on the server a failed statement would spoil the one it ran in.
bool archivioConFamiglie(Engine &connection);

// Deletes the family and its memberships in one transaction; its persons stay.
void eliminaFamiglia(Engine &connection, qint64 famiglia);

// Writes OrdineCivico of every family whose key no longer matches its
// NumeroCivico (a number changed by a window or by hand), in one transaction;
// how many were written. The blessing round orders by it.
int aggiornaOrdineCivico(Engine &connection);

} // namespace FamiglieDati
