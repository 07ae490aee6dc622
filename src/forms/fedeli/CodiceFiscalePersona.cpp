/*
 * Works out a person's fiscal code from an editor's boxes and checks a code already typed. Both
 * calcola and avviso go through read, which gathers the box texts and looks up the birthplace's
 * cadastral code in Comuni; the CodiceFiscale functions then compute or compare. calcola writes
 * its result into the editor's query, while avviso only returns a question for the caller to ask
 * and changes nothing.
 */
#include "CodiceFiscalePersona.h"

#include "CodiceFiscale.h"
#include "DataEdit.h"
#include "DataLookupCombo.h"
#include "Dataset.h"
#include "DateValue.h"
#include "EditWindow.h"
#include "Messages.h"
#include "Platform.h"
#include "Tform_DB.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

namespace CodiceFiscalePersona {

namespace {

using CodiceFiscale::Part;

const QString caption = QStringLiteral("Messaggio di avviso");

// What a box of the editor shows.
QString shown(const QLineEdit *edit)
{
    return edit->text().trimmed();
}

QString shown(const QComboBox *list)
{
    return list->currentText().trimmed();
}

// The cadastral code of the place the record's LuogoNascita_id points to;
// empty when it points nowhere or the place has none.
QString codiceCatastale(Tform_DB &db, const EditWindow &editor)
{
    const Field *place = editor.query()->findField(QStringLiteral("LuogoNascita_id"));
    // The query may lack the column, have no row, or hold no birthplace; each case ends here,
    // before a statement is built from the key.
    if (!place || editor.query()->isEmpty() || place->isNull())
        return {};
    Dataset code(&db.Connessione);
    code.setSql(QStringLiteral("select CODICE_F from Comuni where ID = ") + QString::number(place->asInteger()));
    code.open();
    return code.isEmpty() ? QString() : code.fieldByName(QStringLiteral("CODICE_F"))->asString().trimmed();
}

// The person as the editor shows them, with the texts that explain a missing
// date or birthplace.
struct Shown
{
    CodiceFiscale::Person person;
    QString birthDate;  // as typed
    QString birthplace; // the municipality's name
};

// The cadastral code comes from the record's key, not from the text in the birthplace box, so the
// key must already be in the query. The box text is kept only to explain a missing code.
Shown read(Tform_DB &db, const EditWindow &editor, const FedeliRighe::ControlliPersona &boxes)
{
    Shown result;
    result.person.surname = shown(boxes.cognome);
    result.person.name = shown(boxes.nome);
    const QString sex = shown(boxes.sesso);
    // Only a text of exactly one character is taken as the sex; anything else leaves the member as
    // it was constructed.
    if (sex.size() == 1)
        result.person.sex = sex[0];
    result.birthDate = shown(boxes.dataNascita);
    // A text that is no date leaves person.birthDate unset here, while result.birthDate keeps what
    // was typed so that missingItem can quote it.
    if (const std::optional<qint64> born = DateValue::fromItalian(result.birthDate))
        result.person.birthDate = DateValue::toDateTime(*born).date();
    result.birthplace = shown(boxes.luogoNascita);
    result.person.birthplace = codiceCatastale(db, editor);
    return result;
}

// A missing item as the message names it, with why, when something was given.
QString missingItem(const Shown &person, Part part)
{
    const QString item = CodiceFiscale::partName(part);
    if (part == Part::BirthDate && !person.birthDate.isEmpty())
        return item + QStringLiteral(" («%1» non è una data)").arg(person.birthDate);
    if (part == Part::Birthplace && !person.birthplace.isEmpty())
        return item + QStringLiteral(" (%1 non ha il Codice Belfiore)").arg(person.birthplace);
    return item;
}

// "a" joined with the article of the part: "alla data di nascita".
QString toPart(Part part)
{
    return (part == Part::BirthDate ? QStringLiteral("alla ") : QStringLiteral("al ")) + CodiceFiscale::partName(part);
}

// "a, b e c".
QString listed(const QStringList &items)
{
    // Two items give "a e b" without a comma, a single one is returned as it is, and none gives an
    // empty text.
    if (items.size() < 2)
        return items.join(QString());
    return items.mid(0, items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" e ") + items.last();
}

// What is wrong with a code that does not agree.
QString fault(const CodiceFiscale::Check &result)
{
    if (!result.wellFormed)
        return QStringLiteral("Attenzione il codice fiscale non ha la forma giusta: sedici caratteri, cioè sei lettere, due cifre, "
                              "una lettera, due cifre, una lettera, tre cifre e una lettera.");
    // The check character is kept out of this list because it has its own wording with the
    // expected character. An empty list further down therefore means that it alone is wrong.
    QStringList parts;
    for (Part part : result.differing)
        if (part != Part::CheckCharacter)
            parts.append(toPart(part));
    const QString expected = QStringLiteral(": dovrebbe essere ") + result.expectedCheck + u'.';
    if (!result.differing.contains(Part::CheckCharacter))
        return QStringLiteral("Attenzione il codice fiscale non corrisponde ") + listed(parts) + u'.';
    if (parts.isEmpty())
        return QStringLiteral("Attenzione il carattere di controllo del codice fiscale è sbagliato") + expected;
    return QStringLiteral("Attenzione il codice fiscale non corrisponde ") + listed(parts)
           + QStringLiteral(" e ha il carattere di controllo sbagliato") + expected;
}

} // namespace

void calcola(Tform_DB &db, EditWindow &editor, const FedeliRighe::ControlliPersona &boxes)
{
    const Shown person = read(db, editor, boxes);
    const QList<Part> missing = CodiceFiscale::missing(person.person);
    if (!missing.isEmpty()) {
        QStringList items;
        for (Part part : missing)
            items.append(missingItem(person, part));
        Platform::messages().warning(QStringLiteral("Per calcolare il codice fiscale %1: %2.")
                                         .arg(items.size() == 1 ? QStringLiteral("manca") : QStringLiteral("mancano"),
                                              items.join(QStringLiteral(", "))),
                                     caption);
        return;
    }
    // The dereference relies on the return above: compute has to give a value for a person with no
    // missing part.
    const QString code = *CodiceFiscale::compute(person.person);
    const QString present = shown(boxes.codFiscale);
    // The box text is upper-cased for the comparison only, so the same code typed in lower case is
    // replaced by the computed one without a question.
    if (!present.isEmpty() && present.toUpper() != code
        && !Platform::messages().question(
            QStringLiteral("Sostituire il codice fiscale %1 con quello calcolato, %2?").arg(present, code), caption))
        return;
    // The row is put into edit state before its field is written, and the editor's changed mark is
    // then set explicitly.
    Dataset *record = editor.query();
    record->edit();
    record->fieldByName(QStringLiteral("CodFiscale"))->setAsString(code);
    editor.setChanged(true);
}

QString avviso(Tform_DB &db, const EditWindow &editor, const FedeliRighe::ControlliPersona &boxes)
{
    const QString code = shown(boxes.codFiscale);
    if (code.isEmpty())
        return {};
    const CodiceFiscale::Check result = CodiceFiscale::check(code, read(db, editor, boxes).person);
    if (result.agrees())
        return {};
    // The code is quoted as the box shows it, trimmed but not upper-cased.
    return fault(result) + QStringLiteral("\nSalvare comunque il codice fiscale %1 così com'è?").arg(code);
}

} // namespace CodiceFiscalePersona
