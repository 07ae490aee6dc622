// The parish editor: its boxes and lookups, the postcode the municipality
// brings, and the logo, kept as a Windows bitmap whatever file it came from,
// saved back by the name's last three characters and opened in an image editor.

#include "Comuni.h"
#include "DataEdit.h"
#include "DataImage.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "FormsArchive.h"
#include "ImageEditor.h"
#include "Parrocchia.h"
#include "PictureButton.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "TfrmModificaComuni.h"
#include "TfrmModificaParrocchia.h"
#include "Tform_DB.h"

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Wider than high, so a picture turned on its side would show in the size checks. The pixel (20,
// 10) that several tests read lies at its centre.
const QSize pictureSize(40, 20);

// The picture goes through a QBuffer into a byte array, giving the same bytes a file would hold
// without touching the disk. The format must be one Qt can write; the tests pass "BMP", "JPG" and
// "PNG".
QByteArray encoded(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

// The format carries an alpha channel, so a fill with Qt::transparent stays transparent;
// transparentPartsTurnWhite() depends on that.
QImage filled(const QColor &colour)
{
    QImage picture(pictureSize, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// Within what a JPEG's compression may move a colour.
bool near(const QColor &seen, const QColor &expected)
{
    // A difference of up to 7 passes in red, green and blue, and 8 does not: for pure blue (0, 0,
    // 255) a blue of 248 is accepted and 247 refused. Alpha is not compared.
    return qAbs(seen.red() - expected.red()) < 8 && qAbs(seen.green() - expected.green()) < 8
        && qAbs(seen.blue() - expected.blue()) < 8;
}

} // namespace

// Drives the real editor over an archive made anew for each test. A test first prepares the
// replies the program will ask for (files chosen, answers to messages, scripts for windows), then
// presses the buttons, and once open() has returned compares what the archive, the files and the
// recording launcher hold. Replies must be prepared before the press that needs them, and
// cleanup() wants none left over.
class TestParrocchia : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void windowAsTheUserSeesIt();
    void theDialogsAsWritten();
    void aLoadedLogoIsStoredAsABitmap_data();
    void aLoadedLogoIsStoredAsABitmap();
    void transparentPartsTurnWhite();
    void aFileThatIsNotSuchAPictureChangesNothing_data();
    void aFileThatIsNotSuchAPictureChangesNothing();
    void theLogoIsSavedByTheNamesLastThreeCharacters_data();
    void theLogoIsSavedByTheNamesLastThreeCharacters();
    void cancellaEmptiesTheLogo();
    void choosingTheMunicipalityCopiesItsPostcode();
    void aNewMunicipalityCanThenBeChosen();
    void theMunicipalityOpensInItsEditor();
    void backspaceEmptiesALookup_data();
    void backspaceEmptiesALookup();
    void theNameIsRequired_data();
    void theNameIsRequired();
    void theSignatorysTitleIsKept();
    void modificaFileLogoOpensTheFirstEditorFound_data();
    void modificaFileLogoOpensTheFirstEditorFound();
    void modificaFileLogoMakesAMissingFile_data();
    void modificaFileLogoMakesAMissingFile();
    void modificaFileLogoSaysWhenNothingOpensIt();

private:
    // Opens the editor from the launcher and runs the script in it; the script
    // closes it.
    void open(const std::function<void(TfrmModificaParrocchia &)> &script);
    // Asks the archive by SQL, so a test sees what was really stored and not what the editor's
    // boxes still show.
    QString value(const QString &sql) const { return m_archive->value(sql); }
    QByteArray storedLogo() const;
    void storeLogo(const QByteArray &logo);
    QString file(const QString &name) const { return m_files.filePath(name); }
    QString writePicture(const QString &name, const QImage &picture, const char *format) const;
    QString logoFile() const { return m_platform.programFolder().filePath(QStringLiteral("Logo.bmp")); }
    static void choose(DataLookupCombo *lookup, const QString &text);
    // The parish editor and the municipality windows its side buttons open.
    WindowEntries windows() const;

    // Mutable because logoFile() is const and asks the platform for its program folder.
    mutable TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
    // Borrowed from m_archive, which owns it: valid from init() until cleanup() resets the
    // archive, and set again for the next test.
    Tform_DB *m_db = nullptr;
    // Lives as long as the test object, unlike the archive, so files written by one test or data
    // row are still there for the next.
    QTemporaryDir m_files;
};

// The order matters: the rows go in first, the datasets read them again, and the windows are
// created last, over data that is already in place. windowAsTheUserSeesIt() reads the editor's
// boxes without opening it, so they must be filled by the end of this method.
void TestParrocchia::init()
{
    m_platform.reset();
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
    m_db = &m_archive->db();
    // The parish starts with postcode 00000, unlike the 12345 and 54321 of the two municipalities,
    // so a copied postcode can be told from an untouched one. The doubled quote is SQL's way of
    // writing the one in Sant'Anna. The logo starts as null, which the tests of an empty picture
    // count on.
    for (const char *sql : {"insert into Comuni (ID, Comune, Cap) values (90001, 'Borgo di Prova', '12345')",
                            "insert into Comuni (ID, Comune, Cap) values (90002, 'Sant''Anna di Prova', '54321')",
                            "insert into Diocesi (Id, Descrizione) values (9001, 'Diocesi di Prova')",
                            "update Parrocchia set RagioneSociale = 'San Martino', Indirizzo = 'Piazza Duomo 1', "
                            "Cap = '00000', Comune_Id = 90002, Diocesi_Id = 9001, Logo = null"})
        m_archive->execute(QString::fromUtf8(sql));
    // The rows were written by SQL, past the datasets, which have to be read again to show them.
    for (Dataset *query : {m_db->TableComuni, m_db->TableDiocesi, m_db->TableParrocchia})
        query->requery();
    createWindows(windows());
}

void TestParrocchia::cleanup()
{
    // The windows go before the archive, since their entries were built on the m_db that belongs
    // to it; windows() also needs m_db while it is still valid.
    destroyWindows(windows());
    m_archive.reset();
    // A message the platform counts as a failure fails the test here, even if the test's own
    // checks passed.
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    // A reply prepared and never asked for fails the test too, so a test may prepare only what the
    // program will really ask.
    QCOMPARE(m_platform.messages().pending(), 0);
}

// Builds a new list at each call, for init() to create the windows and for cleanup() to destroy
// them. The parish entries can be moved out because the list they come from is a temporary that
// lasts as long as the loop.
WindowEntries TestParrocchia::windows() const
{
    WindowEntries all = Comuni::windowEntries(m_db);
    for (WindowEntry &entry : Parrocchia::windowEntries(m_db))
        all.push_back(std::move(entry));
    return all;
}

void TestParrocchia::open(const std::function<void(TfrmModificaParrocchia &)> &script)
{
    // The script is registered under the window's name before the launcher's call, which then
    // finds it waiting. It is copied into the lambda, and the cast holds because that name belongs
    // to TfrmModificaParrocchia. A QVERIFY that fails inside a script returns from the script
    // alone, and the test goes on after open().
    m_platform.messages().window(QStringLiteral("frmModificaParrocchia"),
                                 [script](QDialog &shown) { script(static_cast<TfrmModificaParrocchia &>(shown)); });
    apriParrocchia();
}

QByteArray TestParrocchia::storedLogo() const
{
    // The bytes travel as hexadecimal text because value() gives a string: a bitmap's "BM" comes
    // as 424D and is turned back below. A null logo comes as the word null, which hex() cannot
    // produce, so it stays distinct from an empty one, whose text is empty.
    const QString hex = value(QStringLiteral("select case when Logo is null then 'null' else hex(Logo) end from Parrocchia where Id = 1"));
    return hex == QLatin1String("null") ? QByteArray("null") : QByteArray::fromHex(hex.toLatin1());
}

void TestParrocchia::storeLogo(const QByteArray &logo)
{
    // Written through the dataset and not by SQL, so the row it holds and the stored one agree
    // without another requery. The field can be set only between edit() and post(). Call it before
    // open(), so that the editor starts with this logo.
    Dataset *parish = m_db->TableParrocchia;
    parish->edit();
    parish->fieldByName(QStringLiteral("Logo"))->setAsBytes(logo);
    parish->post();
}

// The format comes from the argument and not from the name, which lets a test write LOGO.JPEG as
// "JPG". A failed write is a warning because QVERIFY returns without a value and cannot be used in
// a function that returns one.
QString TestParrocchia::writePicture(const QString &name, const QImage &picture, const char *format) const
{
    const QString path = file(name);
    if (!picture.save(path, format))
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

void TestParrocchia::choose(DataLookupCombo *lookup, const QString &text)
{
    // The text must match an entry of the list; findText() gives -1 otherwise, and the check then
    // leaves this method, not the test that called it.
    const int index = lookup->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    lookup->setCurrentIndex(index);
    // Qt emits activated() when the user picks an entry, not when code sets the index, so it is
    // sent by hand for whatever the editor does on a choice.
    Q_EMIT lookup->activated(index);
}

void TestParrocchia::windowAsTheUserSeesIt()
{
    TfrmModificaParrocchia &editor = *frmModificaParrocchia;
    QCOMPARE(editor.windowTitle(), QStringLiteral("Parrocchia"));
    QCOMPARE(editor.property("helpContext").toInt(), 1800);
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(editor.minimumSize(), editor.maximumSize());
    QStringList names;
    // The casts give the list a single element type, without which the loop could not deduce one
    // from edits, lookups and an image. The names are compared in this same order.
    for (QWidget *control : {static_cast<QWidget *>(editor.DBEdit1), static_cast<QWidget *>(editor.DBLookupComboBox1),
                             static_cast<QWidget *>(editor.DBEdit2), static_cast<QWidget *>(editor.DBEdit3),
                             static_cast<QWidget *>(editor.DBLookupComboBox2), static_cast<QWidget *>(editor.DBImage1)})
        names.append(control->accessibleName());
    QCOMPARE(names, (QStringList{"Parrocchia", "Comune", "Indirizzo", "Cap", "Diocesi", "Carica Immagine nel db"}));
    QCOMPARE(editor.DBEdit1->text(), QStringLiteral("San Martino"));
    QCOMPARE(editor.DBEdit2->text(), QStringLiteral("Piazza Duomo 1"));
    QCOMPARE(editor.DBLookupComboBox1->text(), QStringLiteral("Sant'Anna di Prova"));
    QCOMPARE(editor.DBLookupComboBox2->text(), QStringLiteral("Diocesi di Prova"));
    QStringList captions;
    for (const char *name : {"btnCancella", "btnCaricaDaFile", "btnSalvaImmagine", "btnModificaLogo"})
        captions.append(editor.findChild<QToolButton *>(QLatin1String(name))->text());
    QCOMPARE(captions, (QStringList{"Cancella", "Carica da File", "Salva come immagine", "Modifica file Logo"}));
    QCOMPARE(editor.spdHelp->toolTip(), QStringLiteral("Guida in linea del programma"));
    QCOMPARE(editor.spdIndietro->toolTip(), QStringLiteral("Torna indietro"));
    // isVisible() is true only while the window itself is shown, so the buttons are checked from
    // inside open(). With nothing changed there is nothing to cancel or save, and just the way
    // back is offered.
    open([&](TfrmModificaParrocchia &shown) {
        QVERIFY(!shown.spdAnnulla->isVisible());
        QVERIFY(!shown.spdSalva->isVisible());
        QVERIFY(shown.spdIndietro->isVisible());
        press(shown, "spdIndietro");
    });
}

void TestParrocchia::theDialogsAsWritten()
{
    // A logo has to be there, or btnSalvaImmagine would ask for no file, as
    // cancellaEmptiesTheLogo() shows, and the second dialog would be missing.
    storeLogo(encoded(filled(Qt::red), "BMP"));
    open([&](TfrmModificaParrocchia &editor) {
        // An empty name stands for a dialog the user cancelled; after both, the editor must still
        // count as unchanged.
        m_platform.messages().choice(QString());
        press(editor, "btnCaricaDaFile");
        m_platform.messages().choice(QString());
        press(editor, "btnSalvaImmagine");
        QVERIFY(!editor.changed());
        press(editor, "spdIndietro");
    });
    // The dialogs are recorded in the order they were asked for: 0 is the one for loading, 1 the
    // one for saving.
    const QList<FileChoice> &choices = m_platform.messages().choices();
    QCOMPARE(choices.size(), 2);
    QCOMPARE(choices[0].kind, FileChoice::OpenFile);
    QCOMPARE(choices[0].caption, QStringLiteral("Carica immagine.."));
    // Captions and patterns alternate, separated by bars. The semicolon that ends the first
    // pattern list would leave an empty pattern behind, so the comparison after this one checks
    // that qtFilter() drops it: "*.bmp;)" becomes "*.bmp)".
    QCOMPARE(choices[0].filter,
             QStringLiteral("Immagini (*.png;*.jpg;*.jpeg;*.bmp;)|*.png;*.jpg;*.jpeg;*.bmp;|Bitmaps (*.bmp)|*.bmp|Portable "
                            "Network Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg"));
    // As Qt's dialog reads it: patterns it can match files with.
    QCOMPARE(Messages::qtFilter(choices[0].filter),
             QStringLiteral("Immagini (*.png *.jpg *.jpeg *.bmp);;Bitmaps (*.bmp);;Portable Network Graphics (*.png);;"
                            "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    QCOMPARE(choices[1].kind, FileChoice::SaveFile);
    QCOMPARE(choices[1].caption, QStringLiteral("Salva Immagine con nome.."));
    QCOMPARE(choices[1].filter, QStringLiteral("JPEG Images (*.jpg)|*.jpg| Bitmap Images (*.bmp)|*.BMP"));
    // Both start where Logo.bmp, the file "Modifica file Logo" edits, is.
    QCOMPARE(choices[0].folder, m_platform.programFolder().path());
    QCOMPARE(choices[1].folder, m_platform.programFolder().path());
    QCOMPARE(storedLogo().left(2), QByteArray("BM"));
}

void TestParrocchia::aLoadedLogoIsStoredAsABitmap_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << "logo.png" << QByteArray("PNG");
    QTest::newRow("JPEG") << "logo.jpg" << QByteArray("JPG");
    // Loading takes the four-letter ending in capitals as a JPEG, whereas saving under logo.jpeg
    // writes a bitmap.
    QTest::newRow("JPEG named in capitals with four letters") << "LOGO.JPEG" << QByteArray("JPG");
    QTest::newRow("bitmap") << "logo.bmp" << QByteArray("BMP");
}

void TestParrocchia::aLoadedLogoIsStoredAsABitmap()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    const QString path = writePicture(name, filled(Qt::blue), format.constData());
    open([&](TfrmModificaParrocchia &editor) {
        QVERIFY(!editor.DBImage1->hasPicture());
        m_platform.messages().choice(path);
        press(editor, "btnCaricaDaFile");
        QVERIFY(editor.changed());
        QVERIFY(editor.DBImage1->hasPicture());
        press(editor, "spdIndietro");
    });
    // Read after the editor has closed: spdIndietro stores the change on its way out, so no
    // separate save is pressed.
    const QByteArray stored = storedLogo();
    QCOMPARE(stored.left(2), QByteArray("BM"));
    const QImage back = QImage::fromData(stored, "BMP");
    QCOMPARE(back.size(), pictureSize);
    // The JPEG rows have been through lossy compression, so the colour is compared with a
    // tolerance, not exactly.
    QVERIFY(near(back.pixelColor(20, 10), Qt::blue));
    // Storing the logo must leave the rest of the parish's row as it was.
    QCOMPARE(value(QStringLiteral("select RagioneSociale from Parrocchia")), QStringLiteral("San Martino"));
}

void TestParrocchia::transparentPartsTurnWhite()
{
    // Qt::transparent is black with an alpha of 0, so merely dropping the alpha would give a black
    // sheet; white appears only if the picture is laid on a white ground.
    QImage picture = filled(Qt::transparent);
    // One opaque pixel shows that the drawing itself survives. PNG and bitmap lose nothing, so
    // both colours can be compared exactly.
    picture.setPixelColor(0, 0, Qt::blue);
    const QString path = writePicture(QStringLiteral("stemma.png"), picture, "PNG");
    open([&](TfrmModificaParrocchia &editor) {
        m_platform.messages().choice(path);
        press(editor, "btnCaricaDaFile");
        press(editor, "spdIndietro");
    });
    const QImage back = QImage::fromData(storedLogo(), "BMP");
    QCOMPARE(back.pixelColor(20, 10), QColor(Qt::white));
    QCOMPARE(back.pixelColor(0, 0), QColor(Qt::blue));
}

void TestParrocchia::aFileThatIsNotSuchAPictureChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message");
    QTest::newRow("text named png") << "logo.png" << QByteArray("non sono un'immagine")
                                    << QString::fromUtf8("Il file «logo.png» non contiene un'immagine PNG leggibile: "
                                                         "scegliere un'altra immagine.");
    // The contents are a good JPEG, refused because the name promises a bitmap: the ending decides
    // what the file must hold.
    QTest::newRow("a JPEG named bmp") << "foto.bmp" << encoded(filled(Qt::blue), "JPG")
                                      << QString::fromUtf8("Il file «foto.bmp» non contiene un'immagine BMP leggibile: "
                                                           "scegliere un'altra immagine.");
    // Here the ending itself is refused, though the contents are a readable PNG, and the message
    // is a different one.
    QTest::newRow("a kind not offered") << "logo.gif" << encoded(filled(Qt::blue), "PNG")
                                        << QString::fromUtf8("Il file «logo.gif» non è un'immagine bmp, jpg, jpeg o png: "
                                                             "scegliere un'immagine di uno di questi tipi.");
}

void TestParrocchia::aFileThatIsNotSuchAPictureChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    // A logo is stored beforehand, so that "nothing changed" can be told from "the logo was
    // emptied".
    const QByteArray red = encoded(filled(Qt::red), "BMP");
    storeLogo(red);
    QFile chosen(file(name));
    QVERIFY(chosen.open(QIODevice::WriteOnly));
    chosen.write(contents);
    chosen.close();
    open([&](TfrmModificaParrocchia &editor) {
        m_platform.messages().choice(chosen.fileName());
        m_platform.messages().answer(message, QMessageBox::Ok);
        press(editor, "btnCaricaDaFile");
        QVERIFY(!editor.changed());
        QCOMPARE(editor.DBImage1->pictureData(), red);
        // A refused file must not leave the dataset in edit, or closing the editor would find a
        // change to store.
        QCOMPARE(editor.query()->state(), Dataset::State::Browse);
        press(editor, "spdIndietro");
    });
    // first() may not be called on an empty list, so this check has to come before it.
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di errore"));
    QCOMPARE(storedLogo(), red);
}

void TestParrocchia::theLogoIsSavedByTheNamesLastThreeCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    // A JPEG begins with these two bytes and a bitmap with "BM", so the start of the file tells
    // which one was written whatever its name.
    const QByteArray jpeg("\xFF\xD8", 2);
    QTest::newRow("logo.jpg: JPEG") << "logo.jpg" << jpeg;
    QTest::newRow("LOGO.JPG: JPEG") << "LOGO.JPG" << jpeg;
    // The last three characters are "peg", not "jpg", hence a bitmap; "logo" gives "ogo" with the
    // same result, while "logojpg" gives "jpg" and a JPEG without any dot.
    QTest::newRow("logo.jpeg: bitmap") << "logo.jpeg" << QByteArray("BM");
    QTest::newRow("logo.png: bitmap") << "logo.png" << QByteArray("BM");
    QTest::newRow("logo: bitmap") << "logo" << QByteArray("BM");
    QTest::newRow("logojpg, no dot: JPEG") << "logojpg" << jpeg;
}

