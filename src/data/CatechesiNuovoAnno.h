#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class Engine;

// "Nuovo anno": the groups of a pastoral year copied into the next, each on the
// next path of its sacrament (the paths' Ordine) with its children, its
// catechists, day, hour and place. First a proposal the user looks at and may
// trim, then the confirmed one written in one transaction.
namespace CatechesiNuovoAnno {

struct IscrittoProposto
{
    qint64 fedele = 0;
    QString cognome, nome;
};

struct GruppoProposto
{
    qint64 gruppoOrigine = 0;
    QString nome;
    QString percorsoOrigine; // Descrizione of the path it leaves
    qint64 percorso = 0;     // the next path
    QString descrizionePercorso;
    // A group of the new year with the same name and path, made by an earlier
    // run: it receives the children and nothing else of it changes. 0 when a
    // new group is made.
    qint64 gruppoEsistente = 0;
    QString giorno, ora, luogo, note;
    QVector<qint64> catechisti;
    QVector<IscrittoProposto> iscritti;
};

struct PropostaNuovoAnno
{
    QString anno, annoNuovo;
    QVector<GruppoProposto> gruppi;
    // What is not carried and why, one line each, for the user to read before
    // confirming: the groups on the last path of their sacrament, the children
    // already enrolled in the new year, the cancelled records.
    QStringList avvisi;
};

// The proposal for the groups of 'anno' ("2026/2027"). Only reads. SqlError
// for a text that is no pastoral year.
PropostaNuovoAnno proponiNuovoAnno(Engine &connection, const QString &anno);

// Writes the proposal as confirmed (the user may have left out groups or
// children) in one transaction, the enrolments dated 'dataIscrizione' and
// without the parents' consent, which is asked again each year. The groups
// written, in the proposal's order. A child enrolled in the new year meanwhile
// (by another computer) refuses it all, naming the child; nothing is written.
QVector<qint64> scriviNuovoAnno(Engine &connection, const PropostaNuovoAnno &proposta, const QDate &dataIscrizione);

} // namespace CatechesiNuovoAnno
