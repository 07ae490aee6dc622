// The data-aware controls on real queries: they follow the current row, tell a
// value loaded from one typed or chosen by the user, put the dataset into edit
// state on a change and write their values when the dataset asks.

#include "ColourBox.h"
#include "DataCheckBox.h"
#include "DataEdit.h"
#include "DataImage.h"
#include "DataLookupCombo.h"
#include "DataMemo.h"
#include "Fixture.h"
#include "FormsArchive.h"
#include "TestPlatform.h"
#include "Tform_DB.h"

#include <QBuffer>
#include <QClipboard>
#include <QSignalSpy>
#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QtTest>

// The tests bind controls to the module's own sources, or to a local dataset from query(), and
// then check three things: what the control shows, what state the dataset is in, and how often
// userChanged was sent. Expected texts such as "Casalinga" come from the delivered archive.
class TestDataAware : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so changes to
    // the archive do not carry over.
    void init();
    void editFollowsTheCurrentRow();
    void typingPutsIntoEditAndIsWrittenOnRequest();
    void userActions_data();
    void userActions();
    void typingIntoAnEmptyQueryKeepsTheText();
    void changeByCodeIsShownNotCounted();
    void memoShowsTheWholeTextAndTracksTyping();
    void checkBoxStoresYesAndNo();
    void lookupShowsAndChooses();
    void lookupOverThePersonsFindsAsTypedAndFollowsItsList();
    void aLongLookupOpensAsAScrollingList();
    void lookupClearsOnlyWhenAsked_data();
    void lookupClearsOnlyWhenAsked();
    void imageShowsAndTakesAPicture();
    void colourBoxListsTheSixteenColours();
    void colourBoxKeepsAValueItDoesNotList();

private:
    std::unique_ptr<Dataset> query(const QString &sql);
    // Reads through SQL instead of the dataset, so it shows what was really saved and not what is
    // pending in an edit.
    QString stored(const QString &sql) const { return m_archive->value(sql); }

    TestPlatform m_platform;
    std::unique_ptr<FormsArchive> m_archive;
    std::vector<std::unique_ptr<Dataset>> m_queries;
};

void TestDataAware::init()
{
    m_platform.reset();
    m_queries.clear();
    // The new archive is built while the previous one still exists and takes over form_DB; the old
    // one, destroyed afterwards, sees that the pointer is no longer its own and leaves it.
    m_archive = std::make_unique<FormsArchive>();
    QVERIFY(m_archive->isValid());
}

// The caller owns the returned dataset. It works on the connection of the current archive, so it
// must be gone before init() replaces that archive; a local variable of the test meets this.
std::unique_ptr<Dataset> TestDataAware::query(const QString &sql)
{
    auto d = std::make_unique<Dataset>(&m_archive->db().Connessione);
    d->setSql(sql);
    d->open();
    return d;
}

void TestDataAware::editFollowsTheCurrentRow()
{
    Dataset *professions = m_archive->db().TableProfessioni;
    DataEdit edit;
    // The spy is in place before the binding, so the first load is covered by the final count of
    // zero too.
    QSignalSpy changes(&edit, &DataEdit::userChanged);
    edit.setDataSource(m_archive->db().SourceProfessioni);
    edit.setDataField(QStringLiteral("Descrizione"));
    QCOMPARE(edit.text(), QStringLiteral("Casalinga"));

    professions->next();
    QCOMPARE(edit.text(), QStringLiteral("Impiegato/a"));
    // The filter moves the dataset to the first matching row without a call to the edit, which
    // must follow by itself.
    professions->setFilter(QStringLiteral("Descrizione like 'P*'"));
    QCOMPARE(edit.text(), QStringLiteral("Pensionato/a"));
    professions->close();
    QCOMPARE(edit.text(), QString());

    QCOMPARE(changes.count(), 0);
    QVERIFY(!edit.modified());
}

