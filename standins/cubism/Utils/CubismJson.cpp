#include "Utils/CubismJson.hpp"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "internal/json_node.h"

namespace Live2D::Cubism::Framework::Utils {
namespace {

// The first value of the text, from wherever it begins.
std::optional<nlohmann::json> first_value(std::string_view text) {
    const std::size_t start = text.find_first_of("-.0123456789\"[{ntf,]");
    if (start == std::string_view::npos) return std::nullopt;
    text.remove_prefix(start);

    // A word is known by its first letter alone, as long as the text is long enough for it.
    switch (text[0]) {
        case 'n': return text.size() >= 4 ? std::optional(nlohmann::json(nullptr)) : std::nullopt;
        case 't': return text.size() >= 4 ? std::optional(nlohmann::json(true)) : std::nullopt;
        case 'f': return text.size() >= 5 ? std::optional(nlohmann::json(false)) : std::nullopt;
        case ',':
        case ']': return std::nullopt;
        default: break;
    }
    if (text[0] != '"' && text[0] != '[' && text[0] != '{') {
        const std::string number(text.substr(0, text.find_first_not_of("-+.0123456789eE")));
        return nlohmann::json(std::strtod(number.c_str(), nullptr));
    }

    std::istringstream rest{std::string(text)};
    nlohmann::json value;
    try {
        rest >> value;  // reads one value and leaves what follows
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

Value::Value(const nlohmann::json& parsed) : map(parsed.is_object()) {}

CubismJson* CubismJson::Create(const csmByte* bytes, csmSizeInt size) {
    std::optional<nlohmann::json> root = first_value({reinterpret_cast<const char*>(bytes), size});
    if (root) return new CubismJson(std::move(*root));
    log_rejection("no JSON value");
    return nullptr;
}

void CubismJson::Delete(CubismJson* json) { delete json; }

CubismJson::CubismJson(nlohmann::json&& root)
    : parsed(std::make_unique<nlohmann::json>(std::move(root))),
      root_value(std::make_unique<Value>(*parsed)) {}

CubismJson::~CubismJson() = default;

}  // namespace Live2D::Cubism::Framework::Utils
