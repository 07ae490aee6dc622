/*
 * Copies each distinct text into large character blocks and gives it a number, its index in three
 * vectors that must grow together. The map's keys and the views point into the blocks, which stay
 * in place until clear().
 */
#include "StringPool.h"

#include <cstring>

namespace {
constexpr size_t chunkBytes = 256 * 1024;
}

std::string_view StringPool::store(QByteArrayView utf8)
{
    const size_t length = size_t(utf8.size());
    // A text never spans two chunks; one longer than 256 KiB gets a chunk of exactly its length.
    if (m_chunks.empty() || m_chunkUsed + length > m_chunkSize) {
        m_chunkSize = std::max(chunkBytes, length);
        m_chunks.push_back(std::make_unique<char[]>(m_chunkSize));
        m_chunkUsed = 0;
    }
    char *target = m_chunks.back().get() + m_chunkUsed;
    if (length > 0)
        std::memcpy(target, utf8.data(), length);
    m_chunkUsed += length;
    return std::string_view(target, length);
}

quint32 StringPool::intern(QByteArrayView utf8)
{
    const std::string_view key(utf8.data() ? utf8.data() : "", size_t(utf8.size()));
    const auto found = m_ids.find(key);
    if (found != m_ids.end())
        return found->second;
    const quint32 id = quint32(m_views.size());
    const std::string_view stored = store(utf8);
    m_views.push_back(stored);
    m_decoded.emplace_back();
    m_isDecoded.push_back(false);
    // The key must be the stored view, since the caller's bytes may be gone after the call.
    m_ids.emplace(stored, id);
    return id;
}

quint32 StringPool::intern(const QString &text)
{
    return intern(QByteArrayView(text.toUtf8()));
}

const QString &StringPool::at(quint32 id) const
{
    if (!m_isDecoded[id]) {
        const std::string_view v = m_views[id];
        m_decoded[id] = QString::fromUtf8(v.data(), qsizetype(v.size()));
        m_isDecoded[id] = true;
    }
    // The reference points into a vector, so a later intern of a new text may invalidate it.
    return m_decoded[id];
}

void StringPool::clear()
{
    m_chunks.clear();
    m_chunkUsed = m_chunkSize = 0;
    m_views.clear();
    m_decoded.clear();
    m_isDecoded.clear();
    m_ids.clear();
    ++m_generation;
}
