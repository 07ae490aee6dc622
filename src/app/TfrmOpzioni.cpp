/*
 * Lets the user change the options row of the archive and this computer's backup-copy settings, on
 * two tabs of one window. Showing the window refills the controls that are not bound to a field,
 * and leaving it writes them back; there is no way out here that discards changes. The rows bound
 * to the options dataset, and the buttons beside them, work on its current record, which is saved
 * on leaving. The password goes its own way: it is never loaded into its box, and a flag tells
 * whether the user typed a new one.
 */
#include "TfrmOpzioni.h"

#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "EditorForm.h"
#include "Globali.h"
#include "HelpKey.h"
#include "ImpostazioniCopie.h"
#include "Launcher.h"
#include "Messages.h"
#include "PasswordAmministratore.h"
#include "PictureButton.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "StandardError.h"
#include "TForm1.h"
#include "TextHelpers.h"
#include "Tform_DB.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

TfrmOpzioni *frmOpzioni = nullptr;

namespace {

const QString errorCaption = QStringLiteral("Messaggio di errore");

} // namespace

// A text of fixed length, so that it tells nothing of the password's own length.
QString TfrmOpzioni::placeholderPasswordSet()
{
    return QStringLiteral("******** (impostata)");
}

// The pages are built before the signals are connected, because building them is what fills in
// members such as DBLookupComboBox18 and DBEdit2.
TfrmOpzioni::TfrmOpzioni(QWidget *parent)
    : ProgramWindow({QStringLiteral("frmOpzioni"), QStringLiteral("Opzioni"), helpContext, QSize(560, 300)}, parent)
{
    spdHelp = new PictureButton(QStringLiteral("spdHelp"), QStringLiteral("Aiuto"), QStringLiteral("Guida in linea del programma"),
                                QStringLiteral("aiuto"), this);
    spdIndietro = new PictureButton(QStringLiteral("spdIndietro"), QStringLiteral("Indietro"), QStringLiteral("Torna indietro"),
                                    QStringLiteral("indietro"), this);
    toolBar()->addWidget(spdHelp);
    toolBar()->addStretch();
    toolBar()->addWidget(spdIndietro);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(buildPage(), QStringLiteral("Opzioni"));
    PageControl1->addTab(buildCopiePage(), QStringLiteral("Copie di sicurezza"));
    windowLayout()->addWidget(PageControl1);

    connectGuarded(spdHelp, &QToolButton::clicked, this, &TfrmOpzioni::spdHelpClick);
    connectGuarded(spdIndietro, &QToolButton::clicked, this, &TfrmOpzioni::spdIndietroClick);
    connectGuarded(DBLookupComboBox18, &DataLookupCombo::chosen, this, &TfrmOpzioni::DBLookupComboBox18Click);
    connectGuarded(DBLookupComboBox18, &DataLookupCombo::cleared, this, &TfrmOpzioni::DBLookupComboBox18KeyDown);
    // textEdited is emitted for the user's typing but not for clear() or setText(), so emptying
    // the box from code does not count as a new password.
    connect(DBEdit2, &QLineEdit::textEdited, this, [this] { m_passwordTyped = true; });
}

// The password and the initial tab are given no field name: FormActivate and spdIndietroClick
// carry their values by hand. The other rows name the field of the options row they show.
QWidget *TfrmOpzioni::buildPage()
{
    const auto text = [](const char *t) { return QString::fromUtf8(t); };
    const LookupList exportKinds{form_DB->SourceTipoEsportazioniCrystalReport, text("Numero"), text("Descrizione"), true};
    const EditorPage page{
        text("TabSheet1"),
        QString(),
        QString(),
        {Row::password(text("Password Amministratore"), text("DBEdit2")).keeping(RowHabits::ColoursOnly).into(DBEdit2),
         Row::choice(text("Tab iniziale "), text("ComboBox1")).keeping(RowHabits::None).into(ComboBox1),
         Row::check(text("Visualizza promemoria delle scadenze"), text("DBCheckBox18"), text("PromemoriaScadenze"))
             .keeping(RowHabits::None)
             .into(DBCheckBox18),
         Row::edit(text("Cartella Esp. Documenti"), text("DBEdit23"), text("CartellaEsportazioneDocumenti"))
             .withButtons(
                 {sideButton(this, "SpeedButton20", "sceglicartella", "Scegli la cartella", &TfrmOpzioni::SpeedButton20Click)
                      .into(SpeedButton20),
                  sideButton(this, "SpeedButton19", "apricartella", "Apri la cartella", &TfrmOpzioni::SpeedButton19Click)
                      .into(SpeedButton19)})
             .keeping(RowHabits::ColoursOnly)
             .into(DBEdit23),
         Row::lookup(text("Formato di esportazione"), text("DBLookupComboBox18"), text("TipoEsportazione"), exportKinds)
             .keeping(RowHabits::ColoursOnly)
             .into(DBLookupComboBox18)}};
    auto *form = new EditorForm(form_DB->SourceOpzioni, this);
    return form->buildPage(page);
}