void TestDataAware::typingPutsIntoEditAndIsWrittenOnRequest()
{
    Dataset *professions = m_archive->db().TableProfessioni;
    DataEdit edit;
    edit.setDataSource(m_archive->db().SourceProfessioni);
    edit.setDataField(QStringLiteral("Descrizione"));
    QSignalSpy changes(&edit, &DataEdit::userChanged);

    // Puts the cursor behind "Casalinga" with nothing selected, so the typed text is appended.
    edit.end(false);
    QTest::keyClicks(&edit, QStringLiteral(" part-time"));
    // The text " part-time" has 10 characters, the space and the hyphen included, and userChanged
    // is sent once for each.
    QCOMPARE(changes.count(), 10);
    QCOMPARE(professions->state(), Dataset::State::Edit);
    // While the user types, the field keeps its old value; the edit hands over its text only when
    // post() asks for it.
    QCOMPARE(professions->fieldByName(QStringLiteral("Descrizione"))->asString(), QStringLiteral("Casalinga"));

    professions->post();
    QCOMPARE(stored(QStringLiteral("select Descrizione from Professioni where Id = 1")), QStringLiteral("Casalinga part-time"));
    QVERIFY(!edit.modified());
}

// The column "counts" says whether the action must be taken as a change by the user, which means
// both a userChanged signal and a dataset in edit state.
void TestDataAware::userActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("counts");
    QTest::newRow("paste") << "paste" << true;
    QTest::newRow("right-button press") << "right" << true;
    QTest::newRow("left-button selection") << "select" << false;
    QTest::newRow("moving the cursor") << "move" << false;
    QTest::newRow("backspace") << "backspace" << true;
}

void TestDataAware::userActions()
{
    QFETCH(QString, action);
    QFETCH(bool, counts);
    Dataset *professions = m_archive->db().TableProfessioni;
    DataEdit edit;
    edit.setDataSource(m_archive->db().SourceProfessioni);
    edit.setDataField(QStringLiteral("Descrizione"));
    // The edit needs a known size and must be shown, so that the mouse positions below, up to x =
    // 60, fall inside it.
    edit.resize(200, 24);
    edit.show();
    QSignalSpy changes(&edit, &DataEdit::userChanged);

    if (action == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(QStringLiteral(" a ore"));
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), QStringLiteral("Casalinga a ore"));
    } else if (action == QLatin1String("right")) {
        // A right-button press counts as a change although the text stays the same.
        QTest::mousePress(&edit, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseRelease(&edit, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    } else if (action == QLatin1String("select")) {
        QTest::mousePress(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, 10));
        QTest::mouseMove(&edit, QPoint(60, 10));
        QTest::mouseRelease(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
        // The double click selects a word, so there is a selection to check after the drag;
        // selecting must not count as a change.
        QTest::mouseDClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
        QVERIFY(edit.hasSelectedText());
    } else if (action == QLatin1String("move")) {
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Right, Qt::ShiftModifier);
    } else {
        edit.end(false);
        QTest::keyClick(&edit, Qt::Key_Backspace);
    }

    // Compared with the flag in both directions, so an action that wrongly counts fails just like
    // one that wrongly does not. The exact number of signals is left open.
    QCOMPARE(changes.count() > 0, counts);
    QCOMPARE(professions->state() == Dataset::State::Edit, counts);
}

void TestDataAware::typingIntoAnEmptyQueryKeepsTheText()
{
    Dataset *professions = m_archive->db().TableProfessioni;
    // No profession has this description, so the dataset is open but has no current row.
    professions->setFilter(QStringLiteral("Descrizione = 'nessuna'"));
    DataEdit edit;
    edit.setDataSource(m_archive->db().SourceProfessioni);
    edit.setDataField(QStringLiteral("Descrizione"));

    QTest::keyClicks(&edit, QStringLiteral("Falegname"));
    // With no row to edit, the first key starts a new one. The text must come through that change
    // of state whole, including the "F" that caused it.
    QCOMPARE(professions->state(), Dataset::State::Insert);
    QCOMPARE(edit.text(), QStringLiteral("Falegname"));
    professions->post();
    QCOMPARE(stored(QStringLiteral("select count(*) from Professioni where Descrizione = 'Falegname'")), QStringLiteral("1"));
}

// A value set by code reaches the edit at once but is no user change: no signal is sent, and
// updateRecord() must leave the field as the code set it.
void TestDataAware::changeByCodeIsShownNotCounted()
{
    Dataset *professions = m_archive->db().TableProfessioni;
    DataEdit edit;
    edit.setDataSource(m_archive->db().SourceProfessioni);
    edit.setDataField(QStringLiteral("Descrizione"));
    QSignalSpy changes(&edit, &DataEdit::userChanged);

    professions->edit();
    professions->fieldByName(QStringLiteral("Descrizione"))->setAsString(QStringLiteral("Casalingo/a"));
    QCOMPARE(edit.text(), QStringLiteral("Casalingo/a"));
    professions->updateRecord();
    QCOMPARE(professions->fieldByName(QStringLiteral("Descrizione"))->asString(), QStringLiteral("Casalingo/a"));
    QCOMPARE(changes.count(), 0);
    QVERIFY(!edit.modified());
}

