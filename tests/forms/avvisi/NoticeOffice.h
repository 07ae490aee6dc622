#pragma once

#include "TestArchive.h"
#include "WindowEntry.h"

#include <QString>
#include <QStringList>

#include <memory>

class Tform_DB;

// A parish office for the notice wizard: a private copy of the delivered
// archive holding a few faithful, on which the program starts on one computer
// after another, as on the computers of an office that share one archive.
//
// The faithful, by key, as NominativoVisualizzato shows them:
//   501 Rossi Maria     F  Bergamo             Nubile      Coro        Insegnante  05/03/1960  "Coro parrocchiale, soprano"
//   502 Rossi Mario     M  Bergamo             Celibe      Coro        Impiegato   10/07/1958  "Coro parrocchiale"
//   503 Bianchi Anna    F  Seriate (BG)        Coniugato/a Catechisti  Insegnante  04/03/1960  "Catechista dell'oratorio"
//   504 Verdi Lucia     F  Milano (MI)         Vedovo/a    -           -           31/12/1975 at 08:00
//   505 D'Angelo Rosa   F  Bergamo             Nubile      Coro        Insegnante  05/03/1960  cancelled
//   506 Neri Paolo      M  Sant'Omobono Terme  Coniugato/a Catechisti  Impiegato   01/01/1976  "Coro* e lettore"
//   507 (no name)       F  Bergamo
//   508 Galli Pietro    -  no municipality
class NoticeOffice
{
public:
    static constexpr qint64 rossiMaria = 501, rossiMario = 502, bianchi = 503, verdi = 504, dangelo = 505, neri = 506,
                            senzaNome = 507, galli = 508;
    static constexpr qint64 coro = 1, catechisti = 2;
    static constexpr qint64 insegnante = 1, impiegato = 2;

    NoticeOffice();
    ~NoticeOffice();

    bool isValid() const { return m_valid; }

    // The program started on this computer: the data module as the start-up
    // leaves it (this computer's notice rows deleted, its TempAvvisi row made,
    // every standing query open), the print dispatcher installed with a report
    // program that does nothing, and the notice windows made. The program of
    // the computer started before ends first.
    Tform_DB &start(const QString &computer);
    void stop();
    Tform_DB &db() const { return *m_db; }

    void execute(const QString &sql) const;
    // The first column of the first row as text; "<none>" when there is no row.
    QString value(const QString &sql) const;
    // The first column of every row, as text.
    QStringList column(const QString &sql) const;
    // A municipality's key, by its name.
    qint64 comune(const QString &name) const;

private:
    void addFaithful();
    void prepareComputerRows();

    TestArchive m_archive;
    std::unique_ptr<Tform_DB> m_db;
    Tform_DB *m_module = nullptr; // the windows are bound to it
    WindowEntries m_windows;
    bool m_valid = false;
};
