// The notice wizard, step by step as the secretary goes through it: the text
// written or imported, the filters and the search they make, the recipients
// ticked and printed as this computer's rows, and two computers preparing
// their notices on one archive. The faithful are those of NoticeOffice.

#include "Avvisi.h"
#include "AvvisiSql.h"
#include "CheckListBox.h"
#include "CheckListDelegate.h"
#include "DataEdit.h"
#include "DataMemo.h"
#include "Dataset.h"
#include "FocusColours.h"
#include "KeyLookup.h"
#include "Messages.h"
#include "NoticeOffice.h"
#include "PictureButton.h"
#include "Platform.h"
#include "RecordHelpers.h"
#include "SimpleTableCases.h"
#include "TestPlatform.h"
#include "TextHelpers.h"
#include "Tform_DB.h"
#include "TfrmAvvisi.h"
#include "TfrmAvvisiClienti_Campi.h"
#include "TfrmAvvisiClienti_Filtri.h"
#include "TfrmAvvisiClienti_Griglia.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <functional>

namespace {

// The fixed beginning of the search. It ends inside a where clause, so each filter can be appended
// as " and ...". The left join keeps the faithful who have no municipality, such as Galli Pietro;
// an inner join would drop them.
const QString search = QStringLiteral("SELECT distinct Fedeli.NominativoVisualizzato, Fedeli.DataNascita, Fedeli.Id, "
                                      "Fedeli.CodFiscale FROM Fedeli LEFT JOIN Comuni ON Fedeli.ComuneResidenza_id = "
                                      "Comuni.ID where Fedeli.Annullato=false");

using Script = std::function<void()>;

} // namespace

// The wizard's windows are modal and open one from another, so their scripts are nested: the
// script of a step registers that of the next just before pressing "Continua". runWizard() does
// this for the tests that go through all three steps, while the others write the nesting out to
// stop half way. Values are collected inside the scripts and mostly compared once the launcher has
// returned. A test ends by checking both the windows and the rows stored under the computer's
// name.
class TestAvvisiFedeli : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void windowsAsTheUserSeesThem();
    void searchStatement_data();
    void searchStatement();
    void recipientStatements();
    void filters_data();
    void filters();
    void filterKeys();
    void impossibleDateStopsTheSearch_data();
    void impossibleDateStopsTheSearch();
    void importFromAStoredNotice_data();
    void importFromAStoredNotice();
    void emptyTextStopsTheWizard();
    void theTextIsKept();
    void aTextTheArchiveRefusesGoesNoFurther();
    void continuaEmptiesTheFilters();
    void newStoredNoticeFromTheWizard();
    void recipientItems();
    void printWritesTheTickedRecipients();
    void noSelectionThenPrintEmptiesTheRows();
    void twoComputersKeepSeparateRows();
    void noticeForTheWomenOfOneMunicipality();

private:
    // The wizard from the launcher: 'text' run in the first step, 'filters' in
    // the second and 'recipients' in the third, each step left with
    // "Continua" and, once the next has closed, with "Indietro".
    void runWizard(const Script &text, const Script &filters, const Script &recipients);
    // The text typed into the first step.
    static Script typing(const QString &text);
    // The text must match an entry of the drop-down; otherwise the test fails and shows the text
    // that was looked for.
    static void choose(KeyLookup *lookup, const QString &text);
    // A filter set as the user sets it: "comune=Bergamo", "sesso=Femmina", "da=05031960"...
    static void setFilter(const QString &filter);
    // The names the recipients list shows, in list order.
    static QStringList shownNames();
    // The names of this computer's recipients, as the letters' data give them.
    QStringList letters(const QString &computer) const;
    QString value(const QString &sql) const { return m_office->value(sql); }

    TestPlatform m_platform;
    // Declared after m_platform and so destroyed before it: the program's windows end while the
    // test platform still exists.
    std::unique_ptr<NoticeOffice> m_office;
};

void TestAvvisiFedeli::init()
{
    m_platform.reset();
    m_office = std::make_unique<NoticeOffice>();
    QVERIFY(m_office->isValid());
    // The computer's name is the key under which the text, the recipients and the print request
    // are stored, so the tests look for 'PC-UFFICIO' in their queries.
    m_office->start(QStringLiteral("PC-UFFICIO"));
}

void TestAvvisiFedeli::cleanup()
{
    // Ends the program and its windows first, so that a message shown while they close is still
    // counted by the checks below.
    m_office.reset();
    QVERIFY2(m_platform.messages().failures().isEmpty(), qPrintable(m_platform.messages().failures().join(u'\n')));
    QCOMPARE(m_platform.messages().pending(), 0);
}

// The order is: text, "Continua", filters, "Continua", recipients, then "Indietro" three times
// from the innermost window outwards. The scripts capture by reference, which holds because this
// method does not return before the last window has closed.
void TestAvvisiFedeli::runWizard(const Script &text, const Script &filters, const Script &recipients)
{
    ScriptedMessages &messages = m_platform.messages();
    messages.window(QStringLiteral("frmAvvisiClienti_Campi"), [&](QDialog &campi) {
        text();
        // Registered after text() has run and right before the press that opens the filters, so
        // each script is ready when its window shows.
        messages.window(QStringLiteral("frmAvvisiClienti_Filtri"), [&](QDialog &filtri) {
            filters();
            messages.window(QStringLiteral("frmAvvisiClienti_Griglia"), [&](QDialog &griglia) {
                recipients();
                press(griglia, "spdIndietro");
            });
            // Comes back once the recipients window has been closed by its own script; the filters
            // are still open then and need their "Indietro".
            press(filtri, "spdContinua");
            press(filtri, "spdIndietro");
        });
        press(campi, "spdContinua");
        press(campi, "spdIndietro");
    });
    // The whole wizard runs inside this call.
    apriAvvisiFedeli();
}

// The text is copied into the script, which runs later, when the window is open. An empty text
// types nothing and leaves what the window already shows.
Script TestAvvisiFedeli::typing(const QString &text)
{
    return [text] { QTest::keyClicks(frmAvvisiClienti_Campi->DBMemo1, text); };
}

// A choice from the drop-down list, as the user makes it.
void TestAvvisiFedeli::choose(KeyLookup *lookup, const QString &text)
{
    const int index = lookup->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    // Setting the index from code does not emit activated(), as with any QComboBox, so the signal
    // that a user's choice sends is emitted by hand.
    lookup->setCurrentIndex(index);
    Q_EMIT lookup->activated(index);
}