void TestDataAware::memoShowsTheWholeTextAndTracksTyping()
{
    // 120 letters, a line break and "fine" make 125 characters on two lines, enough to show a memo
    // that cuts its text or stops at the first line.
    const QString text = QString(120, u'a') + QStringLiteral("\nfine");
    m_archive->execute(QStringLiteral("insert into Avvisi (Descrizione, Testo) values ('Messa', '%1')").arg(text));
    Dataset *notices = m_archive->db().TableAvvisi;
    // The row was inserted by SQL, past the dataset, which has to reload to see it.
    notices->requery();
    // The field gets a display handler before the memo is bound; the memo must show the stored
    // text in full all the same.
    notices->fieldByName(QStringLiteral("Testo"))->setOnGetText(&Tform_DB::ConvertiMemo);
    DataMemo memo;
    memo.setDataSource(m_archive->db().SourceAvvisi);
    memo.setDataField(QStringLiteral("Testo"));
    QSignalSpy changes(&memo, &DataMemo::userChanged);
    QCOMPARE(memo.toPlainText(), text);
    QCOMPARE(changes.count(), 0);

    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, QStringLiteral("!"));
    // Unlike in the edit's test, the number of signals for one key is not fixed, only that there
    // is at least one.
    QVERIFY(changes.count() > 0);
    QCOMPARE(notices->state(), Dataset::State::Edit);
    notices->post();
    QCOMPARE(stored(QStringLiteral("select Testo from Avvisi")), text + QStringLiteral("!"));
}

void TestDataAware::checkBoxStoresYesAndNo()
{
    m_archive->execute(QStringLiteral("insert into Clero (Nominativo, Vescovo) values ('Mons. Rossi', true)"));
    m_archive->execute(QStringLiteral("insert into Clero (Nominativo, Vescovo) values ('Don Sala', false)"));
    Dataset *clergy = m_archive->db().TableClero;
    clergy->requery();
    DataCheckBox box;
    box.setDataSource(m_archive->db().SourceClero);
    box.setDataField(QStringLiteral("Vescovo"));
    QSignalSpy changes(&box, &DataCheckBox::userChanged);
    QVERIFY(!box.isChecked()); // Don Sala comes first
    clergy->next();
    QVERIFY(box.isChecked());
    QCOMPARE(changes.count(), 0);

    // The dataset is on Mons. Rossi here, whose value is true, so the click makes it false.
    box.click();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(clergy->state(), Dataset::State::Edit);
    // The field has the new value right after the click, before any post(), while a DataEdit waits
    // to be asked.
    QCOMPARE(clergy->fieldByName(QStringLiteral("Vescovo"))->value(), QVariant(false));
    // Leaving the row has to save the change to Mons. Rossi, because the post() below comes when
    // Don Sala is current.
    clergy->first();
    box.click();
    clergy->post();
    // In name order Don Sala comes first, now true and read back as -1, then Mons. Rossi, now
    // false and read back as 0.
    QCOMPARE(m_archive->column(QStringLiteral("select Vescovo from Clero order by Nominativo")), (QStringList{"-1", "0"}));
}

