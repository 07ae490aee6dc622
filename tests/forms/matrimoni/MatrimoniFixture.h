#pragma once

#include "FormsArchive.h"

#include <QStringList>

#include <memory>

class Tform_DB;

// The marriage windows on a private archive holding a few persons of the
// test's own: D'Amico Luca (M, born in Turin on 3 May 1980) married to Rosati
// Carla (F) in marriage 1, Rossi Maria (F), Verdi Paolo (M), two clergy
// members. The windows are made as the start-up makes them.
class MatrimoniFixture
{
public:
    MatrimoniFixture();
    ~MatrimoniFixture();

    bool isValid() const { return m_valid; }
    Tform_DB &db() const { return m_archive->db(); }
    FormsArchive &archive() const { return *m_archive; }

    QString value(const QString &sql) const { return m_archive->value(sql); }
    QStringList column(const QString &sql) const { return m_archive->column(sql); }
    // A column of a marriage, as stored.
    QString marriage(const char *column, qint64 id) const;

    // The persons' keys, the marriage between D'Amico and Rosati, Turin.
    static constexpr qint64 damico = 1, rosati = 2, rossi = 3, verdi = 4;
    static constexpr qint64 damicoRosati = 1;
    static constexpr qint64 torino = 268;

private:
    std::unique_ptr<FormsArchive> m_archive;
    Tform_DB *m_module = nullptr; // the windows are bound to it
    bool m_valid = false;
};
