// The main window's start-up sequence, "Lavora in Rete" and the exit.

#include "TForm1.h"

#include "Parrocchia.h"

#include "ArchiveUpgrade.h"
#include "Clock.h"
#include "DateValue.h"
#include "Globali.h"
#include "GridLayoutMenu.h"
#include "Help.h"
#include "HelpFile.h"
#include "Messages.h"
#include "PasswordAmministratore.h"
#include "PercorsoFile.h"
#include "Platform.h"
#include "PrimoArchivio.h"
#include "ProgramPlaces.h"
#include "PromemoriaCopia.h"
#include "ScriptRunner.h"
#include "SqlCommand.h"
#include "SqlError.h"
#include "StandardError.h"
#include "StringGrid.h"
#include "TextHelpers.h"
#include "Tform_DB.h"
#include "TfrmPass.h"
#include "TfrmPromemoriaScadenze.h"
#include "WindowEntry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTabWidget>

namespace {

const QString scriptFileName = QStringLiteral("SQLAggio.sql");

// The hourglass while the sequence runs, whichever way it ends.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QString pathFile()
{
    return ProgramPlaces::current().pathFile();
}

// An archive made by an earlier build brought up to this one, before any query
// reads it; a refusal leaves it as it was and stops the start with its message.
void aggiornaArchivio()
{
    WaitCursor wait;
    ArchiveUpgrade::upgradeArchive(form_DB->Connessione, PercorsoDatabase);
}

// An archive holding triggers or views, which Pievario's schema never has, is
// told to the user, each named: whoever can write the shared folder may have
// added one to rewrite what Pievario stores (a print request, say) or to copy
// it away. Pievario works on it only once the administrator confirms: by
// answering Sì and, when an administrator password is set, typing it
// (`passwordTyped` then tells the start not to ask it again).
bool confermaOggettiEstranei(ArchiveEngine &archive, const QString &archiveName, bool *passwordTyped = nullptr)
{
    const QStringList objects = archive.triggersAndViews();
    if (objects.isEmpty())
        return true;
    auto opzioni = archive.query(QStringLiteral("select PasswordAmministratore from opzioni"));
    const QString stored = opzioni->next() ? opzioni->text(0) : QString();
    opzioni.reset();
    const QString text =
        QStringLiteral("L'archivio %1 contiene oggetti che Pievario non crea mai:\n\n- %2\n\n"
                       "Un trigger o una vista può cambiare i dati che Pievario vi scrive (per esempio le richieste di "
                       "stampa) o farli leggere ad altri. Può averli aggiunti il tecnico della parrocchia; se non è "
                       "così, l'archivio è stato alterato.\n\nUsare comunque questo archivio?%3\n"
                       "Con «No» Pievario non lo apre: si può scegliere un altro archivio con «Lavora in Rete».")
            .arg(PercorsoFile::shownName(archiveName), objects.join(QStringLiteral("\n- ")),
                 stored.isEmpty() ? QString() : QStringLiteral(" Serve la password dell'amministratore."));
    if (Platform::messages().ask({text, QStringLiteral("Messaggio di avviso"), QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::Warning, QMessageBox::No})
        != QMessageBox::Yes)
        return false;
    if (stored.isEmpty())
        return true;
    openedWindow(frmPass).Edit1->clear();
    Platform::messages().execModal(openedWindow(frmPass));
    if (PasswordAmministratore::matches(stored, openedWindow(frmPass).Edit1->text())) {
        if (passwordTyped)
            *passwordTyped = true;
        return true;
    }
    Platform::messages().error(QStringLiteral("La password dell'amministratore non è quella giusta: Pievario non usa "
                                              "l'archivio %1.")
                                   .arg(PercorsoFile::shownName(archiveName)),
                               QStringLiteral("Messaggio di errore"));
    return false;
}

} // namespace

void TForm1::FormActivate()
{
    // A window the sequence shows (the password, the reminders, an error)
    // gives the activation back to this one when it closes: the sequence
    // already running must not start again inside itself, and one that stopped
    // at an error waits for the user before it is tried again.
    if (AvvioEseguito || m_terminato || m_avvioInCorso || m_avvioInAttesa)
        return;
    m_avvioInCorso = true;
    guarded([this] {
        if (avvio())
            AvvioEseguito = true;
    });
    m_avvioInCorso = false;
    m_avvioInAttesa = !AvvioEseguito && !m_terminato;
}

void TForm1::windowLeft()
{
    // The user went to another window: coming back is a new attempt.
    if (!m_avvioInCorso && !m_sceltaArchivioInCorso)
        m_avvioInAttesa = false;
}