void TestParrocchia::theLogoIsSavedByTheNamesLastThreeCharacters()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    // In the row named logo.png the picture is saved over the very file it was loaded from, which
    // must turn from a PNG into a bitmap.
    const QString path = writePicture(QStringLiteral("logo.png"), filled(Qt::blue), "PNG");
    open([&](TfrmModificaParrocchia &editor) {
        m_platform.messages().choice(path);
        press(editor, "btnCaricaDaFile");
        // Saved before it is stored: the picture shown is the one written.
        m_platform.messages().choice(file(name));
        press(editor, "btnSalvaImmagine");
        press(editor, "spdIndietro");
    });
    QFile saved(file(name));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QCOMPARE(bytes.left(2), start);
    // No format is given, so Qt recognises it from the bytes; the name would mislead, since
    // logo.jpeg and logo.png hold bitmaps.
    const QImage back = QImage::fromData(bytes);
    QCOMPARE(back.size(), pictureSize);
    QVERIFY(near(back.pixelColor(20, 10), Qt::blue));
}

void TestParrocchia::cancellaEmptiesTheLogo()
{
    storeLogo(encoded(filled(Qt::red), "BMP"));
    open([&](TfrmModificaParrocchia &editor) {
        QVERIFY(editor.DBImage1->hasPicture());
        press(editor, "btnCancella");
        QVERIFY(editor.changed());
        QVERIFY(!editor.DBImage1->hasPicture());
        // With no logo there is nothing to save: no file is asked for.
        press(editor, "btnSalvaImmagine");
        press(editor, "spdIndietro");
    });
    QVERIFY(m_platform.messages().choices().isEmpty());
    // The column must go back to null, not to an empty value, which storedLogo() would return as
    // no bytes at all.
    QCOMPARE(storedLogo(), QByteArray("null"));
    // The same press again, now on a parish that had no logo when the editor opened, and not one
    // whose logo was just removed.
    open([&](TfrmModificaParrocchia &editor) {
        press(editor, "btnSalvaImmagine");
        press(editor, "spdIndietro");
    });
    QVERIFY(m_platform.messages().choices().isEmpty());
}

