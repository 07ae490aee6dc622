#pragma once

#include "FormsArchive.h"

#include <QStringList>

#include <memory>

class Tform_DB;

// The faithful windows on a private archive holding a few persons of the
// test's own: the list sees them ordered by the name they are shown by,
// Bianchi (cancelled), D'Amico, Rosati, Rossi, Verdi. D'Amico and Rosati are
// married to each other, Rossi to Verdi. Every window of the program is made,
// as the start-up makes them, and the print dispatcher is installed with a
// report program that does nothing.
class FedeliFixture
{
public:
    FedeliFixture();
    ~FedeliFixture();

    bool isValid() const { return m_valid; }
    Tform_DB &db() const { return m_archive->db(); }
    FormsArchive &archive() const { return *m_archive; }

    QString value(const QString &sql) const { return m_archive->value(sql); }
    QStringList column(const QString &sql) const { return m_archive->column(sql); }

    // The surnames of the list's visible rows, in order.
    QStringList listed() const;

    // The persons' keys.
    static constexpr qint64 bianchi = 1, damico = 2, rosati = 3, rossi = 4, verdi = 5;
    // Their categories, with red and green.
    static constexpr qint64 catechisti = 1, coro = 2;
    static constexpr qint64 torino = 268;

private:
    std::unique_ptr<FormsArchive> m_archive;
    Tform_DB *m_module = nullptr; // the windows are bound to it
    bool m_valid = false;
};
