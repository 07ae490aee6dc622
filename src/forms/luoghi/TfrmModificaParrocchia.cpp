/*
 * Edits the parish row of db.TableParrocchia, together with two things that need more than a bound
 * box: the signatory's title and the logo. The title lives in ParrocchiaFirma, so it is read by
 * showEvent and written by store once the parish row has been stored. The logo passes through
 * DBImage1 as bytes, which LogoParrocchia converts from and to files; an empty array means that
 * there is none. Failures in the logo's handlers are reported through showError.
 */
#include "TfrmModificaParrocchia.h"

#include "Comuni.h"
#include "DataEdit.h"
#include "DataImage.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "EditorForm.h"
#include "ImageEditor.h"
#include "LogoParrocchia.h"
#include "Messages.h"
#include "Platform.h"
#include "ProgramPlaces.h"
#include "StandardError.h"
#include "Tform_DB.h"
#include "Transaction.h"

#include <QComboBox>
#include <QLineEdit>

#include <QFileInfo>
#include <QImage>

TfrmModificaParrocchia *frmModificaParrocchia = nullptr;

namespace {

const QString errorCaption = QStringLiteral("Messaggio di errore");
const QString logoFile = QStringLiteral("Logo.bmp");

} // namespace

TfrmModificaParrocchia::TfrmModificaParrocchia(Tform_DB &db, QWidget *parent)
    : EditWindow({QStringLiteral("frmModificaParrocchia"), QStringLiteral("Parrocchia"), helpContext, QSize(600, 460)},
                 db.TableParrocchia, parent),
      m_db(db)
{
    setForm(db.SourceParrocchia);
    addPage({QStringLiteral("Panel1"), QString(), QString(), rows()});
    // addPage has just built the rows, so DBImage1 and cmbTitoloFirma can be used from here on.
    DBImage1->setMinimumSize(300, 180);
    DBImage1->setFrameShape(QFrame::StyledPanel);
    // Must come before lineEdit() is used below, since a combo box that is not editable has none.
    // It also lets loadSignatory show a stored title that is not among the offered ones.
    cmbTitoloFirma->setEditable(true);
    cmbTitoloFirma->addItems(signatoryTitles());
    cmbTitoloFirma->setToolTip(QStringLiteral("Il titolo stampato sopra la firma dei certificati e dei documenti"));
    // What the user chooses or types is a change to save, as in the bound boxes.
    connect(cmbTitoloFirma, &QComboBox::textActivated, this, [this] { setChanged(true); });
    // textActivated and textEdited answer only to the user. The setCurrentText call in
    // loadSignatory raises neither, so showing the stored title does not mark the record as
    // changed.
    connect(cmbTitoloFirma->lineEdit(), &QLineEdit::textEdited, this, [this] { setChanged(true); });
    connectGuarded(DBLookupComboBox1, &DataLookupCombo::chosen, this, &TfrmModificaParrocchia::DBLookupComboBox1Click);
}

QList<EditorRow> TfrmModificaParrocchia::rows()
{
    // The inner lambda copies 'this' and the method pointer because the button calls it long after
    // side() and rows() have returned; a captured reference to 'click' would then be dangling.
    auto side = [this](const char *name, const char *picture, const char *hint, void (TfrmModificaParrocchia::*click)(),
                       const char *caption = "") {
        return SideButton{QString::fromLatin1(name), QString::fromLatin1(picture), QString::fromUtf8(hint),
                          [this, click] { (this->*click)(); }, QString::fromUtf8(caption)};
    };
    return {
        Row::edit(QStringLiteral("Parrocchia"), QStringLiteral("DBEdit1"), QStringLiteral("RagioneSociale"))
            .refusingEmpty(QStringLiteral("Attenzione manca la Descrizione della Parrocchia"))
            .into(DBEdit1),
        Row::lookup(QStringLiteral("Comune"), QStringLiteral("DBLookupComboBox1"), QStringLiteral("Comune_Id"),
                    {m_db.SourceComuni, QStringLiteral("Id"), QStringLiteral("COMUNE")})
            .withButtons({side("SpeedButton1", "aggiungi", "Nuovo Comune", &TfrmModificaParrocchia::SpeedButton1Click),
                          side("SpeedButton2", "avanti", "Apri il Comune", &TfrmModificaParrocchia::SpeedButton2Click)})
            .into(DBLookupComboBox1),
        Row::edit(QStringLiteral("Indirizzo"), QStringLiteral("DBEdit2"), QStringLiteral("Indirizzo")).into(DBEdit2),
        Row::edit(QStringLiteral("Cap"), QStringLiteral("DBEdit3"), QStringLiteral("Cap")).into(DBEdit3),
        Row::lookup(QStringLiteral("Diocesi"), QStringLiteral("DBLookupComboBox2"), QStringLiteral("Diocesi_Id"),
                    {m_db.SourceDiocesi, QStringLiteral("Id"), QStringLiteral("Descrizione")})
            .into(DBLookupComboBox2),
        Row::choice(QStringLiteral("Firma dei documenti"), QStringLiteral("cmbTitoloFirma")).into(cmbTitoloFirma),
        Row::image(QStringLiteral("Carica Immagine nel db"), QStringLiteral("DBImage1"), QStringLiteral("Logo"))
            .withButtons(
                {side("btnCancella", "elimina", "Toglie il logo", &TfrmModificaParrocchia::btnCancellaClick, "Cancella"),
                 side("btnCaricaDaFile", "apricartella", "Carica il logo da un file d'immagine",
                      &TfrmModificaParrocchia::btnCaricaDaFileClick, "Carica da File"),
                 side("btnSalvaImmagine", "salva", "Salva il logo in un file", &TfrmModificaParrocchia::btnSalvaImmagineClick,
                      "Salva come immagine"),
                 side("btnModificaLogo", "esporta", "Apre Logo.bmp della cartella del programma in un programma di disegno",
                      &TfrmModificaParrocchia::btnModificaLogoClick, "Modifica file Logo")})
            .labelNamed(QStringLiteral("Label6"))
            .into(DBImage1),
    };
}

