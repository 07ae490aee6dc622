#pragma once

#include "Dataset.h"

// A standing query that only some windows show (the persons the marriages
// choose their spouses from: every row and column of Fedeli) is read when the
// first of them is opened, not at the start, and is reloaded after a store only
// once it has been read: until then nothing shows it, and its first read
// shows what is stored at that moment.
inline void openWhenFirstUsed(Dataset &query)
{
    if (!query.active())
        query.open();
}

inline void requeryIfRead(Dataset &query)
{
    if (query.active())
        query.requery();
}
