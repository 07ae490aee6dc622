#include "ProgramIcons.h"

// A static library's resources must be registered by a call the linker keeps.
static void registerPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(icone);
        return true;
    }();
    Q_UNUSED(registered);
}

QIcon programIcon(const QString &name)
{
    registerPictures();
    return QIcon(QStringLiteral(":/icone/%1.svg").arg(name));
}
