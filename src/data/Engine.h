#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

// What the engine tells of one result column: its name, the declared type of the
// column it comes from, and the table and column it was read from (empty for an
// expression). The dataset uses them for types and for writing rows back.
struct ColumnInfo
{
    QString name;
    QString declaredType;
    QString table;
    QString origin;
};

// The storage class of one value as the engine returned it.
enum class ValueKind { Null, Integer, Real, Text, Blob };

// Rows of one statement, read forward only.
class Cursor
{
public:
    virtual ~Cursor() = default;

    virtual int columnCount() const = 0;
    virtual const ColumnInfo &column(int index) const = 0;

    // Steps to the next row; false when there is none left.
    virtual bool next() = 0;

    virtual ValueKind kind(int index) const = 0;
    virtual qint64 integer(int index) const = 0;
    virtual double real(int index) const = 0;
    virtual QString text(int index) const = 0;
    // The text as the engine holds it, valid until the next call to next().
    virtual QByteArrayView utf8(int index) const = 0;
    virtual QByteArray blob(int index) const = 0;
    QVariant value(int index) const;
};

// A connection to one archive. Every SQL text handed to it is written in the
// archive's dialect and translated on the way in; values bound to '?' marks are
// never part of the text.
class Engine
{
public:
    enum class Mode { ReadWrite, ReadOnly };

    virtual ~Engine() = default;

    // Opens an existing archive; never creates one.
    virtual void open(const QString &path, Mode mode) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString path() const = 0;

    // A statement that may return rows.
    virtual std::unique_ptr<Cursor> query(const QString &sql, const QVariantList &params = {}) = 0;
    // A statement that returns no rows; the number of rows it changed. Outside a
    // transaction, one that writes runs in its own, begun with the write lock.
    virtual int execute(const QString &sql, const QVariantList &params = {}) = 0;
    // The counter value of the last insert on this connection.
    virtual qint64 lastInsertId() const = 0;
    // The name of the table's counter key column; empty when it has none.
    virtual QString counterKey(const QString &table) = 0;

    // A transaction that writes: beginning it takes the archive's write lock at
    // once (waiting while another computer writes), so that no statement inside
    // needs it half-way. See Transaction for the usual way to hold one.
    virtual void beginWrite() = 0;
    virtual void commit() = 0;
    // Undoes the open transaction; nothing when none is open.
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;
};
