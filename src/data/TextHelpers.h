#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Helpers that build pieces of SQL and filter text from what the user typed, and
// split separated lists and paths.

// The text with every apostrophe doubled, for use inside a quoted literal.
QString RaddoppiaApici(const QString &text);
// As RaddoppiaApici, with the user's '*' turned into the '%' of SQL like.
QString TestoPerLike(const QString &text);
// An Italian date (dd/MM/yyyy, optionally with a time) as month/day/year without
// leading zeros ("05/03/2024" gives "3/5/2024"), to go between '#' marks. Raises
// SqlError when the text is not a date.
QString DataPerSql(const QString &text);

// The number of pieces of a list; a separator is assumed after the last piece.
int ContaCampi(const QString &text, QChar separator);
// Piece k (from 1) of a list, blanks and line breaks kept; empty outside 1..count.
QString EstraiCampo(const QString &text, int k, QChar separator);
// The statements of a script separated by ';' (the update script, a technician's
// file), split as ContaCampi and EstraiCampo split; pieces made only of blanks and
// line breaks are left out.
QStringList scriptStatements(const QString &script);

// The folder path ending with its separator (the first '\' or '/' it contains).
QString AggiungiSeparatorePercorso(const QString &path);
// The text after the last '.'; empty when there is none.
QString EstensioneFile(const QString &fileName);
