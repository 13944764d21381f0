/*
 * Declares a model setting that is read whole at construction and only looked up from then on. The
 * getters index into `contents`, which nothing changes once the constructor is done. The names
 * they return point into it, and so last as long as the setting does.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ICubismModelSetting.hpp"

namespace Live2D::Cubism::Framework {

// Only references to it appear here, so those who include this header need not see the JSON code.
class JsonNode;

// A model3.json file. One whose root is no object gives an empty setting. As in the framework's first
// release, one that does not parse at all gives a setting that must not be asked anything: every getter
// fails.
class CubismModelSettingJson : public ICubismModelSetting {
public:
    CubismModelSettingJson(const csmByte* bytes, csmSizeInt size);

    const char* GetModelFileName() override { return contents->moc.c_str(); }
    const char* GetPhysicsFileName() override { return contents->physics.c_str(); }
    const char* GetPoseFileName() override { return contents->pose.c_str(); }
    const char* GetUserDataFile() override { return contents->user_data.c_str(); }

    int GetTextureCount() override { return contents->textures.size(); }
    // `at` checks the index: one that is too high throws std::out_of_range, and so does a negative
    // one, which turns into a huge unsigned number.
    const char* GetTextureFileName(int index) override { return contents->textures.at(index).c_str(); }

    int GetHitAreasCount() override { return contents->hit_areas.size(); }
    CubismIdHandle GetHitAreaId(int index) override { return contents->hit_areas.at(index).mesh; }
    const char* GetHitAreaName(int index) override { return contents->hit_areas.at(index).name.c_str(); }

    int GetExpressionCount() override { return contents->expressions.size(); }
    const char* GetExpressionName(int index) override { return contents->expressions.at(index).name.c_str(); }
    const char* GetExpressionFileName(int index) override {
        return contents->expressions.at(index).file.c_str();
    }

    // Groups are numbered here but named everywhere else: a caller walks the indices, takes each
    // name, and asks for the motions with that.
    int GetMotionGroupCount() override { return contents->groups.size(); }
    const char* GetMotionGroupName(int index) override { return contents->groups.at(index).name.c_str(); }
    // An unknown group has 0 motions, so a loop up to this count never reaches the getters below,
    // which would throw.
    int GetMotionCount(const char* group) override { return motions_of(group).size(); }
    const char* GetMotionFileName(const char* group, int index) override;
    float GetMotionFadeInTimeValue(const char* group, int index) override;
    float GetMotionFadeOutTimeValue(const char* group, int index) override;

    int GetEyeBlinkParameterCount() override { return contents->eye_blink_ids.size(); }
    CubismIdHandle GetEyeBlinkParameterId(int index) override { return contents->eye_blink_ids.at(index); }
    int GetLipSyncParameterCount() override { return contents->lip_sync_ids.size(); }
    CubismIdHandle GetLipSyncParameterId(int index) override { return contents->lip_sync_ids.at(index); }

    bool GetLayoutMap(csmMap<csmString, csmFloat32>& filled) override;

private:
    struct HitArea {
        std::string name;
        // The handle made from the area's "Id" entry.
        CubismIdHandle mesh;
    };
    struct Expression {
        std::string name, file;
    };
    struct Motion {
        std::string file;
        // Each is -1 when the file does not give it, which a caller must tell apart from a fade of
        // 0.
        float fade_in, fade_out;
    };
    struct Group {
        std::string name;
        std::vector<Motion> motions;
    };

    void read_files(const JsonNode& files);
    void read_model_facts(const JsonNode& root);
    // Gives an empty list, never a failure, for a name that is not there.
    const std::vector<Motion>& motions_of(const char* group) const;

    // Everything read sits in one struct so that a single pointer can tell a file that did not
    // parse from one that names nothing.
    struct Contents {
        std::string moc, physics, pose, user_data;
        std::vector<std::string> textures;
        std::vector<HitArea> hit_areas;
        std::vector<Expression> expressions;
        std::vector<Group> groups;
        // Filled from the parameter groups called "EyeBlink" and "LipSync", in the file's order.
        std::vector<CubismIdHandle> eye_blink_ids, lip_sync_ids;
        csmMap<csmString, csmFloat32> layout;
    };

    std::unique_ptr<Contents> contents;  // null when the file did not parse
};

}  // namespace Live2D::Cubism::Framework
