#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "models/spine/skeleton_check.h"
#include "models/spine/texture_loader.h"

namespace lvx {

// Everything of the kit that one loaded skeleton needs. The kit's objects point at each other and own none
// of each other, so each member here comes after those that it uses.
class Rig {
public:
    // Throws the load error, or that of a page image. `default_mix` is the cross-fade between animations.
    Rig(std::string_view atlas_path, std::string_view skeleton_path, float default_mix);
    ~Rig();

    // Wears the skins together. Of two attachments with the same slot and name, the later one wins.
    void set_skin(std::span<const std::string> names);

    spine::SkeletonData& data() const { return *skeleton_data; }
    spine::Skeleton& skeleton() const { return *posed; }
    spine::AnimationState& state() const { return *animation_state; }

private:
    spine_files::RegionNames load_atlas(std::string_view path);
    void load_skeleton_data(std::string_view path, const spine_files::RegionNames& regions);

    MyTextureLoader texture_loader;
    std::unique_ptr<spine::Atlas> atlas;
    std::unique_ptr<spine::SkeletonData> skeleton_data;
    std::unique_ptr<spine::AnimationStateData> state_data;
    std::unique_ptr<spine::Skin> combined_skin;
    std::unique_ptr<spine::Skeleton> posed;
    std::unique_ptr<spine::AnimationState> animation_state;
};

}  // namespace lvx
