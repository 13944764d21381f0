#include "Utils/CubismJson.hpp"

#include <nlohmann/json.hpp>

#include "internal/json_node.h"

namespace Live2D::Cubism::Framework::Utils {

CubismJson* CubismJson::Create(const csmByte* bytes, csmSizeInt size) {
    nlohmann::json root = nlohmann::json::parse(bytes, bytes + size, nullptr, /*allow_exceptions=*/false);
    if (root.is_object()) return new CubismJson(std::move(root));
    log_rejection("not a JSON object");
    return nullptr;
}

void CubismJson::Delete(CubismJson* json) { delete json; }

CubismJson::CubismJson(nlohmann::json&& root) : parsed(std::make_unique<nlohmann::json>(std::move(root))) {}

CubismJson::~CubismJson() = default;

}  // namespace Live2D::Cubism::Framework::Utils
