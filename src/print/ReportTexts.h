#pragma once

// The fixed SQL texts of the reports, each written once and named. A report's
// main SQL is some of them in a row, followed by the key of the record it
// prints. They are the system's own words: blanks included, exactly so.
namespace ReportTexts {

// The parish sub-reports.
// The parish header: name, municipality and logo.
extern const char parishHeader[];
// The parish header as the banns (28) write it, a blank after the comma.
extern const char parishHeaderSpaced[];
// The parish address with province and diocese (37, both sub-reports).
extern const char parishAddress[];

// The keys that follow a single-record text; the key value comes right after them.
// The faithful of TableFedeli.
extern const char faithfulKey[];
// The marriage of TableFedeliMatrimoni.
extern const char marriageKey[];
// After the marriage key (7 and 39): the spouse printed.
extern const char spouseSuffix[];
// Before this computer's name, a quoted literal (38): only its notice rows.
extern const char noticeComputer[];

// The registry and list reports.
// 1: the list of the faithful, narrowed by the filter window.
extern const char faithfulList[];
// 2: confirmation certificate.
extern const char confirmationSelect[];
extern const char confirmationSource[];
// 3: confirmation certificate for marriage use.
extern const char confirmationMarriageSelect[];
extern const char confirmationMarriageSource[];
// 4 and 5: godparent declaration and certificate of suitability.
extern const char godparentSelect[];
extern const char godparentSource[];
// 6: baptism certificate.
extern const char baptismSelect[];
extern const char baptismSource[];
// 6, second sub-report: what the margin of the baptism register carries, the
// confirmation, each marriage with the other spouse and the note. One row per
// marriage of the person (by date), each with the confirmation and the note;
// one row without a marriage when there is only the confirmation or the note;
// no row when there is nothing. "Cresima" and "Matrimonio" are the keys of a
// confirmation and a marriage that are there, null otherwise. The faithful key
// follows the text, then the closing text with the condition and the order.
extern const char baptismAnnotations[];
extern const char baptismAnnotationsOrder[];
// 25: death certificate.
extern const char deathSelect[];
extern const char deathSource[];
// 38: the notice letters; this computer's condition goes between the joins and the order.
extern const char noticeLetters[];
extern const char noticeOrder[];

// The marriage file. Fedeli is the party printed, Fedeli_1 the other spouse (the "Coniuge" columns).
// S1: couple summary, select list.
extern const char coupleSelectS1[];
// F1: couple summary, source.
extern const char coupleSourceF1[];
// 12: the joins of F1 with the second spouse's written first.
extern const char coupleSourceSecondFirst[];
// 13: Allegato B, the couple with both residences.
extern const char allegatoBSelect[];
extern const char allegatoBSource[];
// S2: full couple data, first part of the select list; it ends with a blank.
extern const char fullCoupleSelectS2[];
// T1: the rest of S2's select list; it begins with a blank, so S2 + T1 has two before ComuneBattesimoConiuge.
extern const char tailT1[];
// T2: T1 with the baptism dioceses, confirmation dates and parishes of both.
extern const char tailT2[];
// F2: full couple data, source.
extern const char fullCoupleSourceF2[];
// F3: F2 with the baptism dioceses.
extern const char fullCoupleSourceF3[];
// 35 and 37: the marriage act, S2 + T2's columns in two pieces; the second begins with a blank.
extern const char actTextHead[];
extern const char actTextTail[];
extern const char noticeTextTail[];
// 7: baptism certificate for marriage use, the first spouse printed.
extern const char baptismMarriageSelect[];
extern const char baptismMarriageSource[];
// 39: the source of 7 with Coniuge1_id and Coniuge2_id exchanged in the two spouse joins, the second spouse printed.
extern const char baptismMarriageSourceSecondSpouse[];
// 26: proof of free state, for the faithful of TableFedeli.
extern const char faithfulSelectA[];
// 27: parents' declaration for minor spouses, for the faithful of TableFedeli.
extern const char faithfulSelectB[];
// 26 and 27: the source.
extern const char faithfulSource[];

// 40: the yearly numbers this computer wrote into TempStatistiche, its name
// following as a quoted literal: the table's rows in order, each with the title
// and the lines below the table, and the row of the chart.
extern const char statisticsRows[];
extern const char statisticsRowsOrder[];
extern const char statisticsChart[];

} // namespace ReportTexts