void TestAvvisiFedeli::setFilter(const QString &filter)
{
    TfrmAvvisiClienti_Filtri &w = *frmAvvisiClienti_Filtri;
    // Splits at the first '=' alone, so the value itself may contain one.
    const QString name = filter.section(u'=', 0, 0);
    const QString typed = filter.section(u'=', 1);
    // Built at each call from the current windows, because start() makes the windows anew and
    // pointers kept from before would be stale.
    const QHash<QString, KeyLookup *> lookups = {{"comune", w.DBLookupComboBox1},
                                                 {"provincia", w.DBLookupComboBox2},
                                                 {"stato", w.DBLookupComboBox3},
                                                 {"categoria", w.DBLookupComboBox4},
                                                 {"professione", w.DBLookupComboBox5}};
    const QHash<QString, QLineEdit *> boxes = {{"da", w.MaskEdit1}, {"alla", w.MaskEdit2}, {"note", w.Edit1}};
    // value() gives null for a name that is not in the table, and the search goes on to the boxes
    // and then to the sex.
    if (KeyLookup *lookup = lookups.value(name)) {
        choose(lookup, typed);
    } else if (QLineEdit *box = boxes.value(name)) {
        box->setFocus();
        // The caret goes to the first place of the date mask, so "05031960" fills it as
        // 05/03/1960.
        box->home(false);
        QTest::keyClicks(box, typed);
    } else {
        // A mistyped filter name ends here and fails the test, instead of being taken silently for
        // the sex.
        QCOMPARE(name, QStringLiteral("sesso"));
        w.ComboBox1->setFocus();
        // Typed into the combo's own line edit, so that texts outside its list, such as "donne",
        // can be tried too.
        QTest::keyClicks(w.ComboBox1->lineEdit(), typed);
    }
}

// An item's text is "   Rossi Maria|501". shownText() leaves the part before the first '|' and
// trimmed() takes off the three spaces, which gives "Rossi Maria".
QStringList TestAvvisiFedeli::shownNames()
{
    QStringList names;
    CheckListBox *list = frmAvvisiClienti_Griglia->CheckListBox1;
    for (int k = 0; k < list->count(); ++k)
        names.append(CheckListDelegate::shownText(list->item(k)->text()).trimmed());
    return names;
}

// Works in two steps, as a report would: it takes the statement stored for the computer in
// TempStampa and then runs it. The computer must therefore have printed before, or there is no
// statement to run. The apostrophe in a computer name is doubled for the lookup.
QStringList TestAvvisiFedeli::letters(const QString &computer) const
{
    auto rows = m_office->db().Connessione.query(m_office->value(
        QStringLiteral("select Query from TempStampa where NomeComputer = '") + RaddoppiaApici(computer) + u'\''));
    QStringList found;
    // Columns 0 and 1 make up the name and column 9 is the notice, giving for example "Rossi
    // Maria: Alle donne di Bergamo".
    while (rows->next())
        found.append(rows->text(0) + u' ' + rows->text(1) + QStringLiteral(": ") + rows->text(9));
    return found;
}

void TestAvvisiFedeli::windowsAsTheUserSeesThem()
{
    TfrmAvvisiClienti_Campi &campi = *frmAvvisiClienti_Campi;
    TfrmAvvisiClienti_Filtri &filtri = *frmAvvisiClienti_Filtri;
    TfrmAvvisiClienti_Griglia &griglia = *frmAvvisiClienti_Griglia;
    // The first window writes "fedeli" with a small letter and the other two with a capital; the
    // comparison is exact.
    QCOMPARE(campi.windowTitle(), QStringLiteral("Avvisi per fedeli"));
    QCOMPARE(filtri.windowTitle(), QStringLiteral("Avvisi per Fedeli"));
    QCOMPARE(griglia.windowTitle(), QStringLiteral("Avvisi per Fedeli"));
    QCOMPARE(campi.property("helpContext").toInt(), 2800);
    QCOMPARE(filtri.property("helpContext").toInt(), 2900);
    QCOMPARE(griglia.property("helpContext").toInt(), 3000);
    QCOMPARE(campi.DBLookupComboBox1->accessibleName(), QStringLiteral("Importa da un avviso già predisposto"));
    QCOMPARE(campi.DBMemo1->accessibleName(), QStringLiteral("Testo"));
    // The memo edits this computer's row of TempAvvisi directly, so the text is stored there and
    // not among the stored notices.
    QCOMPARE(campi.DBMemo1->dataSource(), m_office->db().SourceTempAvvisi);
    QVERIFY(!campi.spdAnnulla->isVisible());
    QCOMPARE(campi.spdContinua->text(), QStringLiteral("Continua"));
    QCOMPARE(filtri.spdContinua->text(), QStringLiteral("Continua"));
    QCOMPARE(griglia.spdStampa->text(), QStringLiteral("Stampa"));

    // The filters in the order the window shows them.
    QStringList labels;
    // The expected labels follow this list, so each control is tied to its own label and not just
    // to one of the nine.
    for (QWidget *control :
         QList<QWidget *>{filtri.DBLookupComboBox1, filtri.DBLookupComboBox2, filtri.DBLookupComboBox3, filtri.DBLookupComboBox4,
                          filtri.DBLookupComboBox5, filtri.ComboBox1, filtri.MaskEdit1, filtri.MaskEdit2, filtri.Edit1})
        labels.append(control->accessibleName());
    QCOMPARE(labels, (QStringList{"Comune residenza", "Provincia", "Stato civile", "Categoria", "Professione", "Sesso",
                                  "Da data di nascita", "Alla data di nascita", "Note"}));
    QCOMPARE(filtri.ComboBox1->itemText(0), QStringLiteral("Maschio"));
    QCOMPARE(filtri.ComboBox1->itemText(1), QStringLiteral("Femmina"));
    QVERIFY(filtri.ComboBox1->isEditable());
    QVERIFY(filtri.DBLookupComboBox2->findText(QStringLiteral("BG")) >= 0);
    // The two categories of the test office, Coro and Catechisti.
    QCOMPARE(filtri.DBLookupComboBox4->count(), 2);
    // displayText() shows the blanks of the mask; text() leaves them out and gives "//" for the
    // same empty box.
    QCOMPARE(filtri.MaskEdit1->displayText(), QStringLiteral("__/__/____"));

    // Each filter is aqua while it has the focus; Enter and Down go on from a
    // drop-down, Up goes back; Backspace empties it.
    activate(filtri);
    filtri.DBLookupComboBox1->setFocus();
    QCOMPARE(filtri.DBLookupComboBox1->palette().color(QPalette::Base), FocusColours::focused());
    QTest::keyClick(filtri.DBLookupComboBox1, Qt::Key_Return);
    QVERIFY(filtri.DBLookupComboBox2->hasFocus());
    QCOMPARE(filtri.DBLookupComboBox1->palette().color(QPalette::Base), FocusColours::left());
    QTest::keyClick(filtri.DBLookupComboBox2, Qt::Key_Down);
    QVERIFY(filtri.DBLookupComboBox3->hasFocus());
    QTest::keyClick(filtri.DBLookupComboBox3, Qt::Key_Up);
    QVERIFY(filtri.DBLookupComboBox2->hasFocus());
    // A province is chosen first so that Backspace has something to empty.
    choose(filtri.DBLookupComboBox2, QStringLiteral("BG"));
    QTest::keyClick(filtri.DBLookupComboBox2, Qt::Key_Backspace);
    // The key -1 stands for no choice; both the key and the shown text have to go, since the
    // search uses the two together.
    QCOMPARE(filtri.DBLookupComboBox2->keyValue(), qint64(-1));
    QCOMPARE(filtri.DBLookupComboBox2->text(), QString());
    filtri.ComboBox1->setFocus();
    QCOMPARE(filtri.ComboBox1->palette().color(QPalette::Base), FocusColours::focused());
    filtri.Edit1->setFocus();
    QCOMPARE(filtri.Edit1->palette().color(QPalette::Base), FocusColours::focused());
    filtri.hide();

    // The recipients over the whole screen.
    activate(griglia);
    QVERIFY(griglia.windowState() & Qt::WindowMaximized);
    QStringList menu;
    for (QAction *action : griglia.CheckListBox1->actions())
        menu.append(action->text());
    QCOMPARE(menu, (QStringList{"Seleziona tutti", "Nessuna selezione"}));
    // With this policy Qt builds the right-click menu from the actions listed above, in their
    // order.
    QCOMPARE(griglia.CheckListBox1->contextMenuPolicy(), Qt::ActionsContextMenu);
    griglia.hide();
}