// The copies' settings: a folder chosen (never typed, so that it exists when
// chosen), and two numbers.
QWidget *TfrmOpzioni::buildCopiePage()
{
    const auto text = [](const char *t) { return QString::fromUtf8(t); };
    // The number of copies to keep starts at 1, so the page cannot ask for none; the days of the
    // reminder may go down to 0.
    EditorPage page{
        text("TabSheetCopie"),
        QString(),
        QString(),
        {Row::text(text("Cartella delle copie"), text("edtCartellaCopie"))
             .withButtons({sideButton(this, "btnCartellaCopie", "sceglicartella", "Scegli la cartella delle copie di sicurezza",
                                      &TfrmOpzioni::btnCartellaCopieClick)
                               .into(btnCartellaCopie)})
             .keeping(RowHabits::ColoursOnly)
             .into(edtCartellaCopie),
         Row::number(text("Copie verificate da tenere"), text("spnCopieDaTenere"), {1, 999}).into(spnCopieDaTenere),
         Row::number(text("Avvisa se nessuna copia da"), text("spnGiorniPromemoria"), {0, 365, text(" giorni"), text("mai")})
             .into(spnGiorniPromemoria)}};
    page.note = text("Impostazioni di questo computer. Le copie più vecchie sono eliminate solo se "
                     "verificate da Pievario; l'avviso compare all'avvio, una volta al giorno.");
    // No data source here: these values belong to ImpostazioniCopie, not to the archive, and pass
    // through loadCopie and saveCopie.
    auto *form = new EditorForm(nullptr, this);
    QWidget *built = form->buildPage(page);
    // Read-only stops typing but not setText, which the folder button and loadCopie use.
    edtCartellaCopie->setReadOnly(true);
    return built;
}

// The folder is shown with the platform's separators, and saveCopie turns them back: on Windows
// C:/Copie appears as C:\Copie and is stored as C:/Copie again.
void TfrmOpzioni::loadCopie()
{
    const ImpostazioniCopie settings = ImpostazioniCopie::leggi();
    edtCartellaCopie->setText(QDir::toNativeSeparators(settings.cartella));
    spnCopieDaTenere->setValue(settings.copieDaTenere);
    spnGiorniPromemoria->setValue(settings.giorniPromemoria);
}

// The settings are read again before the three values are replaced, so that whatever else they
// hold is written back as it was.
void TfrmOpzioni::saveCopie()
{
    ImpostazioniCopie settings = ImpostazioniCopie::leggi();
    settings.cartella = QDir::fromNativeSeparators(edtCartellaCopie->text());
    settings.copieDaTenere = spnCopieDaTenere->value();
    settings.giorniPromemoria = spnGiorniPromemoria->value();
    settings.scrivi();
}

// The choice is only put in the box; it is stored when the window is left. Cancelling gives an
// empty path, which leaves the box as it was.
void TfrmOpzioni::btnCartellaCopieClick()
{
    const QString start = edtCartellaCopie->text().isEmpty() ? cartellaArchivio() : edtCartellaCopie->text();
    const QString chosen =
        Platform::messages().chooseFile({FileChoice::Folder, QStringLiteral("Cartella delle copie di sicurezza"), start, QString()});
    if (!chosen.isEmpty() && QFileInfo(chosen).isDir())
        edtCartellaCopie->setText(QDir::toNativeSeparators(chosen));
}

// Refilling at each show lets the same window object be opened again with current values.
void TfrmOpzioni::showEvent(QShowEvent *event)
{
    ProgramWindow::showEvent(event);
    FormActivate();
}

void TfrmOpzioni::FormActivate()
{
    // The names are copied from the main window's tabs once; without the flag each new showing
    // would add them again. Keeping their order makes the position in the list equal to the tab's
    // index, which is the number stored in TabIniziale: a stored 2 selects the third tab.
    if (!m_tabsListed) {
        for (int i = 0; i < Form1->pgcBarra->count(); ++i)
            ComboBox1->addItem(Form1->pgcBarra->tabText(i));
        m_tabsListed = true;
    }
    ComboBox1->setCurrentIndex(int(form_DB->TableOpzioni->fieldByName(QStringLiteral("TabIniziale"))->asInteger()));
    // The password is never shown: a set one is told by a fixed text.
    DBEdit2->clear();
    DBEdit2->setPlaceholderText(storedPassword().isEmpty() ? QString() : placeholderPasswordSet());
    // Reset after the box is emptied, so that leaving without typing keeps the stored password.
    m_passwordTyped = false;
    loadCopie();
}

// The text as it stands in the options row, which may or may not be in protected form yet; empty
// means that no password is set.
QString TfrmOpzioni::storedPassword() const
{
    return form_DB->TableOpzioni->fieldByName(QStringLiteral("PasswordAmministratore"))->asString();
}

