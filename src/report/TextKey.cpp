/*
 * Hashes text keys for the cache's lookups.
 */
#include "TextKey.h"

#include <QHashFunctions>

size_t qHash(const TextKey &key, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, key.text);
    seed = combine(seed, key.style);
    seed = combine(seed, key.widthMm);
    seed = combine(seed, int(key.align));
    for (int run : key.runs)
        seed = combine(seed, run);
    // Keys that differ only in lineSpacing share a hash; operator== tells them apart.
    return seed;
}
