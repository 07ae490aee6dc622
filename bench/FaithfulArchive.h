#pragma once

#include <QString>

class QTemporaryDir;

// A copy of the delivered archive in 'dir' holding 'persons' persons of made-up
// names (accented and apostrophised ones among them, no fiscal code, which
// the editor would check), eight categories and
// their register entries, always the same for the same count. Returns its path.
QString makeFaithfulArchive(const QTemporaryDir &dir, int persons);
