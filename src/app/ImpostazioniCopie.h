#pragma once

#include <QDate>
#include <QString>

// How this computer takes its copies of the archive: the folder (one this
// computer sees; the archive itself may be in a shared folder), how many
// verified copies to keep, after how many days without one to remind, and the
// day of the last reminder. Kept in the computer's settings file, Pievario.ini
// in the program folder, beside percorso.txt; never in the archive, which
// every computer shares.
struct ImpostazioniCopie
{
    static constexpr int copieDaTenerePredefinite = 10;
    static constexpr int giorniPromemoriaPredefiniti = 7;

    QString cartella;
    int copieDaTenere = copieDaTenerePredefinite;
    // 0: no reminder.
    int giorniPromemoria = giorniPromemoriaPredefiniti;
    QDate ultimoPromemoria;
    // The first day the program looked for copies on this computer: with no
    // copy yet, the reminder counts its days from then.
    QDate primoControllo;

    static ImpostazioniCopie leggi();
    // Raises SqlError, in words the user can act on, when the file
    // cannot be written.
    void scrivi() const;
    static QString file();
};
