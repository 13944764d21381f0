#pragma once

#include <utility>
#include <vector>

namespace Live2D::Cubism::Framework {

// Keeps its keys in the order in which they came.
template <class Key, class Value>
class csmMap {
public:
    Value& operator[](const Key& key) {
        for (auto& entry : entries) {
            if (entry.first == key) return entry.second;
        }
        return entries.emplace_back(key, Value{}).second;
    }

    const auto& all() const { return entries; }

private:
    std::vector<std::pair<Key, Value>> entries;
};

}  // namespace Live2D::Cubism::Framework
