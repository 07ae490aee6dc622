#pragma once

// What watches the statements of a connection while they run: a limit on how
// long one may last and a question asked now and then, which lets the
// program's events through (a progress window paints, its "Annulla" answers)
// and may stop the statement. The file's engine asks from SQLite's progress
// handler; the server's engine while it waits for the server's answer, which it
// then cancels, and the server keeps the limit itself too (statement_timeout).
class StatementWatch
{
public:
    virtual ~StatementWatch() = default;

    // The longest a statement may run, in milliseconds; 0 for no limit.
    virtual int limitMs() const = 0;
    // A statement is about to run.
    virtual void starting() = 0;
    // Asked while it runs; false stops it, and the engine raises SqlError.
    virtual bool keepGoing() = 0;
};
