#pragma once

#include "WindowEntry.h"

#include <QString>

class Tform_DB;

// The marriages: each joins two persons of the registry (FedeliMatrimoni's
// Coniuge1_id and Coniuge2_id) and keeps its celebration, its witnesses and
// the documents of the canonical marriage file. Nothing of a marriage is
// written into the spouses' own rows.
namespace Matrimoni {

// Any marriage but 'id' between the same two persons, in either order.
QString matrimonioDuplicatoSql(qint64 id, qint64 coniuge1, qint64 coniuge2);

// The spouse finder, the spouse editor and the marriage editor, bound to the
// data module 'db' points to when they are made; the marriage editor is
// registered as the one the person's record opens (EditoreMatrimonio).
WindowEntries windowEntries(Tform_DB *const &db);

} // namespace Matrimoni