void TestAvvisiFedeli::searchStatement_data()
{
    // The statement alone is tested here, without windows or archive; each row gives the
    // conditions expected after the fixed beginning.
    QTest::addColumn<QStringList>("set"); // field=value
    QTest::addColumn<QString>("conditions");
    QTest::newRow("nothing set") << QStringList{} << "";
    QTest::newRow("residence") << QStringList{"comune=1861"} << " and Fedeli.ComuneResidenza_id=1861";
    // The condition compares the province's shown name, with its apostrophe doubled. The key 16
    // does not appear in it and only tells that a province was chosen.
    QTest::newRow("province, by its shown name") << QStringList{"provincia=16", "sigla=B'G"} << " and Comuni.Provincia ='B''G'";
    QTest::newRow("civil status") << QStringList{"stato=2"} << " and Fedeli.StatoCivile_id =2";
    QTest::newRow("category") << QStringList{"categoria=7"} << " and Fedeli.Categoria_id =7";
    QTest::newRow("profession") << QStringList{"professione=3"} << " and Fedeli.Professione_id =3";
    QTest::newRow("men") << QStringList{"sesso=Maschio"} << " and Fedeli.Sesso ='M'";
    QTest::newRow("women") << QStringList{"sesso=Femmina"} << " and Fedeli.Sesso ='F'";
    // "Maschio" is compared with its capital, so "maschio" falls to the other branch and gives
    // 'F'. Only an empty text sets no condition.
    QTest::newRow("any other text is the women") << QStringList{"sesso=maschio"} << " and Fedeli.Sesso ='F'";
    // The box is read as day, month, year and the date is written month first without leading
    // zeros: 05/03/1960 becomes #3/5/1960#.
    QTest::newRow("born from") << QStringList{"da=05/03/1960"} << " and Fedeli.DataNascita >=#3/5/1960#";
    // The time 23.59.59 is added because a stored birth date can carry an hour: with the bare
    // date, somebody recorded on 31/12/1975 at 08:00 would be left out.
    QTest::newRow("born up to, the whole day")
        << QStringList{"alla=31/12/1975"} << " and Fedeli.DataNascita <=#12/31/1975 23.59.59#";
    // The star becomes the wildcard % and another is added at the end, so the note must begin with
    // the text but may go on after it.
    QTest::newRow("note, apostrophe and star")
        << QStringList{"note=Coro dell'*sop"} << " and Fedeli.Note like 'Coro dell''%sop%'";
    // The province is skipped although its name "BG" is given: the key decides whether the
    // condition is written.
    QTest::newRow("keys of 0 or less count for nothing") << QStringList{"comune=0", "provincia=0", "sigla=BG", "stato=0"} << "";
    // The values are given in a shuffled order, yet the conditions come out in a fixed one, in
    // which the category precedes the civil status although the window shows them the other way
    // round.
    QTest::newRow("all together, in their order")
        << QStringList{"note=Coro", "sesso=Femmina", "alla=31/12/1975", "da=1/1/1950", "professione=1",
                       "stato=2",   "categoria=1",   "provincia=16",    "sigla=BG",    "comune=1861"}
        << " and Fedeli.ComuneResidenza_id=1861 and Comuni.Provincia ='BG' and Fedeli.Categoria_id =1 and "
           "Fedeli.StatoCivile_id =2 and Fedeli.Professione_id =1 and Fedeli.DataNascita >=#1/1/1950# and "
           "Fedeli.DataNascita <=#12/31/1975 23.59.59# and Fedeli.Sesso ='F' and Fedeli.Note like 'Coro%'";
}

void TestAvvisiFedeli::searchStatement()
{
    QFETCH(QStringList, set);
    QFETCH(QString, conditions);
    // The fields start out as not set: the row "nothing set" assigns none of them and expects no
    // condition.
    FiltriAvvisi f;
    for (const QString &pair : set) {
        // Names that match no branch below end in the note, so a new data row must spell its field
        // exactly.
        const QString name = pair.section(u'=', 0, 0);
        const QString v = pair.section(u'=', 1);
        if (name == QLatin1String("comune"))
            f.comune = v.toLongLong();
        else if (name == QLatin1String("provincia"))
            f.provincia = v.toLongLong();
        else if (name == QLatin1String("sigla"))
            f.siglaProvincia = v;
        else if (name == QLatin1String("stato"))
            f.statoCivile = v.toLongLong();
        else if (name == QLatin1String("categoria"))
            f.categoria = v.toLongLong();
        else if (name == QLatin1String("professione"))
            f.professione = v.toLongLong();
        else if (name == QLatin1String("sesso"))
            f.sesso = v;
        else if (name == QLatin1String("da"))
            f.daData = v;
        else if (name == QLatin1String("alla"))
            f.allaData = v;
        else
            f.note = v;
    }
    QCOMPARE(AvvisiSql::ricercaFedeli(f), search + conditions);
}

void TestAvvisiFedeli::recipientStatements()
{
    // A computer name may hold an apostrophe, which would end the SQL text early if it were not
    // doubled.
    QCOMPARE(AvvisiSql::svuotaDestinatari(QStringLiteral("PC-D'AMICO")),
             QStringLiteral("delete * from TempAvvisiFedeli where NomeComputer ='PC-D''AMICO'"));
    // The key is written as a bare number, the computer's name as quoted text.
    QCOMPARE(AvvisiSql::aggiungiDestinatario(QStringLiteral("PC-D'AMICO"), 501),
             QStringLiteral("insert into TempAvvisiFedeli (NomeComputer, Fedele_ID) VALUES('PC-D''AMICO',501)"));
}

