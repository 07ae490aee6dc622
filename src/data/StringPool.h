#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// The texts of a dataset, each kept once: a cell holds the number of its text.
// Texts come in as the engine's UTF-8 and are turned into QString only when first
// read, so opening a large query costs a copy and a hash per text, no more.
class StringPool
{
public:
    StringPool() = default;
    StringPool(const StringPool &) = delete;
    StringPool &operator=(const StringPool &) = delete;

    quint32 intern(QByteArrayView utf8);
    quint32 intern(const QString &text);

    const QString &at(quint32 id) const;
    int size() const { return int(m_views.size()); }
    // Changes at every clear, so that a memo of texts by number knows it is stale.
    quint64 generation() const { return m_generation; }
    void clear();

private:
    std::string_view store(QByteArrayView utf8);

    std::vector<std::unique_ptr<char[]>> m_chunks;
    size_t m_chunkUsed = 0;
    size_t m_chunkSize = 0;
    std::vector<std::string_view> m_views;
    mutable std::vector<QString> m_decoded;
    mutable std::vector<bool> m_isDecoded;
    std::unordered_map<std::string_view, quint32> m_ids;
    quint64 m_generation = 0;
};
