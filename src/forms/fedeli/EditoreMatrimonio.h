#pragma once

#include <functional>

// The marriage editor as the person's record opens it. The marriages' library
// sits above the faithful's (its spouses are persons of the registry), so it
// registers its editor here when its windows are listed; the person's record
// only asks for it.
namespace EditoreMatrimonio {

// How the marriage shown by the marriages' query is edited from a person's
// record: 'coniuge' is the side (1 or 2) the person stands on, fixed while the
// editor is open; 'nuovo' says the marriage has just been added (the changed
// mark is set and "Annulla" offered).
using Apri = std::function<void(int coniuge, bool nuovo)>;

void registra(Apri apri);

// Opens the editor as registered; a program without the marriages' library
// (none registered) is a fault of the program, refused with std::logic_error.
void apri(int coniuge, bool nuovo);

} // namespace EditoreMatrimonio
