#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>

#include "CubismFramework.hpp"

namespace Live2D::Cubism::Framework::Utils {

// A parsed file.
class CubismJson : public Allocated {
public:
    // Null, with a log line, unless the bytes are one JSON object.
    static CubismJson* Create(const csmByte* bytes, csmSizeInt size);
    static void Delete(CubismJson* json);

    const nlohmann::json& root() const { return *parsed; }

private:
    explicit CubismJson(nlohmann::json&& root);
    ~CubismJson();

    std::unique_ptr<nlohmann::json> parsed;
};

}  // namespace Live2D::Cubism::Framework::Utils