void TestParrocchia::choosingTheMunicipalityCopiesItsPostcode()
{
    open([&](TfrmModificaParrocchia &editor) {
        editor.DBEdit3->selectAll();
        // A postcode typed by hand comes first, to show that choosing a municipality replaces even
        // that one: 99999 becomes 12345.
        QTest::keyClicks(editor.DBEdit3, QStringLiteral("99999"));
        choose(editor.DBLookupComboBox1, QStringLiteral("Borgo di Prova"));
        QVERIFY(editor.changed());
        QCOMPARE(editor.DBEdit3->text(), QStringLiteral("12345"));
        press(editor, "spdIndietro");
    });
    QCOMPARE(value(QStringLiteral("select Comune_Id || ' ' || Cap from Parrocchia")), QStringLiteral("90001 12345"));
}

void TestParrocchia::aNewMunicipalityCanThenBeChosen()
{
    open([&](TfrmModificaParrocchia &editor) {
        // This window opens on top of the parish editor, so its script is registered from within
        // the running one, before the button is pressed.
        m_platform.messages().window(QStringLiteral("frmModificaComuni"), [&](QDialog &municipality) {
            // Cancel is offered before a key is typed, unlike in the parish editor, which shows it
            // only once something has changed.
            QVERIFY(frmModificaComuni->spdAnnulla->isVisible());
            QTest::keyClicks(frmModificaComuni->DBEdit1, QStringLiteral("Nuovo Borgo"));
            press(municipality, "spdIndietro");
        });
        press(editor, "SpeedButton1");
        // The parish keeps its municipality until the new one is chosen.
        QVERIFY(!editor.changed());
        QCOMPARE(editor.DBLookupComboBox1->text(), QStringLiteral("Sant'Anna di Prova"));
        choose(editor.DBLookupComboBox1, QStringLiteral("Nuovo Borgo"));
        // The new municipality was given a name and no postcode, so the parish keeps its 00000 and
        // is not left with an empty one.
        QCOMPARE(editor.DBEdit3->text(), QStringLiteral("00000"));
        press(editor, "spdIndietro");
    });
    // The test does not know the ID the new municipality received, so the join checks it by name.
    QCOMPARE(value(QStringLiteral("select Comuni.Comune || ' ' || Parrocchia.Cap from Parrocchia join Comuni on "
                                  "Comuni.ID = Parrocchia.Comune_Id")),
             QStringLiteral("Nuovo Borgo 00000"));
}