void TestAvvisiFedeli::filters_data()
{
    QTest::addColumn<QStringList>("set");
    QTest::addColumn<QStringList>("found"); // sorted
    // D'Angelo Rosa is cancelled and never found; 507 has no name and is never listed.
    QTest::newRow("nothing set: every one not cancelled")
        << QStringList{}
        << QStringList{"Bianchi Anna", "Galli Pietro", "Neri Paolo", "Rossi Maria", "Rossi Mario", "Verdi Lucia"};
    // D'Angelo Rosa and 507 live in Bergamo too, but one is cancelled and the other has no name to
    // list.
    QTest::newRow("residence") << QStringList{"comune=Bergamo"} << QStringList{"Rossi Maria", "Rossi Mario"};
    // Goes through the municipality: Seriate and Sant'Omobono Terme count as well as Bergamo.
    // Galli Pietro has no municipality, so there is no province to compare and he drops out.
    QTest::newRow("province") << QStringList{"provincia=BG"}
                              << QStringList{"Bianchi Anna", "Neri Paolo", "Rossi Maria", "Rossi Mario"};
    QTest::newRow("civil status") << QStringList{"stato=Nubile"} << QStringList{"Rossi Maria"};
    QTest::newRow("category") << QStringList{"categoria=Catechisti"} << QStringList{"Bianchi Anna", "Neri Paolo"};
    QTest::newRow("profession") << QStringList{"professione=Impiegato"} << QStringList{"Neri Paolo", "Rossi Mario"};
    // Galli Pietro has no sex recorded and appears neither among the men nor among the women.
    QTest::newRow("men") << QStringList{"sesso=Maschio"} << QStringList{"Neri Paolo", "Rossi Mario"};
    QTest::newRow("women") << QStringList{"sesso=Femmina"} << QStringList{"Bianchi Anna", "Rossi Maria", "Verdi Lucia"};
    QTest::newRow("another text, the women")
        << QStringList{"sesso=donne"} << QStringList{"Bianchi Anna", "Rossi Maria", "Verdi Lucia"};
    // The day itself is included: Rossi Maria was born on 05/03/1960. Bianchi Anna, born one day
    // earlier, is left out.
    QTest::newRow("born on or after a day") << QStringList{"da=05031960"}
                                            << QStringList{"Neri Paolo", "Rossi Maria", "Verdi Lucia"};
    // Verdi Lucia, born on 31/12/1975 at 08:00, is found; Neri Paolo, born on the next day, is
    // not.
    QTest::newRow("born up to a day, the whole day")
        << QStringList{"alla=31121975"} << QStringList{"Bianchi Anna", "Rossi Maria", "Rossi Mario", "Verdi Lucia"};
    // Would find nobody if day and month were swapped: the range would be 3 April to 3 May 1960,
    // while the two were born on 4 and 5 March.
    QTest::newRow("both dates") << QStringList{"da=04031960", "alla=05031960"} << QStringList{"Bianchi Anna", "Rossi Maria"};
    // Read as 1/1/1976, the birth date of Neri Paolo; Verdi Lucia, born the day before, stays out.
    QTest::newRow("a day and month of one digit") << QStringList{"da=1_1_1976"} << QStringList{"Neri Paolo"};
    // Small letters find "Coro", and the text has to stand at the beginning of the note.
    QTest::newRow("note beginning") << QStringList{"note=coro"} << QStringList{"Neri Paolo", "Rossi Maria", "Rossi Mario"};
    // The star stands for " parrocchiale, " in "Coro parrocchiale, soprano"; the other notes
    // beginning with Coro have no "soprano".
    QTest::newRow("note with a star inside") << QStringList{"note=Coro*soprano"} << QStringList{"Rossi Maria"};
    QTest::newRow("note with an apostrophe") << QStringList{"note=Catechista dell'"} << QStringList{"Bianchi Anna"};
    // Rossi Maria meets all nine conditions at once. D'Angelo Rosa shares her residence, status,
    // category, profession and birth date, but is cancelled.
    QTest::newRow("all together") << QStringList{"comune=Bergamo", "provincia=BG",           "stato=Nubile",
                                                 "categoria=Coro", "professione=Insegnante", "sesso=Femmina",
                                                 "da=01011950",    "alla=05031960",          "note=Coro*soprano"}
                                  << QStringList{"Rossi Maria"};
    QTest::newRow("together, nobody") << QStringList{"provincia=MI", "sesso=Maschio"} << QStringList{};
}

void TestAvvisiFedeli::filters()
{
    QFETCH(QStringList, set);
    QFETCH(QStringList, found);
    QStringList shown;
    // Stays -1 if the third step is not reached, so the comparison of counts below cannot pass by
    // chance.
    int ticked = -1;
    runWizard(
        typing(QStringLiteral("Avviso")),
        [&] {
            for (const QString &filter : set)
                setFilter(filter);
        },
        [&] {
            shown = shownNames();
            ticked = frmAvvisiClienti_Griglia->CheckListBox1->checkedTexts().size();
        });
    // The recipients all start out ticked, whatever the filters.
    QCOMPARE(ticked, shown.size());
    // The data rows are sorted by plain text, so the list is brought to the same order; its own
    // order is checked in recipientItems().
    shown.sort();
    QCOMPARE(shown, found);
    QVERIFY(frmAvvisiClienti_Griglia->ADOQuery1->sql().startsWith(search));
}

void TestAvvisiFedeli::filterKeys()
{
    // The drop-downs give the keys and the province its shown name.
    TfrmAvvisiClienti_Filtri &w = *frmAvvisiClienti_Filtri;
    choose(w.DBLookupComboBox1, QStringLiteral("Seriate"));
    choose(w.DBLookupComboBox2, QStringLiteral("MI"));
    choose(w.DBLookupComboBox3, QStringLiteral("Vedovo/a"));
    FiltriAvvisi f;
    // leggiFiltri() returns false when a date cannot be read, so f is used only after this check.
    QVERIFY(w.leggiFiltri(f));
    QCOMPARE(f.comune, m_office->comune(QStringLiteral("Seriate")));
    // The drop-down gives two values for one choice: the key, here 15, and the name "MI", which
    // goes into the statement.
    QCOMPARE(f.provincia, qint64(15));
    QCOMPARE(f.siglaProvincia, QStringLiteral("MI"));
    QCOMPARE(f.statoCivile, qint64(4));
    // A drop-down that was not touched gives -1, which the search treats as no condition.
    QCOMPARE(f.categoria, qint64(-1));
    // The choice stands the list being read again.
    m_office->db().TableComuni->requery();
    // The drop-down holds on to its choice by key, not by position, or rereading the list could
    // lose it.
    QCOMPARE(w.DBLookupComboBox1->keyValue(), m_office->comune(QStringLiteral("Seriate")));
    // An untouched date box counts for nothing, nor does one emptied again.
    QTest::keyClicks(w.MaskEdit1, QStringLiteral("12"));
    w.MaskEdit1->clear();
    // The "12" typed and removed leaves no trace: a half-written date would make this call return
    // false.
    QVERIFY(w.leggiFiltri(f));
    QCOMPARE(f.daData, QString());
    QCOMPARE(f.allaData, QString());
}

