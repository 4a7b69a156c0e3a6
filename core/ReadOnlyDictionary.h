// ReadOnlyDictionary.h — a view of a map that refuses every change with "This dictionary is
// read-only" and leaves the map as it was.
#pragma once

#include <map>
#include <stdexcept>
#include <vector>

namespace propbox {

// Holds a reference, not a copy: the map must outlive the view, and changes made to the map
// elsewhere show through it. Lookups do not insert, and the mutating calls end in Refuse().
template <class K, class V>
class ReadOnlyDictionary {
public:
    explicit ReadOnlyDictionary(const std::map<K, V>& d) : _dictionary(d) {}
    bool ContainsKey(const K& k) const { return _dictionary.count(k) != 0; }
    // Leaves out untouched when the key is absent.
    bool TryGetValue(const K& k, V& out) const {
        auto it = _dictionary.find(k);
        if (it == _dictionary.end()) return false;
        out = it->second;
        return true;
    }
    // Uses at(), so an absent key throws std::out_of_range where the map's own operator[] would
    // insert a default value.
    const V& operator[](const K& k) const { return _dictionary.at(k); }
    std::vector<K> Keys() const { std::vector<K> r; for (auto& [k, v] : _dictionary) r.push_back(k); return r; }
    std::vector<V> Values() const { std::vector<V> r; for (auto& [k, v] : _dictionary) r.push_back(v); return r; }
    // Both halves must match: with 1 mapped to 5, the pair (1, 6) is not contained.
    bool Contains(const std::pair<const K, V>& kv) const {
        auto it = _dictionary.find(kv.first);
        return it != _dictionary.end() && it->second == kv.second;
    }
    size_t Count() const { return _dictionary.size(); }
    bool IsReadOnly() const { return true; }
    auto begin() const { return _dictionary.begin(); }
    auto end() const { return _dictionary.end(); }

    [[noreturn]] void Add(const K&, const V&) { Refuse(); }
    [[noreturn]] void Remove(const K&) { Refuse(); }
    [[noreturn]] void Set(const K&, const V&) { Refuse(); }
    [[noreturn]] void Clear() { Refuse(); }

private:
    [[noreturn]] static void Refuse() { throw std::logic_error("This dictionary is read-only"); }
    const std::map<K, V>& _dictionary;
};

}  // namespace propbox
