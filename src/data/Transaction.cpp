#include "Transaction.h"

#include "Engine.h"

Transaction::Transaction(Engine &engine) : m_engine(engine), m_owns(!engine.inTransaction())
{
    if (m_owns)
        m_engine.beginWrite();
}

Transaction::~Transaction()
{
    if (!m_owns || m_committed)
        return;
    try {
        m_engine.rollback();
    } catch (...) {
        // The archive ends the transaction itself when the connection closes;
        // a destructor has nobody to report to.
    }
}

void Transaction::commit()
{
    if (m_owns && !m_committed)
        m_engine.commit();
    m_committed = true;
}