void TestParrocchia::theMunicipalityOpensInItsEditor()
{
    QString shown;
    open([&](TfrmModificaParrocchia &editor) {
        m_platform.messages().window(QStringLiteral("frmModificaComuni"), [&](QDialog &municipality) {
            // The name is copied while the window is open, to be compared once both have closed.
            shown = frmModificaComuni->DBEdit1->text();
            press(municipality, "spdIndietro");
        });
        press(editor, "SpeedButton2");
        // Without a municipality there is none to open.
        QTest::keyClick(editor.DBLookupComboBox1, Qt::Key_Delete);
        press(editor, "SpeedButton2");
        press(editor, "spdIndietro");
    });
    QCOMPARE(shown, QStringLiteral("Sant'Anna di Prova"));
    // SpeedButton2 was pressed twice but the municipality's window is listed once: the second
    // press, with the lookup emptied, opened none.
    QCOMPARE(m_platform.messages().windows(), (QStringList{"frmModificaParrocchia", "frmModificaComuni"}));
}

void TestParrocchia::backspaceEmptiesALookup_data()
{
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<QString>("column");
    QTest::newRow("Comune") << "DBLookupComboBox1" << "Comune_Id";
    QTest::newRow("Diocesi") << "DBLookupComboBox2" << "Diocesi_Id";
}

