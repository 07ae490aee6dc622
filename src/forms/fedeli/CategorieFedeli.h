#pragma once

#include "WindowEntry.h"

#include <QString>

class Tform_DB;

// The categories of the faithful: the colour of a category is copied into each
// of its persons' rows (`Fedeli.ColoreCategoria`), so that the faithful list
// paints them without a join. These statements keep the copies in step.
namespace CategorieFedeli {

// Every person of the category takes the category's stored colour.
QString propagaColore(qint64 categoryId);
// The persons of a category that goes lose their copy of its colour.
QString annullaColore(qint64 categoryId);

// The two windows, bound to the data module 'db' points to when they are made.
WindowEntries windowEntries(Tform_DB *const &db);

} // namespace CategorieFedeli

// The launcher's "Categorie Fedeli": the list, with the query's filter cleared
// before and after.
void apriCategorieFedeli();

// The new-category button of an editor: as the list's "Aggiungi".
void nuovaCategoria();
// The open-category button of an editor: the category editor on the category
// whose key is 'id', then the categories read again. Nothing happens when the
// key is below 1 or names no category.
void apriCategoria(qint64 id);
