#pragma once
// The framework's dictionary: keys compare ignoring case, and the keys are
// listed in the order they were first added (a replaced key keeps its place).
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace platform {

class Dictionary {
public:
    bool HasKey(const QString& key) const { return index_.contains(fold(key)); }
    // The stored value, or the given default when the key is missing.
    QVariant Value(const QString& key, const QVariant& fallback = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);
    void Remove(const QString& key);
    int Count() const { return int(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    // Keys as first spelt, in insertion order.
    QStringList Keys() const;
    const QString& keyAt(int i) const { return entries_[size_t(i)].first; }
    const QVariant& valueAt(int i) const { return entries_[size_t(i)].second; }
    void Clear();

private:
    static QString fold(const QString& key) { return key.toCaseFolded(); }
    std::vector<std::pair<QString, QVariant>> entries_;
    QHash<QString, int> index_;
};

} // namespace platform