void TestAvvisiFedeli::impossibleDateStopsTheSearch_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The text is complete but 31 February does not exist. The message names the label of the box
    // at fault.
    QTest::newRow("no such day") << "da"
                                 << "31021960"
                                 << "Attenzione la data «Da data di nascita» non è valida.\nScrivere giorno, mese e anno "
                                    "(gg/mm/aaaa), per esempio 05/03/1960, e premere di nuovo Continua.";
    // The mask is left with a day and month but no year, which counts as an impossible date and
    // not as an empty box.
    QTest::newRow("the year left short") << "alla"
                                         << "0503"
                                         << "Attenzione la data «Alla data di nascita» non è valida.\nScrivere giorno, mese e "
                                            "anno (gg/mm/aaaa), per esempio 05/03/1960, e premere di nuovo Continua.";
}

void TestAvvisiFedeli::impossibleDateStopsTheSearch()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    TfrmAvvisiClienti_Filtri &w = *frmAvvisiClienti_Filtri;
    QLineEdit *wrong = box == QLatin1String("da") ? w.MaskEdit1 : w.MaskEdit2;
    bool focused = false;
    int listed = -1;
    m_platform.messages().window(QStringLiteral("frmAvvisiClienti_Filtri"), [&](QDialog &shown) {
        setFilter(box + u'=' + typed);
        // setFilter() leaves the focus in the date box. It is moved away here, so that finding it
        // there later proves that the error message brought it back.
        w.Edit1->setFocus();
        m_platform.messages().answer(message, QMessageBox::Ok);
        press(shown, "spdContinua");
        QCoreApplication::processEvents();
        // Noted here and checked after the window has closed.
        focused = wrong->hasFocus();
        // Corrected, the search runs.
        wrong->clear();
        QTest::keyClicks(wrong, QStringLiteral("05031960"));
        // Registered only after the refused press, so that press had no script for a recipients
        // window.
        m_platform.messages().window(QStringLiteral("frmAvvisiClienti_Griglia"), [&](QDialog &griglia) {
            listed = frmAvvisiClienti_Griglia->CheckListBox1->count();
            press(griglia, "spdIndietro");
        });
        press(shown, "spdContinua");
        press(shown, "spdIndietro");
    });
    // Opens the filters directly, without the first step; the script registered above still works
    // the window.
    Platform::messages().execModal(w);
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di errore"));
    QVERIFY(focused);
    // The recipients opened once, so the first "Continua" did not run the search.
    QCOMPARE(m_platform.messages().windows(), (QStringList{"frmAvvisiClienti_Filtri", "frmAvvisiClienti_Griglia"}));
    // The corrected date, 05/03/1960, finds somebody both as the start and as the end of the
    // range.
    QVERIFY(listed > 0);
}

void TestAvvisiFedeli::importFromAStoredNotice_data()
{
    QTest::addColumn<bool>("stored");    // there are stored notices
    QTest::addColumn<QString>("before"); // the text already written
    QTest::addColumn<int>("answer");     // to the question, when one is asked
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("changed");
    QTest::newRow("into an empty text, no question") << true << "" << int(QMessageBox::NoButton) << "Messa alle 10." << true;
    QTest::newRow("over a text, yes") << true << "Bozza" << int(QMessageBox::Yes) << "Messa alle 10." << true;
    // The text stays as it was. "changed" is true in this row, but the test expects the mark only
    // when the answer was not No.
    QTest::newRow("over a text, no") << true << "Bozza" << int(QMessageBox::No) << "Bozza" << true;
    // An empty list of notices: the choice must do nothing, neither ask nor change the text.
    QTest::newRow("no stored notices") << false << "" << int(QMessageBox::NoButton) << "" << false;
}

void TestAvvisiFedeli::importFromAStoredNotice()
{
    QFETCH(bool, stored);
    QFETCH(QString, before);
    QFETCH(int, answer);
    QFETCH(QString, after);
    QFETCH(bool, changed);
    if (stored) {
        m_office->execute(QStringLiteral("insert into Avvisi (Descrizione, Testo) values ('Cresime', 'Le cresime sono sabato.'), "
                                         "('Messa', 'Messa alle 10.')"));
        // The notices were inserted by SQL, so the drop-down shows them only after the dataset is
        // read again.
        m_office->db().TableAvvisi->requery();
    }
    TfrmAvvisiClienti_Campi &campi = *frmAvvisiClienti_Campi;
    QCOMPARE(campi.DBLookupComboBox1->count(), stored ? 2 : 0);
    bool changedMark = false;
    m_platform.messages().window(QStringLiteral("frmAvvisiClienti_Campi"), [&](QDialog &shown) {
        QTest::keyClicks(campi.DBMemo1, before);
        // The typing marks the text changed only when there was some.
        campi.setChanged(false);
        // NoButton in the data means that no question is expected, so no answer is scripted; one
        // that came all the same would raise the log's count above 0.
        if (answer != QMessageBox::NoButton)
            m_platform.messages().answer(QStringLiteral("Sei sicuro di voler importare il tipo di avviso ?"),
                                         QMessageBox::StandardButton(answer));
        // With an empty list there is no entry to choose, so the signal is sent by hand to try the
        // import without a notice.
        if (stored)
            choose(campi.DBLookupComboBox1, QStringLiteral("Messa"));
        else
            Q_EMIT campi.DBLookupComboBox1->chosen();
        QCOMPARE(campi.DBMemo1->toPlainText(), after);
        // Read before "Indietro", while the mark still tells whether the import changed the text.
        changedMark = campi.changed();
        press(shown, "spdIndietro");
    });
    apriAvvisiFedeli();
    QCOMPARE(m_platform.messages().log().size(), answer == QMessageBox::NoButton ? 0 : 1);
    if (!m_platform.messages().log().isEmpty())
        QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di avviso"));
    // The mark decides whether "Indietro" stores. After No it stays false, so the typed "Bozza" is
    // not written and the row's text is expected to be empty; after Yes it is true and "Messa alle
    // 10." is stored.
    QCOMPARE(changedMark, changed && answer != QMessageBox::No);
    // "Indietro" stored the text of this computer's row.
    QCOMPARE(value(QStringLiteral("select ifnull(Testo, '') from TempAvvisi where NomeComputer = 'PC-UFFICIO'")),
             changedMark ? after : QString());
}

void TestAvvisiFedeli::emptyTextStopsTheWizard()
{
    m_platform.messages().window(QStringLiteral("frmAvvisiClienti_Campi"), [&](QDialog &shown) {
        m_platform.messages().answer(QStringLiteral("Attenzione manca il testo"), QMessageBox::Ok);
        press(shown, "spdContinua");
        QVERIFY(shown.isVisible());
        // Gives a queued focus change the chance to arrive before the focus is checked.
        QCoreApplication::processEvents();
        QVERIFY(frmAvvisiClienti_Campi->DBMemo1->hasFocus());
        // "Indietro" may leave an empty text behind; only "Continua" requires one.
        press(shown, "spdIndietro");
    });
    apriAvvisiFedeli();
    QVERIFY(!m_platform.messages().log().isEmpty());
    QCOMPARE(m_platform.messages().log().first().caption, QStringLiteral("Messaggio di errore"));
    // One window alone was shown, so the filters did not open behind the message.
    QCOMPARE(m_platform.messages().windows(), QStringList{"frmAvvisiClienti_Campi"});
}

