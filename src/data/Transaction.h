#pragma once

class Engine;

// A write transaction held for a scope: begun on construction, undone on
// destruction unless committed, so that an exception leaves the archive as it
// was. Inside a transaction already open on the engine it joins that one: it
// neither begins nor commits, and the outer one decides.
class Transaction
{
public:
    explicit Transaction(Engine &engine);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Raises SqlError when the engine refuses; the destructor then rolls back.
    void commit();

private:
    Engine &m_engine;
    bool m_owns;
    bool m_committed = false;
};
