/*
 * Turns a password into a hash string and checks typed text against a stored value. matches()
 * picks the comparison by the marker, so both stored forms are accepted.
 */
#include "PasswordAmministratore.h"

#include <sodium.h>

#include <stdexcept>

namespace PasswordAmministratore {

namespace {

const char marker[] = "$argon2id$";

void ensureSodium()
{
    // sodium_init() returns 1 when already initialised, so repeated calls are fine and only a
    // negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

bool isProtected(const QString &stored)
{
    return stored.startsWith(QLatin1String(marker));
}

QString protect(const QString &password)
{
    if (password.isEmpty())
        return QString();
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // A new salt is drawn each time, so two results for one password differ; compare through
    // matches(), not by text.
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing the administrator password");
    return QString::fromLatin1(out);
}

bool matches(const QString &stored, const QString &typed)
{
    if (!isProtected(stored))
        return typed == stored;
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

} // namespace PasswordAmministratore
