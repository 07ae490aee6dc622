// Pievario's entry point: the real seams to the desktop, then the program.

#include "EntryPoint.h"
#include "HelpRouter.h"
#include "ItalianTranslations.h"
#include "RealPlatform.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    useItalian(app);
    RealPlatform platform;
    HelpRouter helpRouter;
    return eseguiPievario(app);
}
