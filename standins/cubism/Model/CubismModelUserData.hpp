#pragma once

#include <string>
#include <unordered_map>

#include "CubismFramework.hpp"
#include "internal/json_node.h"

namespace Live2D::Cubism::Framework {

// A userdata3.json file: the texts that a model's author has attached to its meshes.
class CubismModelUserData : public Allocated {
public:
    explicit CubismModelUserData(const JsonNode& root) {
        for (const JsonNode entry : root["UserData"].elements()) {
            texts[entry["Id"].id()] = entry["Value"].text();
        }
    }

    std::unordered_map<CubismIdHandle, std::string> texts;
};

}  // namespace Live2D::Cubism::Framework
