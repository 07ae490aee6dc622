#pragma once

#include "FormsArchive.h"

#include <QStringList>

#include <functional>
#include <memory>

class QDialog;
class ScriptedMessages;
class Tform_DB;

// The marriage windows on a private archive holding a few persons of the
// test's own: D'Amico Luca (M, born in Turin on 3 May 1980) married to Rosati
// Carla (F) in marriage 1, Rossi Maria (F), Verdi Paolo (M), two clergy
// members. Every window the marriage editor opens is made, as the start-up
// makes them, and the print dispatcher is installed with a report program the
// recording launcher does not run.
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

    // As the person's record opens the marriage editor: on a new marriage of
    // 'person' (stored at once, 'person' its first spouse, "Annulla" offered),
    // or on the marriage 'id' with the side of 'person' fixed. The script
    // works in the editor; the key of the marriage is returned.
    qint64 openNew(ScriptedMessages &messages, qint64 person, std::function<void(QDialog &)> script);
    void openExisting(ScriptedMessages &messages, qint64 person, qint64 id, std::function<void(QDialog &)> script);

    // The persons' keys, the marriage between D'Amico and Rosati, Turin.
    static constexpr qint64 damico = 1, rosati = 2, rossi = 3, verdi = 4;
    static constexpr qint64 damicoRosati = 1;
    static constexpr qint64 torino = 268;

private:
    void loadPerson(qint64 person);

    std::unique_ptr<FormsArchive> m_archive;
    Tform_DB *m_module = nullptr; // the windows are bound to it
    bool m_valid = false;
};
