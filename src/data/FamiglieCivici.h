#pragma once

#include <QString>

// Addresses and house numbers of the households: a residence address split
// into street and house number, the key under which two addresses count as the
// same house, and the natural order of house numbers for the blessing round.
namespace FamiglieDati {

struct IndirizzoDiviso
{
    QString via;
    QString civico;
};

// "Via Roma 5", "via roma, 5", "Via Roma n. 5" give the street "Via Roma" (as
// written) and the number "5"; "Via XX Settembre 10/A" gives "10/A", "Via Roma
// 12 bis" gives "12 bis", "Piazza Duomo s.n." gives "s.n.". A street whose last
// word is no house number ("Via 4 Novembre") keeps it: the number is empty.
IndirizzoDiviso divisoIndirizzo(const QString &indirizzo);

// Two residence addresses are the same house when their keys are equal: case,
// accents' composition, punctuation and blanks do not count ("Via Roma, 5" is
// "VIA ROMA 5"), the usual abbreviations of the kind of street are the word
// ("V." via, "P.zza" piazza, "C.so" corso, "V.le" viale, "L.go" largo, "P.le"
// piazzale, "Loc." località, "Str." strada), a "n." before the number is left
// out, and the number's letters and separators are joined ("10/A" is "10 a" is
// "10A"; "s.n." is no number). Different names of one street ("Via G. Verdi",
// "Via Giuseppe Verdi") are different addresses.
QString chiaveIndirizzo(const QString &indirizzo);

// A key that sorts house numbers in natural order when compared as text, on
// either engine: 2, 10, 10/A, 10/B, 12, 12 bis, 12 ter, then the numbers that
// are none ("s.n.", an empty one), by their text. A letter after the number
// counts as its place in the alphabet, bis, ter, quater as 2, 3, 4, a second
// number ("5/7") as that number. Made only of digits and lower-case letters.
QString ordineCivico(const QString &civico);

} // namespace FamiglieDati
