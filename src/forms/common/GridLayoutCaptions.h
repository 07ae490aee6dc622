#pragma once

#include <QString>

// The captions of the three layout commands of a grid's pop-up menu; the
// windows word them in one of three ways.
struct GridLayoutCaptions
{
    QString save;
    QString removeColumn;
    QString reset;

    // The faithful and clergy lists.
    static GridLayoutCaptions salvaLaGriglia()
    {
        return {QStringLiteral("Salva la Griglia"), QStringLiteral("Elimina Colonna"), QStringLiteral("Reset Griglia")};
    }
    // The municipalities, calendar and notice lists and the faithful editor's marriages.
    static GridLayoutCaptions salvaGriglia()
    {
        return {QStringLiteral("Salva Griglia"), QStringLiteral("Elimina Colonna"), QStringLiteral("Reset Griglia")};
    }
    // The spouse and postcode finders.
    static GridLayoutCaptions resetColonne()
    {
        return {QStringLiteral("Salva Griglia"), QStringLiteral("Elimina colonna"), QStringLiteral("Reset Colonne")};
    }
};