// Leaving this way saves just as the "Indietro" button does.
void TfrmOpzioni::leave()
{
    spdIndietroClick();
}

// Saves everything and closes. The options row and the copies' settings are saved under separate
// guards, so an error in the first does not keep the second from being tried, and the window
// closes in either case.
void TfrmOpzioni::spdIndietroClick()
{
    guarded([this] {
        Dataset *opzioni = form_DB->TableOpzioni;
        const QString stored = storedPassword();
        // The row may already hold pending changes from the folder button or the export kind; they
        // are saved together with those made here.
        opzioni->edit();
        opzioni->fieldByName(QStringLiteral("TabIniziale"))->setAsInteger(ComboBox1->currentIndex());
        Field *password = opzioni->fieldByName(QStringLiteral("PasswordAmministratore"));
        // Three cases: a typed password is protected and replaces the old one, even if the box was
        // emptied again after typing; an untouched one still stored unprotected is converted now;
        // otherwise the field is left alone, since protecting an already protected text would make
        // it stop matching.
        if (m_passwordTyped)
            password->setAsString(PasswordAmministratore::protect(DBEdit2->text()));
        else if (!stored.isEmpty() && !PasswordAmministratore::isProtected(stored))
            password->setAsString(PasswordAmministratore::protect(stored));
        InserisciRecord(opzioni, QStringLiteral("Id"));
    });
    guarded([this] { saveCopie(); });
    // The window object outlives its closing, so the typed password is not left in the box.
    // accept() then ends the modal run.
    DBEdit2->clear();
    m_passwordTyped = false;
    accept();
}

void TfrmOpzioni::spdHelpClick()
{
    HelpKey::press(spdHelp);
}

// Opens the export folder in the file manager.
void TfrmOpzioni::SpeedButton19Click()
{
    Field *folder = form_DB->TableOpzioni->fieldByName(QStringLiteral("CartellaEsportazioneDocumenti"));
    // Only a null field stops here. An empty text goes on to the folder test, fails it and gets
    // the other message.
    if (folder->isNull()) {
        Platform::messages().error(QStringLiteral("Attenzione manca la Cartella di Lavoro"), errorCaption);
        return;
    }
    const QString path = folder->asString();
    // The folder may have been removed or its share disconnected since it was chosen, so it is
    // tested each time before it is opened.
    if (QFileInfo(path).isDir())
        Platform::launcher().openPath(path);
    else
        Platform::messages().error(QStringLiteral("la Cartella: ") + path + QStringLiteral(" non esiste più o non è raggiungibile!!!"),
                                   errorCaption);
}

// Chooses the export folder, starting from the archive's folder.
void TfrmOpzioni::SpeedButton20Click()
{
    const QString chosen = Platform::messages().chooseFile(
        {FileChoice::Folder, QStringLiteral("Cartella Esp. Documenti"), cartellaArchivio(), QString()});
    // An empty path means the user cancelled; the options row is not even put in edit then.
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return;
    // The row is left in edit: the folder is saved with the rest by spdIndietroClick.
    form_DB->TableOpzioni->edit();
    form_DB->TableOpzioni->fieldByName(QStringLiteral("CartellaEsportazioneDocumenti"))
        ->setAsString(AggiungiSeparatorePercorso(QDir::toNativeSeparators(chosen)));
}

// A kind chosen: its number and its extension go into the options row.
void TfrmOpzioni::DBLookupComboBox18Click()
{
    // The values come from the current record of the kinds dataset, so the list must already have
    // moved it to the chosen kind. With no record, or one without a number, the options row is not
    // touched.
    Dataset *kinds = form_DB->TableTipoEsportazioniCrystalReport;
    if (kinds->isEmpty() || kinds->fieldByName(QStringLiteral("Numero"))->isNull())
        return;
    Dataset *opzioni = form_DB->TableOpzioni;
    // Number and extension are set together so that the stored extension always belongs to the
    // stored kind.
    opzioni->edit();
    opzioni->fieldByName(QStringLiteral("TipoEsportazione"))->setAsInteger(kinds->fieldByName(QStringLiteral("Numero"))->asInteger());
    opzioni->fieldByName(QStringLiteral("EstensioneEsportazione"))->setAsString(kinds->fieldByName(QStringLiteral("Estensione"))->asString());
}

// Backspace or Delete: no export kind.
void TfrmOpzioni::DBLookupComboBox18KeyDown()
{
    Dataset *opzioni = form_DB->TableOpzioni;
    opzioni->edit();
    // Both fields become null together; clearing the number alone would leave the extension of a
    // kind no longer chosen.
    opzioni->fieldByName(QStringLiteral("TipoEsportazione"))->clear();
    opzioni->fieldByName(QStringLiteral("EstensioneEsportazione"))->clear();
}
