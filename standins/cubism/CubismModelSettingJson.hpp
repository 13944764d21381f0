#pragma once

#include <string>
#include <vector>

#include "ICubismModelSetting.hpp"

namespace Live2D::Cubism::Framework {

class JsonNode;

// A model3.json file. One that cannot be parsed gives an empty setting.
class CubismModelSettingJson : public ICubismModelSetting {
public:
    CubismModelSettingJson(const csmByte* bytes, csmSizeInt size);

    const char* GetModelFileName() override { return moc.c_str(); }
    const char* GetPhysicsFileName() override { return physics.c_str(); }
    const char* GetPoseFileName() override { return pose.c_str(); }
    const char* GetUserDataFile() override { return user_data.c_str(); }

    int GetTextureCount() override { return textures.size(); }
    const char* GetTextureFileName(int index) override { return textures.at(index).c_str(); }

    int GetHitAreasCount() override { return hit_areas.size(); }
    CubismIdHandle GetHitAreaId(int index) override { return hit_areas.at(index).mesh; }
    const char* GetHitAreaName(int index) override { return hit_areas.at(index).name.c_str(); }

    int GetExpressionCount() override { return expressions.size(); }
    const char* GetExpressionName(int index) override { return expressions.at(index).name.c_str(); }
    const char* GetExpressionFileName(int index) override { return expressions.at(index).file.c_str(); }

    int GetMotionGroupCount() override { return groups.size(); }
    const char* GetMotionGroupName(int index) override { return groups.at(index).name.c_str(); }
    int GetMotionCount(const char* group) override { return motions_of(group).size(); }
    const char* GetMotionFileName(const char* group, int index) override;
    float GetMotionFadeInTimeValue(const char* group, int index) override;
    float GetMotionFadeOutTimeValue(const char* group, int index) override;

    int GetEyeBlinkParameterCount() override { return eye_blink_ids.size(); }
    CubismIdHandle GetEyeBlinkParameterId(int index) override { return eye_blink_ids.at(index); }
    int GetLipSyncParameterCount() override { return lip_sync_ids.size(); }
    CubismIdHandle GetLipSyncParameterId(int index) override { return lip_sync_ids.at(index); }

    bool GetLayoutMap(csmMap<csmString, csmFloat32>& filled) override;

private:
    struct HitArea {
        std::string name;
        CubismIdHandle mesh;
    };
    struct Expression {
        std::string name, file;
    };
    struct Motion {
        std::string file;
        float fade_in, fade_out;
    };
    struct Group {
        std::string name;
        std::vector<Motion> motions;
    };

    void read_files(const JsonNode& files);
    void read_model_facts(const JsonNode& root);
    const std::vector<Motion>& motions_of(const char* group) const;

    std::string moc, physics, pose, user_data;
    std::vector<std::string> textures;
    std::vector<HitArea> hit_areas;
    std::vector<Expression> expressions;
    std::vector<Group> groups;
    std::vector<CubismIdHandle> eye_blink_ids, lip_sync_ids;
    csmMap<csmString, csmFloat32> layout;
};

}  // namespace Live2D::Cubism::Framework