void TestParrocchia::backspaceEmptiesALookup()
{
    QFETCH(QString, lookup);
    QFETCH(QString, column);
    open([&](TfrmModificaParrocchia &editor) {
        // The data row gives the lookup's object name, so one test serves both boxes, each paired
        // with the column it must leave null.
        auto *box = editor.findChild<DataLookupCombo *>(lookup);
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(editor.changed());
        QCOMPARE(box->text(), QString());
        press(editor, "spdIndietro");
    });
    QCOMPARE(value(QStringLiteral("select ifnull(") + column + QStringLiteral(", 'null') from Parrocchia")),
             QStringLiteral("null"));
}

void TestParrocchia::theNameIsRequired_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty") << "" << true;
    // Just an empty name is refused; a single blank passes and is stored as it is.
    QTest::newRow("one blank") << " " << false;
}

void TestParrocchia::theNameIsRequired()
{
    QFETCH(QString, name);
    QFETCH(bool, refused);
    open([&](TfrmModificaParrocchia &editor) {
        editor.DBEdit1->selectAll();
        QTest::keyClick(editor.DBEdit1, Qt::Key_Delete);
        QTest::keyClicks(editor.DBEdit1, name);
        // A second box is changed as well, to show that its text outlives the refusal and is
        // stored together with the name.
        QTest::keyClicks(editor.DBEdit2, QStringLiteral(" bis"));
        // The answer is prepared for the refused row alone; in the other it would stay pending and
        // fail cleanup().
        if (refused)
            m_platform.messages().answer(QStringLiteral("Attenzione manca la Descrizione della Parrocchia"), QMessageBox::Ok);
        press(editor, "spdIndietro");
        QCOMPARE(editor.isVisible(), refused);
        // An accepted name has already closed the editor, so the script ends here. A refused one
        // leaves it open with the focus back on the name, which is then filled in.
        if (!refused)
            return;
        QCOMPARE(editor.focusWidget(), editor.DBEdit1);
        QTest::keyClicks(editor.DBEdit1, QStringLiteral("San Martino Vescovo"));
        press(editor, "spdIndietro");
    });
    if (refused) {
        QVERIFY(!m_platform.messages().log().isEmpty());
        QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di errore"));
    }
    // For the blank name the expected text is " |Piazza Duomo 1 bis"; the bar keeps the blank
    // visible between the two columns.
    QCOMPARE(value(QStringLiteral("select RagioneSociale || '|' || Indirizzo from Parrocchia")),
             (refused ? QStringLiteral("San Martino Vescovo") : name) + QStringLiteral("|Piazza Duomo 1 bis"));
}

