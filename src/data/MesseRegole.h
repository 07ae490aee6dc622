#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

class Engine;

// The rules of the Mass register that hold whatever window asks them. The day
// is always the one the caller's clock gives (Platform::clock().today() in the
// programs), never the machine's date read here.
namespace MesseRegole {

// The first day asked that is not yet a year old on 'oggi': the same day of
// the year before, plus one. A Mass asked on 18/12/2025 is a year old from
// 18/12/2026 on (the year from the day asked has then run out). A Mass asked on
// a 29 February is a year old from the 1 March of the next year, the first day
// after its year; on a 29 February the Masses asked up to the 28 February of
// the year before are a year old.
QDate primoGiornoNonScaduto(const QDate &oggi);
// Whether a Mass asked on 'richiesta' is a year old on 'oggi'; a date not known
// (invalid) is never a year old.
bool unAnnoFa(const QDate &richiesta, const QDate &oggi);

// One offering of a Mass: the Mass's own (the first) or a further one of a
// collective Mass.
struct Offerta
{
    QDate richiesta;
    QString offerente;
    QString intenzione;
    std::optional<qint64> centesimi;
    bool consenso = false;
};

struct Messa
{
    bool collettiva = false;
    bool celebrata = false;
    QDate celebrazione;
    QDate consegnaOrdinario;
    // The Mass's own offering first, then the further ones.
    QVector<Offerta> offerte;
};

// The first day asked among the offerings (invalid when none is known): a
// collective Mass is as old as its oldest offering.
QDate primaRichiesta(const Messa &messa);
// Not celebrated, not handed to the Ordinary, and a year old on 'oggi'.
bool daConsegnare(const Messa &messa, const QDate &oggi);
// The offerings' sum in cents (those without an amount count none).
qint64 totaleCentesimi(const Messa &messa);

// Why the Mass cannot be stored as it is, in Italian; empty when it can. One
// offering, one Mass: a Mass that is not collective holds one offering only; a
// collective Mass needs every offerer's consent noted. A Mass handed to the
// Ordinary was not celebrated here; a celebrated Mass has the day it was.
QString errore(const Messa &messa);

// The Mass of key 'id' as stored, its further offerings in their order;
// raises SqlError when there is none.
Messa leggi(Engine &connection, qint64 id);

} // namespace MesseRegole