void TestDataAware::lookupShowsAndChooses()
{
    insertSixFaithful(m_archive->db().Connessione);
    // Three persons cover the three cases: Id 1 has key 3, which is "Insegnante"; Id 2 has key 99,
    // which matches no profession; Id 3 has no key.
    m_archive->execute(QStringLiteral("update Fedeli set Professione_id = 3 where Id = 1"));
    m_archive->execute(QStringLiteral("update Fedeli set Professione_id = 99 where Id = 2"));
    auto faithful = query(QStringLiteral("select * from Fedeli order by Id"));
    DataSource source(faithful.get());
    DataLookupCombo lookup;
    lookup.setDataSource(&source);
    lookup.setDataField(QStringLiteral("Professione_id"));
    lookup.setListSource(m_archive->db().SourceProfessioni);
    lookup.setKeyField(QStringLiteral("Id"));
    lookup.setListField(QStringLiteral("Descrizione"));
    QSignalSpy changes(&lookup, &DataLookupCombo::userChanged);
    QSignalSpy choices(&lookup, &DataLookupCombo::chosen);

    QCOMPARE(lookup.count(), 6);
    QCOMPARE(lookup.text(), QStringLiteral("Insegnante"));
    faithful->next();
    QCOMPARE(lookup.text(), QString()); // a key that points to no row
    faithful->next();
    QCOMPARE(lookup.text(), QString()); // none
    QCOMPARE(changes.count(), 0);

    faithful->first();
    // Down on the closed drop-down chooses the next item, from key 3 to key 4, and this goes into
    // the field at once.
    QTest::keyClick(&lookup, Qt::Key_Down);
    QCOMPARE(lookup.text(), QStringLiteral("Operaio/a"));
    QCOMPARE(faithful->state(), Dataset::State::Edit);
    QCOMPARE(faithful->fieldByName(QStringLiteral("Professione_id"))->asInteger(), 4);
    // The choice also moves the list's own dataset to the chosen row. The renaming below depends
    // on it, since it edits whichever profession is current.
    QCOMPARE(m_archive->db().TableProfessioni->fieldByName(QStringLiteral("Descrizione"))->asString(), QStringLiteral("Operaio/a"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(choices.count(), 1);

    // A profession renamed in its own window shows in the lookup.
    Dataset *professions = m_archive->db().TableProfessioni;
    professions->edit();
    professions->fieldByName(QStringLiteral("Descrizione"))->setAsString(QStringLiteral("Operaio/a specializzato/a"));
    professions->post();
    QCOMPARE(lookup.text(), QStringLiteral("Operaio/a specializzato/a"));
}

// The spouse drop-down over every person reads its items from the dataset:
// typing goes to the first person whose name begins so and stores that choice,
// and the items follow the list's filter, its renamed rows and its reloads.
void TestDataAware::lookupOverThePersonsFindsAsTypedAndFollowsItsList()
{
    insertSixFaithful(m_archive->db().Connessione);
    m_archive->execute(QStringLiteral("insert into FedeliMatrimoni (Id, Coniuge1_id, Coniuge2_id) values (1, 1, 2)"));
    Dataset *persons = m_archive->db().TableConiugi;
    // The dataset may already be open from the start-up. Either way it has to read its rows after
    // the inserts above.
    if (persons->active())
        persons->requery();
    else
        persons->open();
    auto marriage = query(QStringLiteral("select * from FedeliMatrimoni"));
    DataSource source(marriage.get());
    DataLookupCombo lookup;
    // Created before the lists are bound, so the tester watches the model through the loads,
    // filters and reloads below and fails the test if it breaks the rules for Qt models.
    QAbstractItemModelTester tester(lookup.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    lookup.setDataSource(&source);
    lookup.setDataField(QStringLiteral("Coniuge2_id"));
    lookup.setListSource(m_archive->db().SourceConiugi);
    lookup.setKeyField(QStringLiteral("Id"));
    lookup.setListField(QStringLiteral("NominativoVisualizzato"));
    lookup.show();
    QCOMPARE(lookup.count(), 6);
    QCOMPARE(lookup.text(), QStringLiteral("Rossini Anna"));
    QCOMPARE(lookup.itemData(0).toLongLong(), 3); // ordered by Cognome, Nome: BIANCHI first

    lookup.setFocus();
    // The two keys form one prefix, matched without regard to case: "ve" finds "Verdi Luca", whose
    // Id is 4.
    QTest::keyClicks(&lookup, QStringLiteral("ve"));
    QCOMPARE(lookup.text(), QStringLiteral("Verdi Luca"));
    QCOMPARE(marriage->state(), Dataset::State::Edit);
    QCOMPARE(marriage->fieldByName(QStringLiteral("Coniuge2_id"))->asInteger(), 4);
    QCOMPARE(persons->fieldByName(QStringLiteral("Id"))->asInteger(), 4);
    marriage->post();
    QCOMPARE(stored(QStringLiteral("select Coniuge2_id from FedeliMatrimoni where Id = 1")), QStringLiteral("4"));

    // The spouse finder filters the same list; the drop-down follows it and back.
    persons->setFilter(QStringLiteral("Cognome like 'ros*'"));
    // Verdi is not among the three persons left, so the text is empty, but the stored key stays 4.
    // That is why the name returns once the filter is removed.
    QCOMPARE(lookup.count(), 3);
    QCOMPARE(lookup.text(), QString());
    persons->setFilter(QString());
    QCOMPARE(lookup.count(), 6);
    QCOMPARE(lookup.text(), QStringLiteral("Verdi Luca"));

    // A person renamed and one deleted by another window show after the reload.
    m_archive->execute(QStringLiteral("update Fedeli set NominativoVisualizzato = 'Verdi Luca Maria' where Id = 4"));
    m_archive->execute(QStringLiteral("delete from Fedeli where Id = 1"));
    persons->requery();
    // Six persons less the deleted one. The shown name is found again by its key, so neither the
    // new name nor the shifted positions disturb it.
    QCOMPARE(lookup.count(), 5);
    QCOMPARE(lookup.text(), QStringLiteral("Verdi Luca Maria"));
    QCOMPARE(lookup.findText(QStringLiteral("ROSSI Mario")), -1);
}

// Fusion opens a drop-down as a menu measuring every item: a long list opens as
// a scrolling list of a few lines instead, a short one as the style draws it.
void TestDataAware::aLongLookupOpensAsAScrollingList()
{
    // The name is kept instead of a pointer because the application owns its style and may delete
    // it when another is set.
    const QString previous = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    {
        // The inner block destroys the drop-down before the previous style is put back.
        DataLookupCombo lookup;
        QStyleOptionComboBox option;
        option.initFrom(&lookup);
        // Asks through the drop-down's own style and passes the widget, so an answer that depends
        // on its items is seen. A value other than zero means a menu.
        const auto opensAsMenu = [&] { return lookup.style()->styleHint(QStyle::SH_ComboBox_Popup, &option, &lookup) != 0; };
        QStringList items = {QStringLiteral("uno"), QStringLiteral("due")};
        lookup.setItems(items);
        QVERIFY(opensAsMenu());
        // Brings the list from 2 to 602 items, far beyond what a menu can show at once.
        for (int k = 0; k < 600; ++k)
            items.append(QString::number(k));
        lookup.setItems(items);
        QVERIFY(!opensAsMenu());
        lookup.show();
        lookup.showPopup();
        QVERIFY(lookup.view()->isVisible());
        lookup.hidePopup();
        // Back to the first two items: the answer has to follow the present length and not stay
        // with the long list.
        lookup.setItems(items.mid(0, 2));
        QVERIFY(opensAsMenu());
    }
    QApplication::setStyle(QStyleFactory::create(previous));
}

// The row without the permission uses Delete, a key that does clear when asked, so only the flag
// makes the difference.
void TestDataAware::lookupClearsOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("key");
    QTest::newRow("asked, Backspace") << true << int(Qt::Key_Backspace);
    QTest::newRow("asked, Delete") << true << int(Qt::Key_Delete);
    QTest::newRow("not asked") << false << int(Qt::Key_Delete);
}

void TestDataAware::lookupClearsOnlyWhenAsked()
{
    QFETCH(bool, asked);
    QFETCH(int, key);
    insertSixFaithful(m_archive->db().Connessione);
    // Without a condition this gives key 3 to all six persons, and it runs before the query opens,
    // so the first row already shows "Insegnante".
    m_archive->execute(QStringLiteral("update Fedeli set Professione_id = 3"));
    auto faithful = query(QStringLiteral("select * from Fedeli order by Id"));
    DataSource source(faithful.get());
    DataLookupCombo lookup;
    lookup.setDataSource(&source);
    lookup.setDataField(QStringLiteral("Professione_id"));
    lookup.setListSource(m_archive->db().SourceProfessioni);
    lookup.setKeyField(QStringLiteral("Id"));
    lookup.setListField(QStringLiteral("Descrizione"));
    lookup.setClearsOnDelete(asked);
    QSignalSpy cleared(&lookup, &DataLookupCombo::cleared);

    QTest::keyClick(&lookup, Qt::Key(key));

    // When asked, one key sends one signal, empties the text, sets the field to null and starts an
    // edit. Otherwise nothing changes and the dataset stays in browse state.
    QCOMPARE(cleared.count(), asked ? 1 : 0);
    QCOMPARE(faithful->fieldByName(QStringLiteral("Professione_id"))->isNull(), asked);
    QCOMPARE(lookup.text(), asked ? QString() : QStringLiteral("Insegnante"));
    QCOMPARE(faithful->state(), asked ? Dataset::State::Edit : Dataset::State::Browse);
}

namespace {

// A real picture made in memory, 8 by 6 pixels in one colour, so that the tests need no image
// file.
QByteArray png(const QColor &colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

void TestDataAware::imageShowsAndTakesAPicture()
{
    Dataset *parish = m_archive->db().TableParrocchia;
    DataImage image;
    image.resize(100, 80);
    image.setDataSource(m_archive->db().SourceParrocchia);
    image.setDataField(QStringLiteral("Logo"));
    QSignalSpy changes(&image, &DataImage::userChanged);
    QVERIFY(!image.hasPicture());

    // Data that is no picture is refused before the row is touched, so the dataset stays in browse
    // state.
    QVERIFY(!image.setUserPicture("not a picture"));
    QCOMPARE(parish->state(), Dataset::State::Browse);
    const QByteArray red = png(Qt::red);
    QVERIFY(image.setUserPicture(red));
    QVERIFY(image.hasPicture());
    QCOMPARE(changes.count(), 1);
    QCOMPARE(parish->state(), Dataset::State::Edit);
    parish->post();
    // Reloads the row, so that the checks below see the saved picture and not the one still held
    // from the choice.
    parish->requery();
    // The bytes must come back exactly as given; a picture encoded anew on the way could look the
    // same and still fail here.
    QCOMPARE(image.pictureData(), red);
    QCOMPARE(parish->fieldByName(QStringLiteral("Logo"))->asBytes(), red);
    // The point (2, 2) lies inside the picture even if it is drawn at its own size of 8 by 6.
    QCOMPARE(image.pixmap().toImage().pixelColor(2, 2), QColor(Qt::red));
}

void TestDataAware::colourBoxListsTheSixteenColours()
{
    ColourBox box;
    QSignalSpy changes(&box, &ColourBox::userChanged);
    // Names and values are gathered by the same index, so that position i in one list belongs to
    // position i in the other.
    QStringList names;
    QList<qint64> values;
    for (int i = 0; i < box.count(); ++i) {
        names.append(box.itemText(i));
        values.append(box.itemData(i).toLongLong());
    }
    QCOMPARE(names, (QStringList{"Nero", "Marrone", "Verde", "Oliva", "Blu marino", "Viola", "Verde acqua", "Grigio",
                                 "Argento", "Rosso", "Verde lime", "Giallo", "Blu", "Fucsia", "Verde acqua", "Bianco"}));
    // The HTML basic colours written red in the low byte: maroon 800000 is 0x000080.
    QCOMPARE(values, (QList<qint64>{0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,
                                    0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF}));
    QCOMPARE(box.maxVisibleItems(), 16);
    // 16777215 is 0xFFFFFF: a new box starts on white, the last entry.
    QCOMPARE(box.selected(), 16777215);
    QCOMPARE(box.currentText(), QStringLiteral("Bianco"));

    box.setSelected(0xFFFF00); // aqua, not teal: same name, another entry
    // The entry is found by value. Positions 6 (0x808000) and 14 (0xFFFF00) are both called "Verde
    // acqua", and a search by name would stop at 6.
    QCOMPARE(box.currentIndex(), 14);
    QCOMPARE(changes.count(), 0);

    box.setFocus();
    // Up goes from position 14 to 13, which is 0xFF00FF. Only this step by the user is counted,
    // not the setSelected() before it.
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.selected(), 0xFF00FF);
    QCOMPARE(changes.count(), 1);
}

// A colour outside the sixteen selects no entry, but selected() still returns it, so a stored
// colour is not replaced by a listed one merely by being shown.
void TestDataAware::colourBoxKeepsAValueItDoesNotList()
{
    ColourBox box;
    box.setSelected(0x123456);
    QCOMPARE(box.currentIndex(), -1);
    QCOMPARE(box.selected(), 0x123456);
}

// The generated main creates a QApplication, which the widgets in these tests need, and runs the
// private slots of the class.
QTEST_MAIN(TestDataAware)
#include "tst_forms_dataaware.moc"
