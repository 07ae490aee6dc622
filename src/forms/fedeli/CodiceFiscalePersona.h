#pragma once

#include "FedeliRighe.h"

#include <QString>

class EditWindow;
class Tform_DB;

// The fiscal code of the person an editor shows (the person's record, the
// spouse editor): worked out from the boxes of surname, name, sex and birth
// date and from the cadastral code of the birthplace (CODICE_F of the
// municipality or foreign state the record's LuogoNascita_id points to).
// The boxes are the ones the editor's rows of personal data handed it.
namespace CodiceFiscalePersona {

// "Calcola" beside "Cod. Fiscale": the code written into the record, which
// counts as changed as if it had been typed. What is missing for it is said in
// one message; a different code already in the box is replaced only when the
// user agrees.
void calcola(Tform_DB &db, EditWindow &editor, const FedeliRighe::ControlliPersona &boxes);

// The save's warning about the code in the box: it has not the form of a fiscal
// code, or it disagrees with the person's data or with its own check
// character. Empty when the box is empty or the code agrees (homonymy letters
// included); the question asks whether to keep it.
QString avviso(Tform_DB &db, const EditWindow &editor, const FedeliRighe::ControlliPersona &boxes);

} // namespace CodiceFiscalePersona
