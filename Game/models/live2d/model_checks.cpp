/*
 * Tries the framework's own parser and loader on bytes in memory, throws away what they make and
 * keeps the yes or no, so that a caller can decide before it really loads the file.
 */
#include "models/live2d/model_checks.h"

#include <Model/CubismMoc.hpp>
#include <Utils/CubismJson.hpp>

#include <memory>

namespace lvx {

bool is_json_object(const std::uint8_t* bytes, std::size_t size) {
    using Csm::Utils::CubismJson;
    const std::unique_ptr<CubismJson, void (*)(CubismJson*)> json(CubismJson::Create(bytes, size),
                                                                  CubismJson::Delete);
    return json && json->GetRoot().IsMap();
}

bool revives(const std::uint8_t* bytes, std::size_t size) {
    using Csm::CubismMoc;
    const std::unique_ptr<CubismMoc, void (*)(CubismMoc*)> moc(CubismMoc::Create(bytes, size),
                                                               CubismMoc::Delete);
    Csm::CubismModel* const model = moc ? moc->CreateModel() : nullptr;
    // The model goes back to the moc that made it while `moc` still holds it, since a moc must
    // outlive its models.
    if (model) moc->DeleteModel(model);
    return model != nullptr;
}

}  // namespace lvx
