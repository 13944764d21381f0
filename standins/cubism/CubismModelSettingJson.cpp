#include "CubismModelSettingJson.hpp"

#include "internal/json_node.h"

namespace Live2D::Cubism::Framework {

CubismModelSettingJson::CubismModelSettingJson(const csmByte* bytes, csmSizeInt size) {
    read_json(bytes, size, [this](JsonNode root) {
        read_files(root["FileReferences"]);
        read_model_facts(root);
    });
}

void CubismModelSettingJson::read_files(const JsonNode& files) {
    moc = files["Moc"].text();
    physics = files["Physics"].text();
    pose = files["Pose"].text();
    user_data = files["UserData"].text();
    for (const JsonNode texture : files["Textures"].elements()) textures.push_back(texture.text());
    for (const JsonNode expression : files["Expressions"].elements()) {
        expressions.push_back({expression["Name"].text(), expression["File"].text()});
    }
    for (const auto& [name, motions] : files["Motions"].members()) {
        groups.push_back({name, {}});
        for (const JsonNode motion : motions.elements()) {
            groups.back().motions.push_back({motion["File"].text(), motion["FadeInTime"].number_or(-1),
                                             motion["FadeOutTime"].number_or(-1)});
        }
    }
}

void CubismModelSettingJson::read_model_facts(const JsonNode& root) {
    for (const JsonNode area : root["HitAreas"].elements()) {
        hit_areas.push_back({area["Name"].text(), area["Id"].id()});
    }
    for (const JsonNode group : root["Groups"].elements()) {
        const std::string name = group["Name"].text();
        for (const JsonNode parameter : group["Ids"].elements()) {
            if (name == "EyeBlink") eye_blink_ids.push_back(parameter.id());
            if (name == "LipSync") lip_sync_ids.push_back(parameter.id());
        }
    }
    for (const auto& [name, value] : root["Layout"].members()) layout[name.c_str()] = value.number();
}

const char* CubismModelSettingJson::GetMotionFileName(const char* group, int index) {
    return motions_of(group).at(index).file.c_str();
}

float CubismModelSettingJson::GetMotionFadeInTimeValue(const char* group, int index) {
    return motions_of(group).at(index).fade_in;
}

float CubismModelSettingJson::GetMotionFadeOutTimeValue(const char* group, int index) {
    return motions_of(group).at(index).fade_out;
}

bool CubismModelSettingJson::GetLayoutMap(csmMap<csmString, csmFloat32>& filled) {
    filled = layout;
    return !layout.all().empty();
}

auto CubismModelSettingJson::motions_of(const char* group) const -> const std::vector<Motion>& {
    static const std::vector<Motion> none;
    for (const Group& candidate : groups) {
        if (candidate.name == group) return candidate.motions;
    }
    return none;
}

}  // namespace Live2D::Cubism::Framework
