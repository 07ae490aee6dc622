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

QString TfrmOpzioni::placeholderPasswordSet()
{
    return QStringLiteral("******** (impostata)");
}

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
    connect(DBEdit2, &QLineEdit::textEdited, this, [this] { m_passwordTyped = true; });
}

QWidget *TfrmOpzioni::buildPage()
{
    const auto text = [](const char *t) { return QString::fromUtf8(t); };
    const LookupList exportKinds{form_DB->SourceTipoEsportazioniCrystalReport, text("Numero"), text("Descrizione"), true};
    const EditorPage page{
        text("TabSheet1"), QString(), QString(),
        {{text("Password Amministratore"), text("DBEdit2"), ControlKind::Password, QString(), {}, {}, {}, {}, RowHabits::ColoursOnly},
         {text("Tab iniziale "), text("ComboBox1"), ControlKind::Choice, QString(), {}, {}, {}, {}, RowHabits::None},
         {text("Visualizza promemoria delle scadenze"), text("DBCheckBox18"), ControlKind::Check, text("PromemoriaScadenze"), {},
          {}, {}, {}, RowHabits::None},
         {text("Cartella Esp. Documenti"), text("DBEdit23"), ControlKind::Edit, text("CartellaEsportazioneDocumenti"),
          {{text("SpeedButton20"), text("sceglicartella"), text("Scegli la cartella"), [this] { SpeedButton20Click(); }},
           {text("SpeedButton19"), text("apricartella"), text("Apri la cartella"), [this] { SpeedButton19Click(); }}},
          {}, {}, {}, RowHabits::ColoursOnly},
         {text("Formato di esportazione"), text("DBLookupComboBox18"), ControlKind::Lookup, text("TipoEsportazione"), {}, {},
          exportKinds, {}, RowHabits::ColoursOnly}}};
    auto *form = new EditorForm(form_DB->SourceOpzioni, this);
    QWidget *built = form->buildPage(page);
    DBEdit2 = form->control<QLineEdit>(text("DBEdit2"));
    ComboBox1 = form->control<QComboBox>(text("ComboBox1"));
    DBCheckBox18 = form->control<DataCheckBox>(text("DBCheckBox18"));
    DBEdit23 = form->control<DataEdit>(text("DBEdit23"));
    DBLookupComboBox18 = form->control<DataLookupCombo>(text("DBLookupComboBox18"));
    SpeedButton19 = form->control<QToolButton>(text("SpeedButton19"));
    SpeedButton20 = form->control<QToolButton>(text("SpeedButton20"));
    return built;
}

// The copies' settings: a folder chosen (never typed, so that it exists when
// chosen), and two numbers.
QWidget *TfrmOpzioni::buildCopiePage()
{
    const auto text = [](const char *t) { return QString::fromUtf8(t); };
    const EditorPage page{text("TabSheetCopie"), QString(), QString(),
                          {{text("Cartella delle copie"), text("edtCartellaCopie"), ControlKind::Text, QString(),
                            {sideButton(this, "btnCartellaCopie", "sceglicartella", "Scegli la cartella delle copie di sicurezza",
                                        &TfrmOpzioni::btnCartellaCopieClick)},
                            {}, {}, {}, RowHabits::ColoursOnly}}};
    auto *form = new EditorForm(nullptr, this);
    QWidget *built = form->buildPage(page);
    edtCartellaCopie = form->control<QLineEdit>(text("edtCartellaCopie"));
    edtCartellaCopie->setReadOnly(true);
    btnCartellaCopie = form->control<QToolButton>(text("btnCartellaCopie"));
    auto *rows = built->findChild<QFormLayout *>();
    spnCopieDaTenere = new QSpinBox(built);
    spnCopieDaTenere->setObjectName(text("spnCopieDaTenere"));
    spnCopieDaTenere->setRange(1, 999);
    rows->addRow(text("Copie verificate da tenere"), spnCopieDaTenere);
    spnGiorniPromemoria = new QSpinBox(built);
    spnGiorniPromemoria->setObjectName(text("spnGiorniPromemoria"));
    spnGiorniPromemoria->setRange(0, 365);
    spnGiorniPromemoria->setSpecialValueText(text("mai"));
    spnGiorniPromemoria->setSuffix(text(" giorni"));
    rows->addRow(text("Avvisa se nessuna copia da"), spnGiorniPromemoria);
    auto *note = new QLabel(text("Impostazioni di questo computer. Le copie più vecchie sono eliminate solo se "
                                 "verificate da Pievario; l'avviso compare all'avvio, una volta al giorno."),
                            built);
    note->setWordWrap(true);
    rows->addRow(note);
    return built;
}

