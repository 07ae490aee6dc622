#pragma once

#include <QString>

// The choices of the notice wizard's filters, as its search reads them. A key
// counts when it is greater than 0; a text when it is not empty.
struct FiltriAvvisi
{
    qint64 comune = -1;      // Comuni.Id of the municipality of residence
    qint64 provincia = -1;   // Province.CODPROV
    QString siglaProvincia;  // Province.PROVINCIA, as the drop-down shows it
    qint64 statoCivile = -1; // StatoCivile.ID
    qint64 categoria = -1;   // FedeliCategoria.ID
    qint64 professione = -1; // Professioni.Id
    QString sesso;           // as chosen or typed: "Maschio" gives the men, any other text the women
    QString daData;          // dd/MM/yyyy; empty when the box was not typed into
    QString allaData;        // the same
    QString note;            // the beginning of the note; '*' stands for anything
};
