#pragma once

#include <QString>

#include <functional>

class Dataset;

// Storing, adding, deleting and reloading a query's record while keeping the
// cursor on the record the user was working on. 'key' names the counter key
// column ("Id"); the key of a record is that column as a number, 0 when null.

// Stores the record being edited and leaves the query in edit state on it. When
// the store is refused, says why and reloads the query on the same key, so what
// is on screen is what the archive holds. True when the record was stored.
bool SalvaRecord(Dataset *query, const QString &key);
// As SalvaRecord, for a record that may be new: the cursor ends on the record's
// new key, whether the engine filled the key at once or not. True when the
// record was stored.
bool InserisciRecord(Dataset *query, const QString &key);
// Deletes the current record; the cursor goes to the record before it (after it
// when it was the first). Errors are let through.
void EliminaRecord(Dataset *query, const QString &key);
// Reads the query again and stays on the current record.
void RicaricaQuery(Dataset *query, const QString &key);

// Where a refused store is told to the user: the program shows a message box;
// tests record it.
using StoreFailureReporter = std::function<void(const QString &text, const QString &caption)>;
void setStoreFailureReporter(StoreFailureReporter reporter);