void TfrmOpzioni::loadCopie()
{
    const ImpostazioniCopie settings = ImpostazioniCopie::leggi();
    edtCartellaCopie->setText(QDir::toNativeSeparators(settings.cartella));
    spnCopieDaTenere->setValue(settings.copieDaTenere);
    spnGiorniPromemoria->setValue(settings.giorniPromemoria);
}

void TfrmOpzioni::saveCopie()
{
    ImpostazioniCopie settings = ImpostazioniCopie::leggi();
    settings.cartella = QDir::fromNativeSeparators(edtCartellaCopie->text());
    settings.copieDaTenere = spnCopieDaTenere->value();
    settings.giorniPromemoria = spnGiorniPromemoria->value();
    settings.scrivi();
}

void TfrmOpzioni::btnCartellaCopieClick()
{
    const QString start = edtCartellaCopie->text().isEmpty() ? cartellaArchivio() : edtCartellaCopie->text();
    const QString chosen =
        Platform::messages().chooseFile({FileChoice::Folder, QStringLiteral("Cartella delle copie di sicurezza"), start, QString()});
    if (!chosen.isEmpty() && QFileInfo(chosen).isDir())
        edtCartellaCopie->setText(QDir::toNativeSeparators(chosen));
}

void TfrmOpzioni::showEvent(QShowEvent *event)
{
    ProgramWindow::showEvent(event);
    FormActivate();
}

void TfrmOpzioni::FormActivate()
{
    if (!m_tabsListed) {
        for (int i = 0; i < Form1->pgcBarra->count(); ++i)
            ComboBox1->addItem(Form1->pgcBarra->tabText(i));
        m_tabsListed = true;
    }
    ComboBox1->setCurrentIndex(int(form_DB->TableOpzioni->fieldByName(QStringLiteral("TabIniziale"))->asInteger()));
    // The password is never shown: a set one is told by a fixed text.
    DBEdit2->clear();
    DBEdit2->setPlaceholderText(storedPassword().isEmpty() ? QString() : placeholderPasswordSet());
    m_passwordTyped = false;
    loadCopie();
}

QString TfrmOpzioni::storedPassword() const
{
    return form_DB->TableOpzioni->fieldByName(QStringLiteral("PasswordAmministratore"))->asString();
}

void TfrmOpzioni::leave()
{
    spdIndietroClick();
}

void TfrmOpzioni::spdIndietroClick()
{
    guarded([this] {
        Dataset *opzioni = form_DB->TableOpzioni;
        const QString stored = storedPassword();
        opzioni->edit();
        opzioni->fieldByName(QStringLiteral("TabIniziale"))->setAsInteger(ComboBox1->currentIndex());
        Field *password = opzioni->fieldByName(QStringLiteral("PasswordAmministratore"));
        if (m_passwordTyped)
            password->setAsString(PasswordAmministratore::protect(DBEdit2->text()));
        else if (!stored.isEmpty() && !PasswordAmministratore::isProtected(stored))
            password->setAsString(PasswordAmministratore::protect(stored));
        InserisciRecord(opzioni, QStringLiteral("Id"));
    });
    guarded([this] { saveCopie(); });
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
    if (folder->isNull()) {
        Platform::messages().error(QStringLiteral("Attenzione manca la Cartella di Lavoro"), errorCaption);
        return;
    }
    const QString path = folder->asString();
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
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        return;
    form_DB->TableOpzioni->edit();
    form_DB->TableOpzioni->fieldByName(QStringLiteral("CartellaEsportazioneDocumenti"))
        ->setAsString(AggiungiSeparatorePercorso(QDir::toNativeSeparators(chosen)));
}

// A kind chosen: its number and its extension go into the options row.
void TfrmOpzioni::DBLookupComboBox18Click()
{
    Dataset *kinds = form_DB->TableTipoEsportazioniCrystalReport;
    if (kinds->isEmpty() || kinds->fieldByName(QStringLiteral("Numero"))->isNull())
        return;
    Dataset *opzioni = form_DB->TableOpzioni;
    opzioni->edit();
    opzioni->fieldByName(QStringLiteral("TipoEsportazione"))->setAsInteger(kinds->fieldByName(QStringLiteral("Numero"))->asInteger());
    opzioni->fieldByName(QStringLiteral("EstensioneEsportazione"))->setAsString(kinds->fieldByName(QStringLiteral("Estensione"))->asString());
}

// Backspace or Delete: no export kind.
void TfrmOpzioni::DBLookupComboBox18KeyDown()
{
    Dataset *opzioni = form_DB->TableOpzioni;
    opzioni->edit();
    opzioni->fieldByName(QStringLiteral("TipoEsportazione"))->clear();
    opzioni->fieldByName(QStringLiteral("EstensioneEsportazione"))->clear();
}
