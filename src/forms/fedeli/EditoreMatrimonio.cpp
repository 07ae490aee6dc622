/*
 * Keeps one opener callback in a function-local static; a later registra replaces the earlier one,
 * and apri throws while it is empty.
 */
#include "EditoreMatrimonio.h"

#include <stdexcept>

namespace EditoreMatrimonio {

namespace {

Apri &registered()
{
    static Apri opener;
    return opener;
}

} // namespace

void registra(Apri apri)
{
    registered() = std::move(apri);
}

void apri(int coniuge, bool nuovo)
{
    if (!registered())
        throw std::logic_error("no marriage editor is registered: the marriages' window entries were never listed");
    registered()(coniuge, nuovo);
}

} // namespace EditoreMatrimonio
