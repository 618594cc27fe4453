/*
 * Keeps entries in a vector in insertion order and maps each case-folded key to its position
 * there; every change has to leave both in step.
 */
#include "platform/dictionary.h"

namespace platform {

QVariant Dictionary::Value(const QString& key, const QVariant& fallback) const
{
    auto it = index_.constFind(fold(key));
    return it == index_.constEnd() ? fallback : entries_[size_t(*it)].second;
}

void Dictionary::setValue(const QString& key, const QVariant& value)
{
    const QString k = fold(key);
    auto it = index_.constFind(k);
    if (it != index_.constEnd()) {
        // Only the value changes; the first spelling and the position stay.
        entries_[size_t(*it)].second = value;
        return;
    }
    index_.insert(k, int(entries_.size()));
    entries_.emplace_back(key, value);
}

void Dictionary::Remove(const QString& key)
{
    auto it = index_.find(fold(key));
    if (it == index_.end())
        return;
    const int at = *it;
    index_.erase(it);
    entries_.erase(entries_.begin() + at);
    // Positions after the gap move down: removing b from a, b, c turns c's 2 into 1. The whole
    // index is walked for this.
    for (auto& i : index_)
        if (i > at)
            --i;
}

QStringList Dictionary::Keys() const
{
    QStringList keys;
    keys.reserve(int(entries_.size()));
    for (const auto& e : entries_)
        keys.append(e.first);
    return keys;
}

void Dictionary::Clear()
{
    entries_.clear();
    index_.clear();
}

} // namespace platform