// The sequence itself; false when it stopped early (the program ends, or an
// error it has already shown).
bool TForm1::avvio()
{
    Memo1->clear();
    trovaDatabase();
    controllaGuida();
    apriConnessione();
    bool passwordTyped = false;
    if (!confermaOggettiEstranei(form_DB->Connessione, PercorsoDatabase, &passwordTyped)) {
        form_DB->Connessione.close();
        return false;
    }
    aggiornaArchivio();
    if (!eseguiScriptAggiornamento())
        return false;
    if (!passwordTyped && !controllaPassword())
        return false;

    WaitCursor wait;
    if (!form_DB->Connessione.isOpen())
        apriConnessione();
    pulisciAvvisiDelComputer();
    cmdConnessioneClick();
    leggiParrocchia();
    GridLayoutMenu::loadLayouts(GridLayoutMenu::startUpKeys(), form_DB->TableGriglie);
    pgcBarra->setCurrentIndex(std::clamp(int(form_DB->TableOpzioni->fieldByName(QStringLiteral("TabIniziale"))->asInteger()), 0, 2));
    if (form_DB->TableOpzioni->fieldByName(QStringLiteral("PromemoriaScadenze"))->asBoolean())
        mostraPromemoria();
    PromemoriaCopia::mostraSeServe();
    return true;
}

// percorso.txt names the archive; without it (or with nothing in it) the
// program folder's archivio.mdb is used and written there. The installed
// program keeps percorso.txt in the user's settings folder, and its first start
// finds or makes the archive it names (PrimoArchivio).
void TForm1::trovaDatabase()
{
    const ProgramPlaces places = ProgramPlaces::current();
    places.makeFolders();
    const QString percorso = places.pathFile();
    const bool existed = QFile::exists(percorso);
    // Only the first line is read: a file that is no path at all is told at once.
    const QString named = existed ? PercorsoFile::readArchivePath(percorso) : QString();
    if (!named.trimmed().isEmpty()) {
        PercorsoDatabase = named;
        Memo1->setPlainText(PercorsoFile::shownName(named));
        return;
    }
    PercorsoDatabase = places.installed() ? PrimoArchivio::scegli(places, [this](const QString &path) { provaArchivio(path); })
                                          : places.firstArchive();
    scriviPercorso(PercorsoDatabase);
    if (!existed)
        Platform::clock().pause(100);
}

