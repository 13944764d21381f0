#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Id/CubismId.hpp"
#include "Type/CubismBasicType.hpp"

namespace Live2D::Cubism::Framework {

// Thrown while a file is read; `read_json` logs it.
struct BadFile : std::runtime_error {
    using runtime_error::runtime_error;
};

// A place in a parsed file. A value that is absent or of another kind reads as empty, or as the fallback.
class JsonNode {
public:
    JsonNode(const nlohmann::json* value, const char* name) : value(value), name(name) {}

    explicit operator bool() const { return value != nullptr; }
    const nlohmann::json& parsed() const { return *value; }
    JsonNode operator[](const char* key) const;
    std::vector<JsonNode> elements() const;
    std::vector<std::pair<std::string, JsonNode>> members() const;

    std::string text() const;
    CubismIdHandle id() const;
    bool flag() const;
    float number_or(float fallback) const;

    // These have no fallback, and throw BadFile.
    float number() const;
    std::vector<float> numbers() const;
    std::size_t index_below(std::size_t limit) const;

    // Throws BadFile, naming this place, unless the condition holds.
    void require(bool condition) const;

private:
    const nlohmann::json* value;
    const char* name;
};

void log_rejection(const char* reason);

// Parses the bytes and hands them to `read`, unless they are no JSON object. Logs what goes wrong.
// Stricter than `CubismJson`: the files of the model itself are checked whole.
void read_json(const csmByte* bytes, csmSizeInt size, const std::function<void(JsonNode)>& read);

// A new T made from the file, or null.
template <class T>
T* create_from_json(const csmByte* bytes, csmSizeInt size) {
    T* created = nullptr;
    read_json(bytes, size, [&](JsonNode root) { created = new T(root); });
    return created;
}

}  // namespace Live2D::Cubism::Framework
