#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Engine;

// Brings an archive made by an earlier build of the programs up to this one:
// an ordered list of steps, each with a probe that tells whether the archive
// needs it and the statements that bring it up. The start-up runs it after the
// archive opens and before any query reads it.
namespace ArchiveUpgrade {

struct Step
{
    // What the step brings, as a refusal names it ("i comuni soppressi").
    QString what;
    // A query the archive refuses while it lacks what the step brings.
    QString probe;
    // The statements that bring it, in order.
    std::function<QStringList()> statements;
};

// This build's steps, in the order they are applied.
QList<Step> steps();

// What the steps the archive still needs bring, in order; empty when it is up
// to date. Only reads.
QStringList needed(Engine &engine, const QList<Step> &steps);

// Applies each step whose probe the archive refuses, in order, all in ONE write
// transaction, inside which the probes are asked again, so that two computers
// starting at once do not both apply a step; an archive that needs none is only
// read. Either every step needed is applied or, at
// the first refusal, none: SqlError then names the archive and the step and
// says the archive was left as it was. The result: what the steps applied
// bring, none on an archive already up to date.
QStringList upgrade(Engine &engine, const QList<Step> &steps);

// The upgrade of this build for the archive named 'archiveName' (the path or
// URI percorso.txt gives), open on 'engine'. A database server's archive is
// created complete and is left alone.
QStringList upgradeArchive(Engine &engine, const QString &archiveName);

} // namespace ArchiveUpgrade
