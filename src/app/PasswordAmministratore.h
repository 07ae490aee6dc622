#pragma once

#include <QString>

// The administrator password as the options row keeps it. The protected form is
// libsodium's Argon2id string ("$argon2id$..."), which carries its own salt and
// parameters; a stored value without that marker is the earlier plain form, the
// password itself.
namespace PasswordAmministratore {

bool isProtected(const QString &stored);
// The protected form of a password; empty for an empty password.
QString protect(const QString &password);
// Whether the typed text is the password the stored value holds.
bool matches(const QString &stored, const QString &typed);

} // namespace PasswordAmministratore
