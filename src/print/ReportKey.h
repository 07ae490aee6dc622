#pragma once

// What a report's main SQL is narrowed by: the text and the value that follow
// its fixed texts.
enum class ReportKey {
    // The whole text as it stands (the list of the faithful).
    None,
    // " WHERE Fedeli.ID = " and the ID of TableFedeli's current row.
    Faithful,
    // " WHERE FedeliMatrimoni.ID = " and the ID of TableFedeliMatrimoni's current row.
    Marriage,
    // The marriage key, then " and Fedeli.Id=" and the marriage's Coniuge1_id.
    MarriageFirstSpouse,
    // The marriage key, then " and Fedeli.Id=" and the marriage's Coniuge2_id.
    MarriageSecondSpouse,
    // " WHERE Fedeli.ID = " and the marriage's Coniuge1_id: the first spouse as a
    // person of the register (what the margin of a baptism carries).
    FirstSpouse,
    // The same with the marriage's Coniuge2_id.
    SecondSpouse,
    // This computer's notice rows: its name as a quoted literal.
    ComputerNotices,
};