// The title of who signs the documents: "Il Parroco" until another is chosen
// or typed, kept in its own table with the parish, and none again when the
// box is emptied.
void TestParrocchia::theSignatorysTitleIsKept()
{
    // One string gives both the number of rows and the title. With no row max() is null and
    // coalesce() makes it empty, so "0|" means the row is gone, where a row kept with an empty
    // title would give "1|".
    const QString stored = QStringLiteral("select count(*) || '|' || coalesce(max(TitoloFirmatario), '') from ParrocchiaFirma "
                                          "where Parrocchia_Id = 1");
    open([&](TfrmModificaParrocchia &editor) {
        QCOMPARE(editor.cmbTitoloFirma->currentText(), QStringLiteral("Il Parroco"));
        QVERIFY(editor.cmbTitoloFirma->findText(QStringLiteral("L'Amministratore parrocchiale")) >= 0);
        editor.cmbTitoloFirma->lineEdit()->selectAll();
        // Blanks at both ends and three in the middle: the title must be stored trimmed, with
        // single blanks between its words.
        QTest::keyClicks(editor.cmbTitoloFirma->lineEdit(), QStringLiteral("  Il Vicario   parrocchiale "));
        press(editor, "spdIndietro");
    });
    QCOMPARE(value(stored), QStringLiteral("1|Il Vicario parrocchiale"));
    open([&](TfrmModificaParrocchia &editor) {
        QCOMPARE(editor.cmbTitoloFirma->currentText(), QStringLiteral("Il Vicario parrocchiale"));
        editor.cmbTitoloFirma->lineEdit()->selectAll();
        QTest::keyClick(editor.cmbTitoloFirma->lineEdit(), Qt::Key_Delete);
        press(editor, "spdIndietro");
    });
    QCOMPARE(value(stored), QStringLiteral("0|"));
}

