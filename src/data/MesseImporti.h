#pragma once

#include <QString>

#include <optional>

// The offerings of the Mass register are whole numbers of cents (1050 is
// 10,50 euro): read from what the user types in the Italian form and written
// back in it, never through a floating-point number, so that no sum of
// offerings is ever a cent off.
namespace MesseImporti {

// The largest offering accepted: 999.999,99 euro. Sums of any number of them
// stay exact on either engine.
inline constexpr qint64 massimoCentesimi = 99999999;

struct ImportoLetto
{
    // The cents; none when the text is empty (no offering).
    std::optional<qint64> centesimi;
    // Why the text was refused, in Italian; empty when it was read.
    QString errore;
    bool valido() const { return errore.isEmpty(); }
};

// Reads an amount in euro as typed: "10", "10,5", "10,50", "10,50 €",
// "€ 10,50", "1.234,56" (the point groups the thousands, three digits each; the
// comma leads at most two decimals). Blanks around the text and the euro sign
// are left out. Anything else is refused with a message saying what to type.
ImportoLetto leggi(const QString &testo);

// The amount in the Italian form with the euro sign: "10,00 €", "1.234,56 €",
// "0,05 €", "-3,00 €".
QString testo(qint64 centesimi);

} // namespace MesseImporti
