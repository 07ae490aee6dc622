/*
 * Carries a request to copy or restore the archive from the first question to the last message,
 * and leaves the work on the files to CopiaSicurezza, CopieCartella and Ripristino. Both commands
 * first see whether PercorsoDatabase is on a server; if so they only show the commands to give
 * there. For a file, a refusal or a failed step ends the command with an early return, and a
 * restore touches the archive only after its questions and checks. Failures arrive as SqlError and
 * become message boxes here.
 */
#include "CopiaSicurezzaComandi.h"

#include "Clock.h"
#include "CopiaSicurezza.h"
#include "CopieCartella.h"
#include "Globali.h"
#include "ImpostazioniCopie.h"
#include "Messages.h"
#include "PasswordAmministratore.h"
#include "PercorsoFile.h"
#include "Platform.h"
#include "Ripristino.h"
#include "SqlError.h"
#include "TForm1.h"
#include "TfrmPass.h"
#include "Tform_DB.h"
#include "WindowEntry.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>

namespace CopiaSicurezzaComandi {

namespace {

const QString warningCaption = QStringLiteral("Messaggio di avviso");
const QString errorCaption = QStringLiteral("Messaggio di errore");
// A copy that took at least this long shows the window for its check, even if it ended before the
// dialog's own delay of 1000 ms.
constexpr int showCheckAfterMs = 300;

// Qt keeps override cursors in a stack, so these can be nested. One declared inside a try block is
// destroyed before the catch runs, so the error box appears with the cursor already restored.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Within single quotes a POSIX shell takes everything literally except the quote itself, which
// must be closed, escaped and opened again: dell'orto becomes 'dell'\''orto'.
QString shellQuoted(QString text)
{
    return u'\'' + text.replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// The copies of an archive on a server are the server's: the commands to give
// there, the one asked for put on the clipboard.
void explainServer(const QString &caption, bool restore)
{
    // One date serves both commands, so the restore names the very file that the copy command
    // makes.
    const QDate today = Platform::clock().today();
    const QString copy = comandoCopiaServer(PercorsoDatabase, today);
    const QString back = QStringLiteral("pg_restore --clean --if-exists --dbname=") + shellQuoted(PercorsoFile::shownName(PercorsoDatabase)) +
                         QStringLiteral(" pievario-") + today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".dump");
    QApplication::clipboard()->setText(restore ? back : copy);
    Platform::messages().information(
        QStringLiteral("L'archivio è sul server di database %1: le copie di sicurezza e il ripristino si fanno sul server.\n\n"
                       "Per la copia:\n%2\n\nPer il ripristino, con Pievario chiuso su tutti i computer:\n%3\n\n"
                       "Il comando per %4 è stato copiato negli appunti. La password si dà con la variabile PGPASSWORD "
                       "o con il file .pgpass.")
            .arg(PercorsoFile::shownName(PercorsoDatabase), copy, back, restore ? QStringLiteral("il ripristino") : QStringLiteral("la copia")),
        caption);
}

// The settings, with the folder of the copies: when none was chosen yet the
// user is offered to choose it now, and the choice is kept as Opzioni keeps it.
// An empty folder when the user chooses none.
ImpostazioniCopie settingsWithFolder()
{
    ImpostazioniCopie settings = ImpostazioniCopie::leggi();
    if (!settings.cartella.isEmpty())
        return settings;
    if (!Platform::messages().question(QStringLiteral("Non è ancora stata scelta la cartella delle copie di sicurezza. "
                                                      "Sceglierla ora?"),
                                       warningCaption))
        return settings;
    settings.cartella = Platform::messages().chooseFile(
        {FileChoice::Folder, QStringLiteral("Cartella delle copie di sicurezza"), QDir::homePath(), QString()});
    if (settings.cartella.isEmpty())
        return settings;
    // If the choice cannot be saved the folder is emptied, and copiaDiSicurezza, which takes an
    // empty folder as a refusal, makes no copy.
    try {
        settings.scrivi();
    } catch (const SqlError &e) {
        Platform::messages().error(e.message(), errorCaption);
        settings.cartella.clear();
    }
    return settings;
}

// The copy with its progress bar, shown when the copy lasts.
CopiaSicurezza::Copia takeWithProgress(const QString &folder)
{
    QProgressDialog progress(QStringLiteral("Copia dell'archivio in corso..."), QStringLiteral("Annulla"), 0, 100,
                             QApplication::activeWindow());
    progress.setObjectName(QStringLiteral("dlgCopiaSicurezza"));
    progress.setWindowTitle(QStringLiteral("Copia di sicurezza"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumWidth(380);
    progress.setMinimumDuration(1000);
    // Otherwise the dialog would reset and hide itself on reaching 100, just when the check
    // begins.
    progress.setAutoReset(false);
    QElapsedTimer copying;
    copying.start();
    // The function given to prendi receives the progress and answers whether to go on; after
    // Annulla it answers false.
    return CopiaSicurezza::prendi(PercorsoDatabase, folder, Platform::clock().now(), [&](int done, int total) {
        const bool copied = done >= total;
        if (copied) {
            // The check that follows is not stopped half-way, and lasts about
            // as long as the copy: a copy that took a moment shows it.
            progress.setLabelText(QStringLiteral("Verifica della copia in corso..."));
            if (auto *cancel = progress.findChild<QPushButton *>())
                cancel->setEnabled(false);
            if (copying.elapsed() >= showCheckAfterMs)
                progress.show();
        }
        // The product is made in 64 bits because done * 100 overflows an int beyond 21,474,836.
        // With 300 of 1200 done the bar stands at 25; a total of 0 shows 100. As the dialog is
        // modal, setValue also handles pending events, so a click on Annulla gets noticed.
        progress.setValue(total > 0 ? int(qint64(done) * 100 / total) : 100);
        // While the check runs the same value comes again: the window is kept
        // painted (it is modal, so nothing else is clicked meanwhile).
        if (copied && progress.isVisible())
            QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
}

// Starts with a line break because it is added to the end of the closing message; with nothing
// removed it is empty.
QString prunedLine(const QStringList &removed)
{
    if (removed.isEmpty())
        return QString();
    return removed.size() == 1 ? QStringLiteral("\nEliminata la copia più vecchia: %1.").arg(QFileInfo(removed.first()).fileName())
                               : QStringLiteral("\nEliminate le %1 copie più vecchie.").arg(removed.size());
}

// With an administrator password set, it must be typed first.
bool passwordGiven()
{
    const QString stored = form_DB->TableOpzioni->fieldByName(QStringLiteral("PasswordAmministratore"))->asString();
    if (stored.isEmpty())
        return true;
    // The window outlives this call, so its box is emptied before asking and again after the
    // comparison, or the typed password would stay in it.
    openedWindow(frmPass).Edit1->clear();
    Platform::messages().execModal(openedWindow(frmPass));
    const bool given = PasswordAmministratore::matches(stored, openedWindow(frmPass).Edit1->text());
    openedWindow(frmPass).Edit1->clear();
    if (!given)
        Platform::messages().error(QStringLiteral("Password errata: il ripristino non è stato fatto."), errorCaption);
    return given;
}

// For parrocchia.mdb the filter proposes parrocchia-*.mdb. Without a folder of copies the choice
// starts from cartellaArchivio. An empty answer makes ripristina stop.
QString chooseCopy(const QString &folder)
{
    return Platform::messages().chooseFile(
        {FileChoice::OpenFile, QStringLiteral("Ripristina una copia di sicurezza"),
         folder.isEmpty() ? cartellaArchivio() : folder,
         QStringLiteral("Copie di sicurezza|%1-*.mdb|Tutti i file|*").arg(QFileInfo(PercorsoDatabase).completeBaseName())});
}

// A copy that is not a verified copy of this archive is put back only when the
// user, told so with the people on both sides, says so; No is the default.
bool copyAccepted(const QString &copy)
{
    // An empty warning means there is nothing to ask. If the comparison itself fails, the copy is
    // refused.
    QString warning;
    try {
        WaitCursor wait;
        warning = Ripristino::avvertenza(PercorsoDatabase, copy);
    } catch (const SqlError &e) {
        Platform::messages().error(e.message(), errorCaption);
        return false;
    }
    if (warning.isEmpty())
        return true;
    const Message ask{warning, warningCaption, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, QMessageBox::No};
    return Platform::messages().ask(ask) == QMessageBox::Yes;
}

} // namespace

// The custom format is needed because pg_restore, which explainServer proposes for the way back,
// does not read plain SQL dumps.
QString comandoCopiaServer(const QString &archivio, const QDate &oggi)
{
    return QStringLiteral("pg_dump --format=custom --file=pievario-") + oggi.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".dump ") + shellQuoted(PercorsoFile::shownName(archivio));
}

void copiaDiSicurezza()
{
    if (PercorsoFile::isServerArchive(PercorsoDatabase)) {
        explainServer(QStringLiteral("Copia di sicurezza"), false);
        return;
    }
    const ImpostazioniCopie settings = settingsWithFolder();
    if (settings.cartella.isEmpty())
        return;
    CopiaSicurezza::Copia copy;
    try {
        WaitCursor wait;
        copy = takeWithProgress(settings.cartella);
    } catch (const CopiaAnnullata &cancelled) {
        Platform::messages().information(cancelled.message(), warningCaption);
        return;
    } catch (const SqlError &e) {
        Platform::messages().error(e.message(), errorCaption);
        return;
    }
    WaitCursor wait;
    // The pruning comes only after a completed copy: a cancelled or failed one has returned above,
    // with the older copies not yet pruned.
    const QStringList removed = CopieCartella::pota(settings.cartella, {PercorsoDatabase, copy.identita}, settings.copieDaTenere);
    Platform::messages().information(CopiaSicurezza::messaggioCompletata(copy.conteggi) + QStringLiteral("\n\nFile: ") +
                                         QDir::toNativeSeparators(copy.file) + prunedLine(removed),
                                     QStringLiteral("Copia di sicurezza"));
}

// Password, choice, check of the copy, warning and confirmation come in this order; up to there
// each way out leaves the archive in use, and only Ripristino::ripristina replaces it.
void ripristina()
{
    if (PercorsoFile::isServerArchive(PercorsoDatabase)) {
        explainServer(QStringLiteral("Ripristina"), true);
        return;
    }
    if (!passwordGiven())
        return;
    const QString chosen = chooseCopy(ImpostazioniCopie::leggi().cartella);
    if (chosen.isEmpty())
        return;
    try {
        WaitCursor wait;
        CopiaSicurezza::verificaArchivio(chosen);
    } catch (const SqlError &e) {
        Platform::messages().error(QStringLiteral("La copia scelta non si può ripristinare; l'archivio non è stato cambiato.\n\n") +
                                       e.message(),
                                   errorCaption);
        return;
    }
    if (!copyAccepted(chosen))
        return;
    // Read once: the name shown in the question and the replacement itself both use it, and a
    // second reading after the user's answer could make the two differ.
    const QDateTime now = Platform::clock().now();
    // Replacing the archive is not undone by a slip of the Enter key: No is the default.
    const Message confirm{QStringLiteral("Sostituire l'archivio in uso con la copia %1?\n\nL'archivio di adesso sarà conservato "
                                         "accanto ad esso come %2.\nPrima di continuare chiudere Pievario e le stampe sugli "
                                         "altri computer.")
                              .arg(QDir::toNativeSeparators(chosen), Ripristino::nomeConservato(PercorsoDatabase, now)),
                          warningCaption, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::No};
    if (Platform::messages().ask(confirm) != QMessageBox::Yes)
        return;
    QString kept;
    try {
        WaitCursor wait;
        kept = Ripristino::ripristina(PercorsoDatabase, chosen, now);
    } catch (const SqlError &e) {
        Platform::messages().error(e.message(), errorCaption);
        return;
    }
    Platform::messages().information(QStringLiteral("Ripristino completato: l'archivio è ora quello della copia %1.\n"
                                                    "L'archivio di prima è conservato come %2.\n\n"
                                                    "Ora l'archivio viene riaperto dall'inizio.")
                                         .arg(QFileInfo(chosen).fileName(), QDir::toNativeSeparators(kept)),
                                     QStringLiteral("Ripristina"));
    // Last, and only after a successful replacement: the program still has the former archive open
    // in its windows until this call.
    Form1->riapriArchivio();
}

} // namespace CopiaSicurezzaComandi
