// A skeleton file refers to its bones, slots, constraints, skins and events by name, and the data by number:
// each name once, and every one that is referred to among them.
#pragma once

#include <map>
#include <string_view>

#include "models/spine_format/json_value.h"
#include "models/spine_format/malformed.h"

namespace lvx::spine_format {

class Names {
public:
    void add(std::string_view name) { require(numbers.emplace(name, numbers.size()).second); }

    std::size_t operator[](const JsonValue& name) const { return (*this)[name.text()]; }
    std::size_t operator[](std::string_view name) const {
        const auto found = numbers.find(name);
        require(found != numbers.end());
        return found->second;
    }

private:
    std::map<std::string_view, std::size_t> numbers;
};

}  // namespace lvx::spine_format
