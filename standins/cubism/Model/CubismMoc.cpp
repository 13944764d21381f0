#include "Model/CubismMoc.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string_view>
#include <utility>

#include "internal/json_node.h"

namespace Live2D::Cubism::Framework {
namespace {

// The log is seen only in a debugger, so the game's maker hears it once where the player's own notes go too.
void tell_console_once() {
    static bool told = false;
    if (std::exchange(told, true)) return;
    std::puts(
        "This build reads no .moc3 files, so Live2D models made with the editor draw nothing. "
        "A build with the Cubism SDK reads them.");
    std::fflush(stdout);
}

}  // namespace

CubismMoc* CubismMoc::Create(const csmByte* bytes, csmSizeInt size) {
    if (std::string_view(reinterpret_cast<const char*>(bytes), size).starts_with("MOC3")) {
        log_rejection(
            "a .moc3 model needs a player that was built with the Cubism SDK (LUMENVEX_CUBISM_KIT)");
        tell_console_once();
        return nullptr;
    }
    // A model is made once here, so that every later one can be made.
    CubismMoc* revived = nullptr;
    read_json(bytes, size, [&](JsonNode root) {
        CubismModel checked(root);
        revived = new CubismMoc(root.parsed());
    });
    return revived;
}

void CubismMoc::Delete(CubismMoc* moc) { delete moc; }

CubismModel* CubismMoc::CreateModel() {
    ++model_count;
    return new CubismModel(JsonNode(description.get(), ""));
}

void CubismMoc::DeleteModel(CubismModel* model) {
    delete model;
    --model_count;
}

CubismMoc::CubismMoc(const nlohmann::json& description)
    : description(std::make_unique<nlohmann::json>(description)) {}

CubismMoc::~CubismMoc() = default;

}  // namespace Live2D::Cubism::Framework
