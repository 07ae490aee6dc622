#pragma once

#include <QString>
#include <QStringList>

class Engine;

// Runs statements of the archive's dialect, one after the other.
void runStatements(Engine &engine, const QStringList &statements);

// Six faithful with varied names (accents, apostrophes), dates, categories and
// notes, keys 1 to 6.
void insertSixFaithful(Engine &engine);