// Pairs of label and patterns parted by '|', the patterns of one pair by ';'. The first pair takes
// all four extensions together, the others one each.
QString TfrmModificaParrocchia::pictureFilter()
{
    return QStringLiteral("Immagini (*.png;*.jpg;*.jpeg;*.bmp;)|*.png;*.jpg;*.jpeg;*.bmp;|Bitmaps (*.bmp)|*.bmp|"
                          "Portable Network Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|"
                          "JPEG Image File (*.jpeg)|*.jpeg");
}

bool TfrmModificaParrocchia::checksPass()
{
    return requiredRowsFilled(errorCaption);
}

// Stored as it stands: edit state, post, and back into edit state; then the
// title of who signs.
void TfrmModificaParrocchia::store()
{
    // The title is written only after the parish row has been accepted, so a refused record leaves
    // ParrocchiaFirma untouched as well.
    if (storeRecord(query()))
        storeSignatory();
}

// Each time the window opens it shows the title as the archive has it.
void TfrmModificaParrocchia::showEvent(QShowEvent *event)
{
    // The title is not a bound field and does not follow the record by itself; it is read here,
    // before the base class handles the event.
    guarded([this] { loadSignatory(); });
    EditWindow::showEvent(event);
}

// The parish's title, or the first of the list ("Il Parroco") when it has none.
void TfrmModificaParrocchia::loadSignatory()
{
    // findField may give null, and then the box keeps the text it has.
    const Field *id = query()->findField(QStringLiteral("Id"));
    if (!id)
        return;
    const qint64 parish = id->asInteger();
    auto row =
        m_db.Connessione.query(QStringLiteral("SELECT TitoloFirmatario FROM ParrocchiaFirma WHERE Parrocchia_Id = ?"), {parish});
    // A parish without a row and one whose title is blank both end as an empty string, which the
    // next line turns into the first offered title.
    const QString title = row->next() ? row->text(0).trimmed() : QString();
    cmbTitoloFirma->setCurrentText(title.isEmpty() ? signatoryTitles().first() : title);
}

// One row for the parish, replaced in one transaction; an empty box stores
// nothing, and the documents print "Il Parroco".
void TfrmModificaParrocchia::storeSignatory()
{
    // The title is filed under the parish's Id, so the record must already have its key when this
    // runs.
    const qint64 parish = query()->fieldByName(QStringLiteral("Id"))->asInteger();
    // Outer blanks go and inner runs shrink to one: "  Il   Parroco " becomes "Il Parroco". A box
    // holding only blanks therefore counts as empty.
    const QString title = cmbTitoloFirma->currentText().simplified();
    // Delete and insert belong together: if the insert fails, the commit is not reached and the
    // old title is not lost.
    Transaction transaction(m_db.Connessione);
    m_db.Connessione.execute(QStringLiteral("DELETE FROM ParrocchiaFirma WHERE Parrocchia_Id = ?"), {parish});
    // Without a title the delete stands alone, and loadSignatory will show the default next time.
    // A longer title is cut: of 120 characters the first 100 are stored.
    if (!title.isEmpty())
        m_db.Connessione.execute(QStringLiteral("INSERT INTO ParrocchiaFirma (Parrocchia_Id, TitoloFirmatario) VALUES (?, ?)"),
                                 {parish, title.left(100)});
    transaction.commit();
}

