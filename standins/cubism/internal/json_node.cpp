/*
 * Gives lenient and strict access to parsed JSON. Lookups on an absent value yield another absent
 * node, so they can be chained without checks, and the error shows up only where a strict reader
 * such as `number` calls `require`. That throws `BadFile`, which `read_json` catches and logs.
 */
#include "internal/json_node.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "Id/CubismIdManager.hpp"
#include "Utils/CubismDebug.hpp"

namespace Live2D::Cubism::Framework {
namespace {

// Small enough that sums and products of a file's numbers stay finite.
constexpr double largest_number = 1e9;

bool is_usable_number(const nlohmann::json* value) {
    return value && value->is_number() && std::abs(value->get<double>()) <= largest_number;
}

}  // namespace

JsonNode JsonNode::operator[](const char* key) const {
    // `contains` is false for anything but an object. The key is kept as a pointer for error
    // messages, so it must outlive the node, as a literal does.
    return {value && value->contains(key) ? &(*value)[key] : nullptr, key};
}

std::vector<JsonNode> JsonNode::elements() const {
    std::vector<JsonNode> nodes;
    if (!value || !value->is_array()) return nodes;
    // Elements carry the name of their array, so an error in one of them names the array.
    for (const nlohmann::json& element : *value) nodes.emplace_back(&element, name);
    return nodes;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::members() const {
    std::vector<std::pair<std::string, JsonNode>> nodes;
    if (!value || !value->is_object()) return nodes;
    for (const auto& member : value->items()) {
        nodes.emplace_back(member.key(), JsonNode(&member.value(), name));
    }
    return nodes;
}

std::string JsonNode::text() const { return value && value->is_string() ? value->get<std::string>() : ""; }

CubismIdHandle JsonNode::id() const { return CubismFramework::GetIdManager()->GetId(text().c_str()); }

bool JsonNode::flag() const { return value && value->is_boolean() && value->get<bool>(); }

float JsonNode::number_or(float fallback) const {
    return is_usable_number(value) ? value->get<float>() : fallback;
}

float JsonNode::number() const {
    require(is_usable_number(value));
    return value->get<float>();
}

std::vector<float> JsonNode::numbers() const {
    std::vector<float> all;
    for (const JsonNode element : elements()) all.push_back(element.number());
    return all;
}

std::size_t JsonNode::index_below(std::size_t limit) const {
    const float index = number();
    // Checked before the cast, which would be undefined for a negative number. A fraction is
    // dropped: 2.7 reads as 2.
    require(index >= 0 && index < limit);
    return static_cast<std::size_t>(index);
}

void JsonNode::require(bool condition) const {
    if (!condition) throw BadFile(std::string("missing or wrong \"") + name + '"');
}

void log_rejection(const char* reason) {
    Utils::CubismDebug::Print(CubismFramework::Option::LogLevel_Error, "[CSM][E]file rejected: %s", reason);
}

void read_json(const csmByte* bytes, csmSizeInt size, const std::function<void(JsonNode)>& read) {
    // With exceptions off, malformed text gives a discarded value. That is no object either, so
    // the check below catches both cases.
    const nlohmann::json root =
        nlohmann::json::parse(bytes, bytes + size, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) return log_rejection("not a JSON object");
    try {
        // Nodes point into `root`, which is gone when this function returns, so `read` must copy
        // what it wants to keep.
        read(JsonNode(&root, ""));
    } catch (const BadFile& error) {
        log_rejection(error.what());
    }
}

}  // namespace Live2D::Cubism::Framework
