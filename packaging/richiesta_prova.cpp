// The package's check prints a certificate through the unpacked Stampa: this
// tool writes into the archive the request Pievario writes for a catalogue
// report of one person, with the templates the installed program would name,
// asked for as an export to a PDF file. Built for the check only, not packaged.
//   pievario-richiesta-prova ARCHIVIO CARTELLA_DEI_PROGRAMMI NUMERO ID_FEDELE FILE.pdf

#include "ArchiveEngine.h"
#include "Dataset.h"
#include "HostComputerName.h"
#include "PrintRequest.h"
#include "ProgramPlaces.h"
#include "ReportCatalogue.h"
#include "ReportRequest.h"
#include "RequestContext.h"
#include "SqlError.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const ReportEntry *entry = args.size() == 6 ? ReportCatalogue::entry(args[3].toInt()) : nullptr;
    if (!entry) {
        std::fprintf(stderr, "uso: pievario-richiesta-prova ARCHIVIO CARTELLA_DEI_PROGRAMMI NUMERO ID_FEDELE FILE.pdf\n");
        return 2;
    }
    try {
        RequestContext context;
        context.faithfulId = args[4].toLongLong();
        context.computerName = HostComputerName().name();
        // No printer dialog: the export goes straight to the file.
        context.defaultPrinter = true;
        const ProgramPlaces places = ProgramPlaces::of(args[2], QProcessEnvironment::systemEnvironment());
        const PrintRequest request = PrintRequest::forReport(*entry, context, places);

        ArchiveEngine archive;
        archive.open(args[1], Engine::Mode::ReadWrite);
        // This computer's earlier requests go, as the dispatcher removes them.
        archive.execute(QStringLiteral("delete from TempStampa where NomeComputer = ?"), {context.computerName});
        Dataset row(&archive);
        row.setSql(QStringLiteral("select * from TempStampa"));
        row.open();
        row.append();
        request.writeTo(row);
        row.fieldByName(QStringLiteral("Esportazione"))->setValue(true);
        row.fieldByName(QStringLiteral("FileEsportazione"))->setValue(args[5]);
        row.fieldByName(QStringLiteral("TipoEsportazione"))->setValue(ReportRequest::pdfExport);
        row.post();
        std::printf("%s\n", qPrintable(request.nomeReport));
    } catch (const SqlError &e) {
        std::fprintf(stderr, "pievario-richiesta-prova: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