// The order matters: loadSignatory takes first() as the default, so the list must not be empty and
// a new title belongs after "Il Parroco".
QStringList TfrmModificaParrocchia::signatoryTitles()
{
    return {QStringLiteral("Il Parroco"), QStringLiteral("L'Amministratore parrocchiale"),
            QStringLiteral("Il Vicario parrocchiale"), QStringLiteral("Il Parroco moderatore"),
            QStringLiteral("Il Vicario foraneo")};
}

void TfrmModificaParrocchia::DBLookupComboBox1Click()
{
    query()->edit();
    // Reads the current row of TableComuni, so it relies on the lookup having moved that list to
    // the chosen municipality. A postcode typed by hand before is overwritten.
    query()->fieldByName(QStringLiteral("Cap"))->setValue(m_db.TableComuni->fieldByName(QStringLiteral("CAP"))->value());
}

void TfrmModificaParrocchia::SpeedButton1Click()
{
    nuovoComune();
}

void TfrmModificaParrocchia::SpeedButton2Click()
{
    // The key is taken from the record's own field, not from the text shown in the combo.
    apriComune(query()->fieldByName(QStringLiteral("Comune_Id"))->asInteger());
}

void TfrmModificaParrocchia::btnCancellaClick()
{
    // An empty array is the sign for "no logo" that the save and edit buttons test for.
    DBImage1->setUserPicture(QByteArray());
}

void TfrmModificaParrocchia::btnCaricaDaFileClick()
{
    // The title of the dialog comes from the data module, but the filter is this class's own.
    const QString chosen = Platform::messages().chooseFile(
        {FileChoice::OpenFile, m_db.OpenPictureDialog.title, Platform::programFolder(), pictureFilter()});
    // An empty name means that no file was chosen; the logo stays as it is.
    if (chosen.isEmpty())
        return;
    QString error;
    // An empty result is the failure, with its reason in 'error'. The picture is replaced only on
    // success, so an unreadable file does not cost the present logo.
    const QByteArray logo = LogoParrocchia::fromFile(chosen, &error);
    if (logo.isEmpty())
        showError(error);
    else
        DBImage1->setUserPicture(logo);
}

void TfrmModificaParrocchia::btnSalvaImmagineClick()
{
    // Without a logo the handler ends before any dialog is opened.
    const QByteArray logo = DBImage1->pictureData();
    if (logo.isEmpty())
        return;
    const QString chosen = Platform::messages().chooseFile(
        {FileChoice::SaveFile, m_db.SavePictureDialog.title, Platform::programFolder(), m_db.SavePictureDialog.filter});
    QString error;
    // The name is tested first, so a dialog left without a choice neither writes a file nor
    // reports an error.
    if (!chosen.isEmpty() && !LogoParrocchia::saveAs(logo, chosen, &error))
        showError(error);
}

// The file is made from the stored logo (a white sheet when there is none)
// when it is missing, so that the editor has a picture to open.
void TfrmModificaParrocchia::btnModificaLogoClick()
{
    // The name is appended directly, so dataFolder() has to end with a separator.
    const QString file = ProgramPlaces::current().dataFolder() + logoFile;
    // A Logo.bmp already there is opened as it stands, even when it differs from the logo in the
    // box. Changes made in the drawing program reach the record only through "Carica da File".
    if (!QFileInfo::exists(file)) {
        QByteArray logo = DBImage1->pictureData();
        if (logo.isEmpty()) {
            // A new QImage holds undefined pixels, hence the fill before it is turned into a
            // bitmap.
            QImage sheet(300, 150, QImage::Format_RGB32);
            sheet.fill(Qt::white);
            logo = LogoParrocchia::toBitmap(sheet);
        }
        QString error;
        // When the file cannot be written the handler stops here, since the editor would have
        // nothing to open.
        if (!LogoParrocchia::saveAs(logo, file, &error))
            return showError(error);
    }
    if (!ImageEditor::open(file))
        showError(QStringLiteral("Impossibile aprire ") + file
                  + QStringLiteral(" in un programma di disegno: installare un programma per le immagini (per esempio "
                                   "kolourpaint) o indicarne uno alla voce EditorImmagini del file ")
                  + ImageEditor::settingsFile() + QStringLiteral(" nella cartella del programma."));
}

void TfrmModificaParrocchia::showError(const QString &text)
{
    Platform::messages().error(text, errorCaption);
}
