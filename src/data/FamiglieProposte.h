#pragma once

#include "FamiglieDati.h"

#include <QString>
#include <QVector>

#include <optional>

class Engine;

// "Proponi famiglie": for an archive kept without families, the households its
// persons make, proposed for the user to confirm; only the confirmed ones are
// written.
namespace FamiglieDati {

struct ComponenteProposto
{
    qint64 fedele = 0;
    QString cognome;
    QString nome;
    std::optional<qint64> nascita; // DateValue
    Ruolo ruolo = Ruolo::Altro;
    QString descrizioneRuolo; // RuoliFamiglia's text for the role
};

struct PropostaFamiglia
{
    QString nominativo; // "Famiglia " and the head's surname
    QString indirizzo;  // the head's street as written
    QString civico;
    QString cap;
    qint64 comune = 0; // today's Comuni.ID; 0 when the head's is none or a ceased one
    QString nomeComune;
    QString telefono;
    QVector<ComponenteProposto> componenti; // in their order: head, spouse, the others
};

// The persons not cancelled, alive and in no family yet, grouped by residence:
// the same address (chiaveIndirizzo) in the same municipality; persons without
// an address are left out. In a group a marriage between two of them gives the
// head (the husband, or the first spouse of the record when that does not tell)
// and the spouse (with several couples, the one with the eldest spouse); without
// one the eldest is the head. The others follow by birth: Figlio/a when born 15
// years or more after the head, Genitore when 15 or more before, Altro otherwise
// or when a birth date is missing. Ordered by municipality, street and house
// number. Nothing is written.
QVector<PropostaFamiglia> proponiFamiglie(Engine &connection);

// Writes the confirmed proposals, families and members, in ONE transaction:
// either all or, when a person has meanwhile joined a family (SqlError naming
// them) or the archive refuses, none. The new families' keys, in order.
QVector<qint64> creaFamiglie(Engine &connection, const QVector<PropostaFamiglia> &confermate);

} // namespace FamiglieDati