void TestParrocchia::modificaFileLogoOpensTheFirstEditorFound_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("started"); // empty: handed to the desktop
    // gimp is listed first among the installed programs, yet kolourpaint must start: the order is
    // the program's own, not that of installation.
    QTest::newRow("kolourpaint before gimp") << QStringList{"gimp", "kolourpaint"} << "" << "/usr/bin/kolourpaint";
    QTest::newRow("pinta before gimp") << QStringList{"gimp", "pinta"} << "" << "/usr/bin/pinta";
    QTest::newRow("gimp alone") << QStringList{"gimp"} << "" << "/usr/bin/gimp";
    QTest::newRow("none: the desktop's program") << QStringList{} << "" << "";
    QTest::newRow("the setting's editor first") << QStringList{"kolourpaint", "drawing"} << "drawing, kolourpaint"
                                                << "/usr/bin/drawing";
    // drawing is not installed and kolourpaint, though present, is not in the setting, so it is
    // passed over and the file goes to the desktop.
    QTest::newRow("the setting replaces the list") << QStringList{"kolourpaint"} << "drawing" << "";
}

void TestParrocchia::modificaFileLogoOpensTheFirstEditorFound()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, setting);
    QFETCH(QString, started);
    for (const QString &program : installed)
        m_platform.launcher().setInstalled(program, QStringLiteral("/usr/bin/") + program);
    if (!setting.isEmpty()) {
        // The block matters: QSettings writes the file at the latest when it is destroyed, so the
        // setting is on disk before the editor opens.
        QSettings settings(m_platform.programFolder().filePath(QStringLiteral("Pievario.ini")), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Programmi/EditorImmagini"), setting.split(u','));
    }
    // The file is green and the stored logo red, so a copy in either direction would show in the
    // checks at the end.
    const QByteArray logo = encoded(filled(Qt::green), "BMP");
    QFile existing(logoFile());
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write(logo);
    existing.close();
    storeLogo(encoded(filled(Qt::red), "BMP"));
    open([&](TfrmModificaParrocchia &editor) {
        press(editor, "btnModificaLogo");
        QVERIFY(!editor.changed());
        press(editor, "spdIndietro");
    });
    RecordingLauncher &launcher = m_platform.launcher();
    if (started.isEmpty()) {
        QVERIFY(launcher.starts().isEmpty());
        QCOMPARE(launcher.urls(), QList<QUrl>{QUrl::fromLocalFile(logoFile())});
    } else {
        // The chosen editor is started once, with the logo's path as its single argument, and the
        // desktop is not asked as well.
        QCOMPARE(launcher.starts(), (QList<RecordingLauncher::Start>{{started, {logoFile()}, {}}}));
        QVERIFY(launcher.urls().isEmpty());
    }
    // The file is the user's: left as it is, and the stored logo too.
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), logo);
    QCOMPARE(QImage::fromData(storedLogo()).pixelColor(1, 1), QColor(Qt::red));
}

