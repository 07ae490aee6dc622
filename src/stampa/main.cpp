// The report program's entry point: started by Pievario from the program folder,
// without arguments, for this computer's print request (its digest in the
// environment); "Stampa --esporta" exports the archive's request unattended.

#include "ItalianTranslations.h"
#include "RealPlatform.h"
#include "StampaEntryPoint.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    useItalian(app);
    RealPlatform platform;
    return eseguiStampa(app);
}
