#pragma once

// Told between two pages how far a layout has come, and asked whether to go
// on: a window that shows the progress and offers to stop, or nothing.
class LayoutProgress
{
public:
    virtual ~LayoutProgress() = default;

    // `page` is the page just laid out (from 1), `rowsDone` the rows of the
    // data placed so far out of `rowCount`. False stops the layout.
    virtual bool keepGoing(int page, int rowsDone, int rowCount) = 0;
    // While pages already laid out are painted: `page` of `pageCount` done.
    virtual bool pagePainted(int page, int pageCount) { return keepGoing(page, page, pageCount); }
    // While the rows of a list go to a workbook, which has no pages: `rowsDone` of `rowCount` written.
    virtual bool rowsWritten(int rowsDone, int rowCount) { return keepGoing(0, rowsDone, rowCount); }
};