void TestParrocchia::modificaFileLogoMakesAMissingFile_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("from the stored logo") << true << pictureSize << QColor(Qt::red);
    // With no logo stored there is nothing to copy, so a blank sheet of 300 by 150 is made for the
    // user to draw on.
    QTest::newRow("a white sheet without one") << false << QSize(300, 150) << QColor(Qt::white);
}

void TestParrocchia::modificaFileLogoMakesAMissingFile()
{
    QFETCH(bool, stored);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    if (stored)
        storeLogo(encoded(filled(Qt::red), "BMP"));
    m_platform.launcher().setInstalled(QStringLiteral("kolourpaint"), QStringLiteral("/usr/bin/kolourpaint"));
    // The file must be absent at the start, or the test would read one left from before and not
    // one the editor made.
    QVERIFY(!QFile::exists(logoFile()));
    open([&](TfrmModificaParrocchia &editor) {
        press(editor, "btnModificaLogo");
        press(editor, "spdIndietro");
    });
    QFile made(logoFile());
    QVERIFY(made.open(QIODevice::ReadOnly));
    const QByteArray bytes = made.readAll();
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    const QImage picture = QImage::fromData(bytes);
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.pixelColor(1, 1), colour);
    // Making the file is not the end of it: the same press must also start the editor, once.
    QCOMPARE(m_platform.launcher().starts().size(), 1);
}

void TestParrocchia::modificaFileLogoSaysWhenNothingOpensIt()
{
    // No program is set as installed here, so the desktop is the last resort; when that fails too,
    // the user must be told, with the path and the setting to fill in.
    m_platform.launcher().setOpenSucceeds(false);
    open([&](TfrmModificaParrocchia &editor) {
        m_platform.messages().answer(QStringLiteral("Impossibile aprire ") + logoFile()
                                         + QStringLiteral(" in un programma di disegno: installare un programma per le "
                                                          "immagini (per esempio kolourpaint) o indicarne uno alla voce "
                                                          "EditorImmagini del file Pievario.ini nella cartella del programma."),
                                     QMessageBox::Ok);
        press(editor, "btnModificaLogo");
        press(editor, "spdIndietro");
    });
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di errore"));
}

// Supplies main() with the application object that widgets need. The include after it brings in
// the code moc generates, required because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(TestParrocchia)
#include "tst_forms_parrocchia.moc"