void TestAvvisiFedeli::theTextIsKept()
{
    // Left with "Indietro", the text is stored and shown at the next run.
    m_platform.messages().window(QStringLiteral("frmAvvisiClienti_Campi"), [&](QDialog &shown) {
        QTest::keyClicks(frmAvvisiClienti_Campi->DBMemo1, QStringLiteral("Cari parrocchiani,"));
        press(shown, "spdIndietro");
    });
    apriAvvisiFedeli();
    QCOMPARE(value(QStringLiteral("select Testo from TempAvvisi where NomeComputer = 'PC-UFFICIO'")),
             QStringLiteral("Cari parrocchiani,"));
    QString shownAgain;
    m_platform.messages().window(QStringLiteral("frmAvvisiClienti_Campi"), [&](QDialog &shown) {
        shownAgain = frmAvvisiClienti_Campi->DBMemo1->toPlainText();
        // The caret goes to the end so that the words are added after the stored text and not put
        // in front of it.
        frmAvvisiClienti_Campi->DBMemo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(frmAvvisiClienti_Campi->DBMemo1, QStringLiteral(" a presto."));
        // "Continua" stores it before the filters show.
        m_platform.messages().window(QStringLiteral("frmAvvisiClienti_Filtri"), [&](QDialog &filtri) {
            // Read from the archive while the filters are open, which proves that the store came
            // before and not on the way back.
            QCOMPARE(value(QStringLiteral("select Testo from TempAvvisi where NomeComputer = 'PC-UFFICIO'")),
                     QStringLiteral("Cari parrocchiani, a presto."));
            press(filtri, "spdIndietro");
        });
        press(shown, "spdContinua");
        press(shown, "spdIndietro");
    });
    apriAvvisiFedeli();
    // The second run showed the stored text, before anything was added to it.
    QCOMPARE(shownAgain, QStringLiteral("Cari parrocchiani,"));
    // Still one row for this computer.
    QCOMPARE(value(QStringLiteral("select count(*) from TempAvvisi where NomeComputer = 'PC-UFFICIO'")), QStringLiteral("1"));
}

void TestAvvisiFedeli::aTextTheArchiveRefusesGoesNoFurther()
{
    // Sends a failed store to the scripted messages, where the test can answer it and read its
    // text.
    setStoreFailureReporter([](const QString &text, const QString &caption) { Platform::messages().error(text, caption); });
    m_platform.messages().window(QStringLiteral("frmAvvisiClienti_Campi"), [&](QDialog &shown) {
        // The row is no longer there when the text is stored.
        m_office->execute(QStringLiteral("delete from TempAvvisi"));
        QTest::keyClicks(frmAvvisiClienti_Campi->DBMemo1, QStringLiteral("Cari parrocchiani,"));
        // Scripted without a text, so it answers whatever message comes; the beginning of the
        // message is checked at the end.
        m_platform.messages().answer(QMessageBox::Ok);
        press(shown, "spdContinua");
        QVERIFY(shown.isVisible());
        // With the mark still set, "Indietro" would try to store again in the missing row and fail
        // a second time.
        frmAvvisiClienti_Campi->setChanged(false);
        press(shown, "spdIndietro");
    });
    apriAvvisiFedeli();
    // The reporter is set outside this object and would stay in force for the tests that follow.
    setStoreFailureReporter(nullptr);
    QVERIFY(!m_platform.messages().texts().isEmpty());
    QVERIFY(m_platform.messages().texts().first().startsWith(QStringLiteral("Attenzione: il record non è stato salvato.")));
    // The wizard stopped at the first step: the filters did not open on a text that was not
    // stored.
    QCOMPARE(m_platform.messages().windows(), QStringList{"frmAvvisiClienti_Campi"});
}

void TestAvvisiFedeli::continuaEmptiesTheFilters()
{
    TfrmAvvisiClienti_Filtri &w = *frmAvvisiClienti_Filtri;
    QStringList afterFirst;
    runWizard(
        typing(QStringLiteral("Avviso")),
        [&] {
            // All nine filters are set, so one that is not emptied afterwards shows up in the
            // comparison.
            for (const char *filter : {"comune=Bergamo", "provincia=BG", "stato=Nubile", "categoria=Coro",
                                       "professione=Insegnante", "sesso=Femmina", "da=01011950", "alla=31121990", "note=Coro"})
                setFilter(QString::fromUtf8(filter));
        },
        [] {});
    QStringList shownAgain;
    // Nothing is typed in this run: the "Avviso" stored by the first one is still there and
    // satisfies the required text.
    runWizard(
        typing(QString()),
        [&] {
            for (KeyLookup *lookup :
                 {w.DBLookupComboBox1, w.DBLookupComboBox2, w.DBLookupComboBox3, w.DBLookupComboBox4, w.DBLookupComboBox5})
                shownAgain.append(lookup->text() + u'/' + QString::number(lookup->keyValue()));
            for (const QString &text : {w.ComboBox1->currentText(), w.MaskEdit1->text(), w.MaskEdit2->text(), w.Edit1->text()})
                shownAgain.append(text);
        },
        [&] { QCOMPARE(frmAvvisiClienti_Griglia->CheckListBox1->count(), 6); });
    // "/-1" is an empty drop-down without a key, and "//" is a date mask with no digits. The six
    // recipients counted above confirm that no old filter took part in the search.
    QCOMPARE(shownAgain, (QStringList{"/-1", "/-1", "/-1", "/-1", "/-1", "", "//", "//", ""}));
}

void TestAvvisiFedeli::newStoredNoticeFromTheWizard()
{
    TfrmAvvisiClienti_Campi &campi = *frmAvvisiClienti_Campi;
    m_platform.messages().window(QStringLiteral("frmAvvisiClienti_Campi"), [&](QDialog &shown) {
        // Registered from within the first step, because the editor opens on top of it.
        m_platform.messages().window(QStringLiteral("frmAvvisi"), [&](QDialog &editor) {
            auto &notice = static_cast<TfrmAvvisi &>(editor);
            QVERIFY(notice.spdAnnulla->isVisible());
            QTest::keyClicks(notice.DBEdit1, QStringLiteral("Raccolta viveri"));
            QTest::keyClicks(notice.DBMemo1, QStringLiteral("Sabato raccogliamo viveri."));
            press(notice, "spdIndietro");
        });
        // The click returns when the editor has been closed by its script, so the new notice can
        // be chosen on the next line without a reread by the test.
        QTest::mouseClick(campi.SpeedButton6, Qt::LeftButton);
        // At once offered for import, and imported.
        choose(campi.DBLookupComboBox1, QStringLiteral("Raccolta viveri"));
        QCOMPARE(campi.DBMemo1->toPlainText(), QStringLiteral("Sabato raccogliamo viveri."));
        press(shown, "spdIndietro");
    });
    apriAvvisiFedeli();
    QCOMPARE(value(QStringLiteral("select Descrizione || '/' || Testo from Avvisi")),
             QStringLiteral("Raccolta viveri/Sabato raccogliamo viveri."));
    // The imported text reached this computer's own row, separate from the stored notice it was
    // copied from.
    QCOMPARE(value(QStringLiteral("select Testo from TempAvvisi where NomeComputer = 'PC-UFFICIO'")),
             QStringLiteral("Sabato raccogliamo viveri."));
}