// The path as Memo1's one line, saved as percorso.txt; nothing is changed when
// the file cannot be written.
void TForm1::scriviPercorso(const QString &path)
{
    QSaveFile file(pathFile());
    const QByteArray content = PercorsoFile::contentFor(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw SqlError(QStringLiteral("Impossibile scrivere il file %1 (%2).\n"
                                      "L'archivio in uso non è stato cambiato: controllare che la cartella del file "
                                      "sia scrivibile.")
                           .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    Memo1->setPlainText(PercorsoFile::shownName(path));
}

void TForm1::controllaGuida()
{
    FileGuida = HelpFile::pathIn(ProgramPlaces::current().deliveredFolder());
    if (!HelpFile::exists(FileGuida))
        Platform::messages().ask({QStringLiteral("File di Help non Trovato\n") + FileGuida, QStringLiteral("Pievario"), QMessageBox::Ok});
    Platform::help().setHelpFile(FileGuida);
}

void TForm1::apriConnessione()
{
    StringaConnessione = stringaConnessionePer(PercorsoDatabase);
    form_DB->Connessione.close();
    form_DB->Connessione.open(PercorsoDatabase, Engine::Mode::ReadWrite);
}

void TForm1::EseguiComando(const QString &sql)
{
    SqlCommand command(form_DB->Connessione);
    command.setCommandText(sql);
    command.execute();
}

// SQLAggio.sql beside the archive: run once, in one transaction, then
// deleted. A failing statement leaves the file for the next start.
bool TForm1::eseguiScriptAggiornamento()
{
    // Beside the archive's file; for an archive on a server, beside percorso.txt.
    const QString folder = PercorsoFile::isServerArchive(PercorsoDatabase) ? ProgramPlaces::current().settingsFolder()
                                                                           : QFileInfo(PercorsoDatabase).absolutePath();
    const QString script = QDir(folder).filePath(scriptFileName);
    if (!QFile::exists(script))
        return true;
    form_DB->Memo1.clear();
    if (!form_DB->Memo1.loadFromFile(script))
        throw SqlError(QStringLiteral("Impossibile leggere lo script di aggiornamento %1").arg(script));
    // All of the script or nothing of it: a failing statement leaves the
    // archive as it was, and the file for the technician.
    runScript(form_DB->Connessione, QDir::toNativeSeparators(script), scriptStatements(form_DB->Memo1.text()));
    if (!QFile::remove(script))
        throw SqlError(QStringLiteral("Lo script di aggiornamento %1 è stato eseguito ma non si può eliminare: "
                                      "va tolto prima del prossimo avvio.").arg(script));
    apriConnessione();
    form_DB->Memo1.clear();
    return true;
}

// With an administrator password set, the prompt comes before anything else is
// read; a wrong entry ends the program without a word.
bool TForm1::controllaPassword()
{
    Dataset *opzioni = form_DB->TableOpzioni;
    opzioni->close();
    opzioni->open();
    const QString stored = opzioni->fieldByName(QStringLiteral("PasswordAmministratore"))->asString();
    if (stored.isEmpty())
        return true;
    openedWindow(frmPass).Edit1->clear();
    Platform::messages().execModal(openedWindow(frmPass));
    if (PasswordAmministratore::matches(stored, openedWindow(frmPass).Edit1->text()))
        return true;
    form_DB->Connessione.close();
    terminaProgramma();
    return false;
}

void TForm1::pulisciAvvisiDelComputer()
{
    const QString computer = RaddoppiaApici(NomeComputerLocale);
    EseguiComando(QStringLiteral("delete * from TempAvvisi where NomeComputer ='") + computer + u'\'');
    EseguiComando(QStringLiteral("delete * from TempAvvisiFedeli where NomeComputer ='") + computer + u'\'');
}

void TForm1::cmdConnessioneClick()
{
    Tform_DB &db = *form_DB;
    for (Dataset *q : {db.TableCalendario, db.TableCategoriaFedeli, db.TableClero, db.TableComuni, db.TableFedeli,
                       db.TableFedeliMatrimoni, db.TableFedeliMatrimoniVisualizzazione, db.TableGriglie, db.TableIndirizzi,
                       db.TableNazioni, db.TableOpzioni, db.TableParrocchia, db.TablePersonalizzazioni, db.TableProvince,
                       db.TableRegioni, db.TableStatoCivile, db.TableTempStampa, db.TableTipologiaCalendario, db.TableDiocesi,
                       db.TableProfessioni, db.TableCercaClero, db.TableQualifiche, db.TableTipoEsportazioniCrystalReport,
                       db.TableCercaFedeli, db.TableConiugi, db.TableAvvisi, db.TableTempAvvisi, db.TableTempAvvisiFedeli,
                       db.TableComuniStorici})
        q->close();

    const QString computer = RaddoppiaApici(NomeComputerLocale);
    db.TableTempAvvisiFedeli->setSql(QStringLiteral("select * from TempAvvisiFedeli where NomeComputer ='") + computer + u'\'');
    db.TableTempAvvisiFedeli->open();
    db.TableTempAvvisi->setSql(QStringLiteral("select top 1 * from TempAvvisi where NomeComputer ='") + computer + u'\'');
    db.TableTempAvvisi->open();
    if (db.TableTempAvvisi->isEmpty()) {
        db.TableTempAvvisi->append();
        db.TableTempAvvisi->fieldByName(QStringLiteral("NomeComputer"))->setAsString(NomeComputerLocale);
        db.TableTempAvvisi->post();
        db.TableTempAvvisi->edit();
    }

    for (Dataset *q : {db.TableCalendario, db.TableCategoriaFedeli, db.TableClero, db.TableComuni, db.TableFedeli, db.TableGriglie,
                       db.TableIndirizzi, db.TableNazioni, db.TableOpzioni, db.TableParrocchia, db.TablePersonalizzazioni,
                       db.TableProvince, db.TableRegioni, db.TableStatoCivile, db.TableTempStampa, db.TableTipologiaCalendario,
                       db.TableDiocesi, db.TableProfessioni, db.TableCercaClero, db.TableQualifiche,
                       db.TableTipoEsportazioniCrystalReport, db.TableCercaFedeli, db.TableAvvisi,
                       db.TableFedeliMatrimoni, db.TableFedeliMatrimoniVisualizzazione, db.TableComuniStorici})
        q->open();
    // TableConiugi, the persons the marriages choose from, is read when the
    // marriage editor is first opened (ReadWhenUsed.h).
}

void TForm1::leggiParrocchia()
{
    Field *name = form_DB->TableParrocchia->fieldByName(QStringLiteral("RagioneSociale"));
    if (!name->isNull())
        RagioneSocialeParrocchia = name->asString();
    Label1->setText(designCaptionLabel1() + RagioneSocialeParrocchia);
    setWindowTitle(QStringLiteral("Pievario - ") + RagioneSocialeParrocchia);
}

void TForm1::btnParrocchiaClick()
{
    apriParrocchia();
    leggiParrocchia();
}

// The calendar entries whose reminder is due, in the reminder window.
void TForm1::mostraPromemoria()
{
    const QString today = DataPerSql(Platform::clock().today().toString(QStringLiteral("dd/MM/yyyy")));
    Dataset query(&form_DB->Connessione);
    query.setSql(QStringLiteral("SELECT Calendario.Data, Calendario.Clero, Calendario.TipologiaCalendario, Calendario.Note, "
                                "Calendario.Id FROM Calendario  Where Conclusa=false and DataAvviso <=#") +
                 today + QStringLiteral("# ORDER BY Calendario.DataAvviso"));
    query.open();

    StringGrid *grid = openedWindow(frmPromemoriaScadenze).StringGrid2;
    grid->clearColumns();
    grid->setGridRowCount(2);
    const QStringList titles = {QStringLiteral("Data"), QStringLiteral("Tipologia"), QStringLiteral("Clero"), QStringLiteral("Note"),
                                QStringLiteral("Id")};
    for (int c = 0; c < titles.size(); ++c)
        grid->setCells(c, 0, titles[c]);
    int row = 1;
    for (query.first(); !query.eof(); query.next()) {
        grid->setGridRowCount(grid->gridRowCount() + 1);
        grid->setCells(0, row, query.fieldByName(QStringLiteral("Data"))->asString());
        const char *const texts[] = {"TipologiaCalendario", "Clero", "Note"};
        for (int c = 0; c < 3; ++c) {
            const QString text = query.fieldByName(QLatin1String(texts[c]))->asString();
            if (!text.isEmpty())
                grid->setCells(c + 1, row, text);
        }
        const qint64 id = query.fieldByName(QStringLiteral("Id"))->asInteger();
        if (id > 0)
            grid->setCells(4, row, QString::number(id));
        ++row;
    }
    const bool due = query.recordCount() > 0;
    query.close();
    if (!due)
        return;
    raise();
    activateWindow();
    Platform::clock().pause(100);
    try {
        Platform::messages().execModal(openedWindow(frmPromemoriaScadenze));
    } catch (...) {
        // What goes wrong in the reminder window does not stop the start.
    }
}

void TForm1::btnLavoraReteClick()
{
    m_sceltaArchivioInCorso = true;
    const QString chosen = Platform::messages().chooseFile(
        {FileChoice::OpenFile, QStringLiteral("Lavora in Rete"), cartellaArchivio(), QStringLiteral("Database|archivio.mdb")});
    m_sceltaArchivioInCorso = false;
    if (chosen.isEmpty())
        return;
    // The chosen archive is tried first, and percorso.txt rewritten next: a
    // bad choice leaves the program, and its next start, on the old archive.
    provaArchivio(chosen);
    // A start that had stopped asks for itself when it starts again.
    if (AvvioEseguito) {
        ArchiveEngine probe;
        probe.open(chosen, Engine::Mode::ReadWrite);
        if (!confermaOggettiEstranei(probe, chosen))
            return;
    }
    const QString previous = PercorsoDatabase;
    scriviPercorso(chosen);
    if (!AvvioEseguito) {
        // The start had stopped at an error: it starts again, on this archive.
        m_avvioInAttesa = false;
        FormActivate();
        return;
    }
    try {
        passaAllArchivio(chosen);
    } catch (...) {
        tornaAllArchivio(previous);
        throw;
    }
}

// Opens an archive on a connection of its own and reads its options row, so
// that what is wrong with it is told before anything is switched.
void TForm1::provaArchivio(const QString &path)
{
    ArchiveEngine probe;
    probe.open(path, Engine::Mode::ReadWrite);
    probe.query(QStringLiteral("select count(*) from opzioni"))->next();
}

void TForm1::passaAllArchivio(const QString &path)
{
    PercorsoDatabase = path;
    apriConnessione();
    aggiornaArchivio();
    cmdConnessioneClick();
    // The window's caption keeps the first parish's name.
    leggiParrocchia();
}

// Back to the archive in use before a switch that failed half-way.
void TForm1::tornaAllArchivio(const QString &path)
{
    try {
        scriviPercorso(path);
        passaAllArchivio(path);
    } catch (...) {
        // The error of the switch is the one the user is told.
    }
}

void TForm1::btnEsciClick()
{
    form_DB->Connessione.close();
    terminaProgramma();
}

void TForm1::terminaProgramma()
{
    m_terminato = true;
    Platform::help().closeAll();
    QCoreApplication::exit(0);
}
