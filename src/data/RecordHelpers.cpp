/*
 * Stores, adds, deletes and reloads records of a Dataset while keeping the cursor on a key
 * remembered beforehand. SalvaRecord and InserisciRecord post through postAndEdit; when that
 * throws, they report the reason, cancel the edit, read the rows again and return false.
 * EliminaRecord and RicaricaQuery let errors through. The one shared state is the reporter, set
 * through setStoreFailureReporter.
 */
#include "RecordHelpers.h"

#include "Dataset.h"
#include "SqlError.h"

#include <exception>

namespace {

// Empty until one is set, so reportRefusal tests it before the call and a refusal is then silent.
StoreFailureReporter &reporter()
{
    static StoreFailureReporter instance;
    return instance;
}

qint64 keyOf(Dataset *query, const QString &key)
{
    return query->isEmpty() ? 0 : query->fieldByName(key)->asInteger();
}

void returnTo(Dataset *query, const QString &key, qint64 wanted)
{
    if (keyOf(query, key) != wanted)
        query->locate(key, wanted);
}

// The record is posted and the query put back into edit state on it, with the
// controls' values copied in again.
void postAndEdit(Dataset *query)
{
    query->edit();
    query->post();
    query->edit();
    query->updateRecord();
}

void reportRefusal(const std::exception &e)
{
    const SqlError *sqlError = dynamic_cast<const SqlError *>(&e);
    const QString reason = sqlError ? sqlError->message() : QString::fromLocal8Bit(e.what());
    if (reporter())
        reporter()(QStringLiteral("Attenzione: il record non è stato salvato.\n") + reason, QStringLiteral("Messaggio di errore"));
}

} // namespace

void setStoreFailureReporter(StoreFailureReporter r)
{
    reporter() = std::move(r);
}

bool SalvaRecord(Dataset *query, const QString &key)
{
    const qint64 remembered = keyOf(query, key);
    try {
        postAndEdit(query);
        return true;
    } catch (const std::exception &e) {
        reportRefusal(e);
        query->cancel();
        query->requery();
        returnTo(query, key, remembered);
        return false;
    }
}

bool InserisciRecord(Dataset *query, const QString &key)
{
    // An empty query counts as new too, since it has no key to read.
    const bool isNew = query->isEmpty() || query->fieldByName(key)->isNull();
    qint64 remembered = isNew ? 0 : keyOf(query, key);
    // Kept because the identity query below borrows this same Dataset; the catch block puts the
    // text back as well.
    const QString sql = query->sql();
    bool suspended = false;
    try {
        postAndEdit(query);
        if (isNew && keyOf(query, key) > 0) {
            remembered = keyOf(query, key);
            query->requery();
        } else if (isNew) {
            // The engine left the new key unread: ask the connection for it.
            query->close();
            query->disableControls();
            suspended = true;
            query->setSql(QStringLiteral("SELECT @@IDENTITY as ID;"));
            query->open();
            remembered = query->fieldByName(QStringLiteral("ID"))->asInteger();
            query->setSql(QString());
            query->close();
            query->setSql(sql);
            query->open();
            // Cleared before the controls are enabled, so that the catch block does not enable
            // them a second time.
            suspended = false;
            query->enableControls();
        } else {
            query->requery();
        }
        returnTo(query, key, remembered);
        return true;
    } catch (const std::exception &e) {
        reportRefusal(e);
        query->cancel();
        query->close();
        query->setSql(sql);
        query->open();
        if (suspended)
            query->enableControls();
        returnTo(query, key, remembered);
        return false;
    }
}

void EliminaRecord(Dataset *query, const QString &key)
{
    if (query->recordCount() == 0)
        return;
    const qint64 deleted = keyOf(query, key);
    query->prior();
    // With keys 3, 5, 8 and the cursor on 5, prior reads 3, next goes back to 5 for the deletion,
    // and the cursor then returns to 3. An unchanged key means there was no earlier record, so
    // next is skipped.
    const qint64 previous = keyOf(query, key);
    if (previous != deleted)
        query->next();
    query->edit();
    query->deleteRecord();
    if (!query->isEmpty())
        returnTo(query, key, previous);
}

void RicaricaQuery(Dataset *query, const QString &key)
{
    const qint64 remembered = keyOf(query, key);
    // An empty query or a null key gives 0, and then nothing is reloaded.
    if (remembered <= 0)
        return;
    query->requery();
    returnTo(query, key, remembered);
}
