#pragma once

#include <QDate>
#include <QString>

// The main window's "Copia di sicurezza" and "Ripristina": the windows, the
// questions and the messages around the copies of CopiaSicurezza.
namespace CopiaSicurezzaComandi {

// Takes a verified copy into this computer's folder of copies, with a progress
// bar, tells what it holds and prunes the older copies.
void copiaDiSicurezza();
// Puts a chosen copy in place of the archive, after the administrator
// password, and opens the archive again through the whole start-up.
void ripristina();

// For an archive on a database server: the command that copies it.
QString comandoCopiaServer(const QString &archivio, const QDate &oggi);

} // namespace CopiaSicurezzaComandi
