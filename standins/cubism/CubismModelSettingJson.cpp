/*
 * Turns the bytes of a model3.json file into strings, ids and numbers, all in the constructor, so
 * that the getters need no JSON afterwards. File names and motions are read first, then hit areas,
 * parameter groups and layout. Lookups by motion group go through `motions_of`.
 */
#include "CubismModelSettingJson.hpp"

#include <nlohmann/json.hpp>

#include "Utils/CubismJson.hpp"
#include "internal/json_node.h"

namespace Live2D::Cubism::Framework {

CubismModelSettingJson::CubismModelSettingJson(const csmByte* bytes, csmSizeInt size) {
    using Utils::CubismJson;
    // The parsed file is deleted when the constructor ends, which is why `contents` holds strings
    // of its own.
    const std::unique_ptr<CubismJson, void (*)(CubismJson*)> file(CubismJson::Create(bytes, size),
                                                                  CubismJson::Delete);
    if (!file) return;
    // Made before the root is looked at: a root that is no object then leaves an empty setting,
    // and not a null one.
    contents = std::make_unique<Contents>();
    if (!file->GetRoot().IsMap()) return;
    try {
        const JsonNode root(&file->root(), "");
        read_files(root["FileReferences"]);
        read_model_facts(root);
    } catch (const BadFile& error) {
        // What was read before the error stays. A fault among the motions, say, keeps the model
        // file and the textures, but the hit areas, groups and layout are then never reached.
        log_rejection(error.what());
    }
}

void CubismModelSettingJson::read_files(const JsonNode& files) {
    contents->moc = files["Moc"].text();
    contents->physics = files["Physics"].text();
    contents->pose = files["Pose"].text();
    contents->user_data = files["UserData"].text();
    for (const JsonNode texture : files["Textures"].elements()) contents->textures.push_back(texture.text());
    for (const JsonNode expression : files["Expressions"].elements()) {
        contents->expressions.push_back({expression["Name"].text(), expression["File"].text()});
    }
    for (const auto& [name, motions] : files["Motions"].members()) {
        // Added before its motions are read, so a group without motions still counts as a group.
        contents->groups.push_back({name, {}});
        for (const JsonNode motion : motions.elements()) {
            contents->groups.back().motions.push_back({motion["File"].text(),
                                                       motion["FadeInTime"].number_or(-1),
                                                       motion["FadeOutTime"].number_or(-1)});
        }
    }
}

void CubismModelSettingJson::read_model_facts(const JsonNode& root) {
    for (const JsonNode area : root["HitAreas"].elements()) {
        contents->hit_areas.push_back({area["Name"].text(), area["Id"].id()});
    }
    // Ids of groups with other names are dropped, and several groups of the same name add up.
    for (const JsonNode group : root["Groups"].elements()) {
        const std::string name = group["Name"].text();
        for (const JsonNode parameter : group["Ids"].elements()) {
            if (name == "EyeBlink") contents->eye_blink_ids.push_back(parameter.id());
            if (name == "LipSync") contents->lip_sync_ids.push_back(parameter.id());
        }
    }
    for (const auto& [name, value] : root["Layout"].members())
        contents->layout[name.c_str()] = value.number();
}

const char* CubismModelSettingJson::GetMotionFileName(const char* group, int index) {
    // For an unknown group the list is empty, so `at` throws std::out_of_range for whatever index
    // is given.
    return motions_of(group).at(index).file.c_str();
}

float CubismModelSettingJson::GetMotionFadeInTimeValue(const char* group, int index) {
    return motions_of(group).at(index).fade_in;
}

float CubismModelSettingJson::GetMotionFadeOutTimeValue(const char* group, int index) {
    return motions_of(group).at(index).fade_out;
}

bool CubismModelSettingJson::GetLayoutMap(csmMap<csmString, csmFloat32>& filled) {
    // Replaces what the caller's map held, even when the layout is empty and the result is false.
    filled = contents->layout;
    return !contents->layout.all().empty();
}

auto CubismModelSettingJson::motions_of(const char* group) const -> const std::vector<Motion>& {
    // Static, since the caller gets a reference that must outlast this call.
    static const std::vector<Motion> none;
    for (const Group& candidate : contents->groups) {
        if (candidate.name == group) return candidate.motions;
    }
    return none;
}

}  // namespace Live2D::Cubism::Framework
