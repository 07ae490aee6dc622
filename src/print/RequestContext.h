#pragma once

#include <QString>

class Tform_DB;

// What a print request is built from besides the catalogue: the keys of the
// records being printed, the two printing options and this computer's name.
// A key that cannot be read (no current row, a closed query, a null value) is 0,
// and the report then shows no data.
struct RequestContext
{
    qint64 faithfulId = 0;
    qint64 marriageId = 0;
    qint64 firstSpouseId = 0;
    qint64 secondSpouseId = 0;
    // The options LogoPrimaPagina and StampanteDefault.
    bool logoOnFirstPage = false;
    bool defaultPrinter = false;
    QString computerName;

    // The current rows of TableFedeli, TableFedeliMatrimoni and TableOpzioni, and
    // NomeComputerLocale.
    static RequestContext fromDataModule(const Tform_DB &db);
};
