/*
 * Keeps one process-wide table of raw pointers behind the static accessors. A setter writes its
 * slot; a getter passes the slot through installed(), which dereferences it or ends the program,
 * so the setters must run before the first getter. The table owns nothing and takes no lock: an
 * installed object must outlive its use here.
 */
#include "Platform.h"

#include "Clock.h"
#include "ComputerName.h"
#include "Help.h"
#include "Launcher.h"
#include "Messages.h"
#include "Printers.h"
#include "ProgramFolder.h"
#include "SingleInstance.h"

#include <QtGlobal>

namespace {

struct Seams
{
    Messages *messages = nullptr;
    Clock *clock = nullptr;
    ComputerName *computerName = nullptr;
    ProgramFolder *programFolder = nullptr;
    SingleInstance *singleInstance = nullptr;
    Launcher *launcher = nullptr;
    Printers *printers = nullptr;
    Help *help = nullptr;
};

Seams &seams()
{
    // Built once and shared by every setter and getter, whichever source file calls first.
    static Seams installed;
    return installed;
}

template<typename Seam>
Seam &installed(Seam *seam, const char *name)
{
    // qFatal() does not return, so the dereference below sees only a non-null pointer.
    if (!seam)
        qFatal("Platform: no %s installed (the program installs RealPlatform, a test TestPlatform)", name);
    return *seam;
}

} // namespace

Messages &Platform::messages() { return installed(seams().messages, "messages"); }
Clock &Platform::clock() { return installed(seams().clock, "clock"); }
// Unlike the getters that hand out the seam, this one and programFolder() ask it again at each
// call and return its answer.
QString Platform::computerName() { return installed(seams().computerName, "computer name").name(); }
QString Platform::programFolder() { return installed(seams().programFolder, "program folder").path(); }
SingleInstance &Platform::singleInstance() { return installed(seams().singleInstance, "single-instance guard"); }
Launcher &Platform::launcher() { return installed(seams().launcher, "launcher"); }
Printers &Platform::printers() { return installed(seams().printers, "printer query"); }
Help &Platform::help() { return installed(seams().help, "help"); }

void Platform::setMessages(Messages *messages) { seams().messages = messages; }
void Platform::setClock(Clock *clock) { seams().clock = clock; }
void Platform::setComputerName(ComputerName *computerName) { seams().computerName = computerName; }
void Platform::setProgramFolder(ProgramFolder *programFolder) { seams().programFolder = programFolder; }
void Platform::setSingleInstance(SingleInstance *singleInstance) { seams().singleInstance = singleInstance; }
void Platform::setLauncher(Launcher *launcher) { seams().launcher = launcher; }
void Platform::setPrinters(Printers *printers) { seams().printers = printers; }
void Platform::setHelp(Help *help) { seams().help = help; }

void Platform::clear()
{
    // A default-built table sets every slot back to nullptr; the objects themselves are not
    // deleted.
    seams() = Seams();
}
