#include "TfrmOpzioni.h"

#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "FocusColours.h"
#include "Globali.h"
#include "HelpKey.h"
#include "Launcher.h"
#include "Messages.h"
#include "PasswordAmministratore.h"
#include "PictureButton.h"
#include "ProgramIcons.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "StandardError.h"
#include "TForm1.h"
#include "TextHelpers.h"
#include "Tform_DB.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

TfrmOpzioni *frmOpzioni = nullptr;

namespace {

const QString errorCaption = QStringLiteral("Messaggio di errore");

QToolButton *folderButton(QWidget *parent, const QString &name, const QString &picture, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(programIcon(picture));
    button->setToolTip(hint);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

QString TfrmOpzioni::placeholderPasswordSet()
{
    return QStringLiteral("******** (impostata)");
}

TfrmOpzioni::TfrmOpzioni(QWidget *parent)
    : ProgramWindow({QStringLiteral("frmOpzioni"), QStringLiteral("Opzioni"), 1450, QSize(560, 300)}, parent)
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
    windowLayout()->addWidget(PageControl1);

    connectGuarded(spdHelp, &QToolButton::clicked, this, &TfrmOpzioni::spdHelpClick);
    connectGuarded(spdIndietro, &QToolButton::clicked, this, &TfrmOpzioni::spdIndietroClick);
    connectGuarded(SpeedButton19, &QToolButton::clicked, this, &TfrmOpzioni::SpeedButton19Click);
    connectGuarded(SpeedButton20, &QToolButton::clicked, this, &TfrmOpzioni::SpeedButton20Click);
    connectGuarded(DBLookupComboBox18, &DataLookupCombo::chosen, this, &TfrmOpzioni::DBLookupComboBox18Click);
    connectGuarded(DBLookupComboBox18, &DataLookupCombo::cleared, this, &TfrmOpzioni::DBLookupComboBox18KeyDown);
    connect(DBEdit2, &QLineEdit::textEdited, this, [this] { m_passwordTyped = true; });
}

QWidget *TfrmOpzioni::buildPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabSheet1"));
    auto *form = new QFormLayout(page);

    DBEdit2 = new QLineEdit(page);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setEchoMode(QLineEdit::Password);
    ComboBox1 = new QComboBox(page);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    DBCheckBox18 = new DataCheckBox(page);
    DBCheckBox18->setObjectName(QStringLiteral("DBCheckBox18"));
    DBCheckBox18->setText(QStringLiteral("Visualizza promemoria delle scadenze"));
    DBCheckBox18->setDataSource(form_DB->SourceOpzioni);
    DBCheckBox18->setDataField(QStringLiteral("PromemoriaScadenze"));

    DBEdit23 = new DataEdit(page);
    DBEdit23->setObjectName(QStringLiteral("DBEdit23"));
    DBEdit23->setDataSource(form_DB->SourceOpzioni);
    DBEdit23->setDataField(QStringLiteral("CartellaEsportazioneDocumenti"));
    SpeedButton20 = folderButton(page, QStringLiteral("SpeedButton20"), QStringLiteral("sceglicartella"), QStringLiteral("Scegli la cartella"));
    SpeedButton19 = folderButton(page, QStringLiteral("SpeedButton19"), QStringLiteral("apricartella"), QStringLiteral("Apri la cartella"));
    auto *folder = new QHBoxLayout;
    folder->addWidget(DBEdit23, 1);
    folder->addWidget(SpeedButton20);
    folder->addWidget(SpeedButton19);

    DBLookupComboBox18 = new DataLookupCombo(page);
    DBLookupComboBox18->setObjectName(QStringLiteral("DBLookupComboBox18"));
    DBLookupComboBox18->setDataSource(form_DB->SourceOpzioni);
    DBLookupComboBox18->setDataField(QStringLiteral("TipoEsportazione"));
    DBLookupComboBox18->setListSource(form_DB->SourceTipoEsportazioniCrystalReport);
    DBLookupComboBox18->setKeyField(QStringLiteral("Numero"));
    DBLookupComboBox18->setListField(QStringLiteral("Descrizione"));
    DBLookupComboBox18->setClearsOnDelete(true);

    form->addRow(QStringLiteral("Password Amministratore"), DBEdit2);
    form->addRow(QStringLiteral("Tab iniziale "), ComboBox1);
    form->addRow(QString(), DBCheckBox18);
    form->addRow(QStringLiteral("Cartella Esp. Documenti"), folder);
    form->addRow(QStringLiteral("Formato di esportazione"), DBLookupComboBox18);
    for (QWidget *control : {static_cast<QWidget *>(DBEdit2), static_cast<QWidget *>(DBEdit23), static_cast<QWidget *>(DBLookupComboBox18)})
        FocusColours::attach(control);
    return page;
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
        {FileChoice::Folder, QStringLiteral("Cartella Esp. Documenti"), QFileInfo(PercorsoDatabase).absolutePath(), QString()});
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
