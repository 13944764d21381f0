#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>

#include "Model/CubismModel.hpp"

namespace Live2D::Cubism::Framework {

// A model file that the Core has revived. Models are made from it, and must go before it does.
class CubismMoc : public Allocated {
public:
    // Null, with a log line, for a file that the Core does not take.
    static CubismMoc* Create(const csmByte* bytes, csmSizeInt size);
    static void Delete(CubismMoc* moc);

    // Never null for a moc that was revived.
    CubismModel* CreateModel();
    void DeleteModel(CubismModel* model);

private:
    explicit CubismMoc(const nlohmann::json& description);
    ~CubismMoc();

    std::unique_ptr<nlohmann::json> description;
    int model_count = 0;
};

}  // namespace Live2D::Cubism::Framework