void TestAvvisiFedeli::recipientItems()
{
    TfrmAvvisiClienti_Griglia &griglia = *frmAvvisiClienti_Griglia;
    // An item carries its key in its text: three spaces, the name, a '|' and the key. The printing
    // reads the key back from there.
    QCOMPARE(TfrmAvvisiClienti_Griglia::testoElemento(QStringLiteral("Rossi Maria"), 501), QStringLiteral("   Rossi Maria|501"));
    QCOMPARE(TfrmAvvisiClienti_Griglia::chiaveElemento(QStringLiteral("   Rossi Maria|501")), qint64(501));
    // A name that holds a '|' keeps its key and shows its first part.
    m_office->execute(QStringLiteral("update Fedeli set NominativoVisualizzato = 'Galli|Pietro' where Id = 508"));
    // Listed by name in the Italian order, not in the search's order.
    griglia.caricaDestinatari(search + QStringLiteral(" and Fedeli.Id in (501, 508) order by Fedeli.Id"));
    QCOMPARE(griglia.CheckListBox1->count(), 2);
    // The search asks for Id order, which puts 501 first, yet Rossi Maria comes second: the list
    // sorts by name itself.
    QCOMPARE(griglia.CheckListBox1->item(1)->text(), QStringLiteral("   Rossi Maria|501"));
    const QListWidgetItem *item = griglia.CheckListBox1->item(0);
    QCOMPARE(item->text(), QStringLiteral("   Galli|Pietro|508"));
    // The key is what follows the last '|', so the one inside the name does no harm: "
    // Galli|Pietro|508" gives 508.
    QCOMPARE(TfrmAvvisiClienti_Griglia::chiaveElemento(item->text()), qint64(508));
    QCOMPARE(item->checkState(), Qt::Checked);

    // Only the first piece is drawn, on one line, centred in the item's height.
    activate(griglia);
    auto *delegate = qobject_cast<CheckListDelegate *>(griglia.CheckListBox1->itemDelegate());
    // qobject_cast gives null if the list has another delegate; the test stops here before using
    // it.
    QVERIFY(delegate);
    QStyleOptionViewItem option;
    option.initFrom(griglia.CheckListBox1);
    // Asks the delegate for what it would paint for row 1, without painting: the item's text still
    // ends in "|501", the option's does not.
    delegate->initStyleOption(&option, griglia.CheckListBox1->model()->index(1, 0));
    QCOMPARE(option.text, QStringLiteral("   Rossi Maria"));
    QCOMPARE(option.displayAlignment, Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(!(option.features & QStyleOptionViewItem::WrapText));
    QVERIFY(option.features & QStyleOptionViewItem::HasCheckIndicator);

    // Three columns filled from the top down: the second item under the first.
    QCOMPARE(griglia.CheckListBox1->columns(), 3);
    // A whole-number division, so up to two pixels of the width remain unused and a third column
    // still fits.
    QCOMPARE(griglia.CheckListBox1->gridSize().width(), griglia.CheckListBox1->viewport()->width() / 3);
    const QRect first = griglia.CheckListBox1->visualItemRect(griglia.CheckListBox1->item(0));
    const QRect second = griglia.CheckListBox1->visualItemRect(griglia.CheckListBox1->item(1));
    QCOMPARE(second.x(), first.x());
    // bottom() of a QRect is its last row of pixels, so an item that follows directly also
    // satisfies the comparison.
    QVERIFY(second.y() >= first.bottom());
    griglia.hide();
}

void TestAvvisiFedeli::printWritesTheTickedRecipients()
{
    // Rows left by an earlier print of this computer, and another computer's.
    m_office->execute(QStringLiteral("insert into TempAvvisiFedeli (NomeComputer, Fedele_ID) values ('PC-UFFICIO', 504), "
                                     "('ALTRO-PC', 503)"));
    // Collects the ticked keys in list order, the order in which the rows are expected to be
    // written.
    QStringList listed;
    bool stillOpen = false;
    runWizard(
        typing(QStringLiteral("Cari parrocchiani, vi aspettiamo.")), [] { setFilter(QStringLiteral("provincia=BG")); },
        [&] {
            TfrmAvvisiClienti_Griglia &griglia = *frmAvvisiClienti_Griglia;
            for (int k = 0; k < griglia.CheckListBox1->count(); ++k) {
                QListWidgetItem *item = griglia.CheckListBox1->item(k);
                // "Rossi Maria" does not contain "Rossi Mario", so this finds one item only.
                if (item->text().contains(QLatin1String("Rossi Mario")))
                    item->setCheckState(Qt::Unchecked);
                else
                    listed.append(QString::number(TfrmAvvisiClienti_Griglia::chiaveElemento(item->text())));
            }
            press(griglia, "spdStampa");
            // Printing leaves the recipients open, so another print can follow with other ticks.
            stillOpen = griglia.isVisible();
        });
    QVERIFY(stillOpen);
    // The province BG lists four, and Rossi Mario was unticked.
    QCOMPARE(listed.size(), 3);
    // Sorted by Id, that is in the order of insertion. The old row for 504 is gone: a print
    // replaces this computer's rows and does not add to them.
    QCOMPARE(
        m_office->column(QStringLiteral("select Fedele_ID from TempAvvisiFedeli where NomeComputer = 'PC-UFFICIO' order by Id")),
        listed);
    // The emptying is limited to the computer that prints; a delete without the name would take
    // the other office's recipients away.
    QCOMPARE(m_office->column(QStringLiteral("select Fedele_ID from TempAvvisiFedeli where NomeComputer = 'ALTRO-PC'")),
             QStringList{"503"});

    // Report 38 requested, and the report program started.
    const QString folder = Platform::programFolder();
    QCOMPARE(value(QStringLiteral(
                 "select NomeReport || '|' || NomeReportLandscape from TempStampa where NomeComputer = 'PC-UFFICIO'")),
             folder + QStringLiteral("Avvisi.rpt|") + folder + QStringLiteral("AvvisiLan.rpt"));
    QCOMPARE(m_platform.launcher().starts().size(), 1);
    // first() needs a list that is not empty, so this is checked before the program's name is
    // read.
    QVERIFY(!m_platform.launcher().starts().isEmpty());
    QCOMPARE(m_platform.launcher().starts().first().program, folder + QStringLiteral("Stampa"));
    // The statement stored for the report gives one letter for each ticked recipient and none for
    // Rossi Mario.
    QCOMPARE(letters(QStringLiteral("PC-UFFICIO")),
             (QStringList{"Bianchi Anna: Cari parrocchiani, vi aspettiamo.", "Neri Paolo: Cari parrocchiani, vi aspettiamo.",
                          "Rossi Maria: Cari parrocchiani, vi aspettiamo."}));
}

void TestAvvisiFedeli::noSelectionThenPrintEmptiesTheRows()
{
    m_office->execute(QStringLiteral("insert into TempAvvisiFedeli (NomeComputer, Fedele_ID) values ('PC-UFFICIO', 504), "
                                     "('ALTRO-PC', 503)"));
    int tickedAfterAll = -1;
    runWizard(
        typing(QStringLiteral("Avviso")), [] {},
        [&] {
            TfrmAvvisiClienti_Griglia &griglia = *frmAvvisiClienti_Griglia;
            // Started from the menu's action, so its connection to the list is tested as well.
            griglia.NessunaSelezione1->trigger();
            QVERIFY(griglia.CheckListBox1->checkedTexts().isEmpty());
            // Ticking all after clearing all shows that the two entries undo each other; the list
            // is cleared again before the print.
            griglia.SelezionaTutti1->trigger();
            tickedAfterAll = griglia.CheckListBox1->checkedTexts().size();
            griglia.NessunaSelezione1->trigger();
            press(griglia, "spdStampa");
        });
    QCOMPARE(tickedAfterAll, 6);
    // The old row for 504 is removed even though no new one takes its place.
    QCOMPARE(value(QStringLiteral("select count(*) from TempAvvisiFedeli where NomeComputer = 'PC-UFFICIO'")),
             QStringLiteral("0"));
    QCOMPARE(value(QStringLiteral("select count(*) from TempAvvisiFedeli where NomeComputer = 'ALTRO-PC'")), QStringLiteral("1"));
    // The report is still requested; it has no letter to print.
    QCOMPARE(m_platform.launcher().starts().size(), 1);
    // The stored statement runs and returns no row: it is bound to this computer's recipients and
    // does not pick up those of ALTRO-PC.
    QCOMPARE(letters(QStringLiteral("PC-UFFICIO")), QStringList{});
}

void TestAvvisiFedeli::twoComputersKeepSeparateRows()
{
    // The office prints for the women of Bergamo...
    runWizard(
        typing(QStringLiteral("Alle donne di Bergamo")), [] { setFilter(QStringLiteral("comune=Bergamo")); },
        [] {
            // Residence alone lists both Rossi Maria and Rossi Mario. Both are unticked here and
            // the loop ticks Maria again by name, so the order of the two does not matter.
            frmAvvisiClienti_Griglia->CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
            frmAvvisiClienti_Griglia->CheckListBox1->item(1)->setCheckState(Qt::Unchecked);
            for (int k = 0; k < frmAvvisiClienti_Griglia->CheckListBox1->count(); ++k) {
                QListWidgetItem *item = frmAvvisiClienti_Griglia->CheckListBox1->item(k);
                if (item->text().contains(QLatin1String("Rossi Maria")))
                    item->setCheckState(Qt::Checked);
            }
            press(*frmAvvisiClienti_Griglia, "spdStampa");
        });
    // ...while the sacristy, named with an apostrophe, prints for the men.
    m_office->start(QStringLiteral("SACRESTIA-D'AMICO"));
    runWizard(
        typing(QStringLiteral("Agli uomini")), [] { setFilter(QStringLiteral("sesso=Maschio")); },
        [] { press(*frmAvvisiClienti_Griglia, "spdStampa"); });

    // The start of the second computer cleared and made only its own row, so the office's text is
    // still there.
    QCOMPARE(m_office->column(QStringLiteral("select NomeComputer || ': ' || Testo from TempAvvisi order by NomeComputer")),
             (QStringList{"PC-UFFICIO: Alle donne di Bergamo", "SACRESTIA-D'AMICO: Agli uomini"}));
    // The two sets of recipients share one table and are told apart by the computer's name alone.
    QCOMPARE(m_office->column(QStringLiteral(
                 "select NomeComputer || ' ' || Fedele_ID from TempAvvisiFedeli order by NomeComputer, Fedele_ID")),
             (QStringList{"PC-UFFICIO 501", "SACRESTIA-D'AMICO 502", "SACRESTIA-D'AMICO 506"}));
    // The office's letters are read through the program of the second computer and still come out
    // unchanged.
    QCOMPARE(letters(QStringLiteral("PC-UFFICIO")), QStringList{"Rossi Maria: Alle donne di Bergamo"});
    QCOMPARE(letters(QStringLiteral("SACRESTIA-D'AMICO")), (QStringList{"Neri Paolo: Agli uomini", "Rossi Mario: Agli uomini"}));
}

void TestAvvisiFedeli::noticeForTheWomenOfOneMunicipality()
{
    // From the launcher: a stored notice imported, the women of Bergamo
    // chosen and printed; one letter for each, with her address.
    m_office->execute(
        QStringLiteral("insert into Avvisi (Descrizione, Testo) values ('Ritiro', 'Il ritiro delle donne è sabato 6 aprile.')"));
    // Without this the drop-down would not offer "Ritiro", and choose() would fail.
    m_office->db().TableAvvisi->requery();
    // The text is still empty at this point, so the import asks no question and no answer is
    // scripted.
    runWizard([] { choose(frmAvvisiClienti_Campi->DBLookupComboBox1, QStringLiteral("Ritiro")); },
              [] {
                  // Bergamo alone would leave Rossi Maria and Rossi Mario; the sex, set next,
                  // narrows it to her.
                  setFilter(QStringLiteral("comune=Bergamo"));
                  setFilter(QStringLiteral("sesso=Femmina"));
              },
              [] {
                  QCOMPARE(shownNames(), QStringList{"Rossi Maria"});
                  press(*frmAvvisiClienti_Griglia, "spdStampa");
              });
    QCOMPARE(m_platform.messages().windows(),
             (QStringList{"frmAvvisiClienti_Campi", "frmAvvisiClienti_Filtri", "frmAvvisiClienti_Griglia"}));
    // Runs the stored statement itself instead of using letters(), because the address columns are
    // checked too.
    auto rows =
        m_office->db().Connessione.query(value(QStringLiteral("select Query from TempStampa where NomeComputer = 'PC-UFFICIO'")));
    QVERIFY(rows->next());
    QCOMPARE(rows->text(0) + u' ' + rows->text(1), QStringLiteral("Rossi Maria"));
    QCOMPARE(rows->text(2), QStringLiteral("Via Roma 1"));
    QCOMPARE(rows->text(6), QStringLiteral("RSSMRA60C45A794X"));
    QCOMPARE(rows->text(7), QStringLiteral("Bergamo"));
    // The imported notice went through TempAvvisi to the letter without losing its accented
    // letter.
    QCOMPARE(rows->text(9), QStringLiteral("Il ritiro delle donne è sabato 6 aprile."));
    // One recipient gives exactly one letter; a join that matched several rows would show up here.
    QVERIFY(!rows->next());
}

QTEST_MAIN(TestAvvisiFedeli)
#include "tst_forms_avvisifedeli.moc"
