#pragma once

#include <QString>

class Dataset;
class Tform_DB;
struct PrintRequest;

// The print dispatcher, the handler of the data module's "Crea Testo" button.
// It does not print: it replaces this computer's print request in TempStampa with
// the one for NumeroStampa and starts the report program, which reads the
// request and shows the report. The request row is all that passes between the
// two programs.
class BusyUntilReportShows;

class PrintDispatcher
{
public:
    // The pause between storing the request and starting the report program.
    static constexpr int pauseBeforeStart = 150;

    explicit PrintDispatcher(Tform_DB &db) : m_db(db) {}

    // Prepares the report numbered by NumeroStampa. A number outside the
    // catalogue raises std::out_of_range before anything is written; a database
    // error propagates and the report program is not started.
    void Button2Click();

    // The report program: "Stampa" in the program folder.
    static QString reportProgramPath();

private:
    void deleteOwnRequests(Dataset &requests);
    void storeRequest(Dataset &requests, const PrintRequest &request);
    // Hands the report program the digest of the request written; false, the
    // reason told, when it could not start.
    bool startReportProgram(const QByteArray &digest, BusyUntilReportShows &busy);

    Tform_DB &m_db;
};

// Makes the dispatcher the handler of the data module's print button; the
// program's start-up calls it once, when the data module is created.
void installaStampa(Tform_DB &db);

// What every print button does once its checks have passed: sets NumeroStampa to
// the report's number and calls the dispatcher.
void richiediStampa(Tform_DB &db, int numero);

// The main window's "Fedeli" of the "Stampe  " tab: the list of the faithful
// (report 1), which the user narrows in the report program's filter window.
void stampaElencoFedeli(Tform_DB &db);
