// What the player does with a Spine atlas and skeleton: it checks their bytes, has the kit read them, poses
// the skeleton, plays each animation on it, wears a skin and draws every frame. Only the kit's public calls
// that the player makes. The kit is given only what the checks pass. The layer that stands in for it must
// read all of that, and stops where the kit would come to a fault, so a file that the checks should have
// refused ends the run.
#pragma once

#include <spine/spine.h>

#include <memory>
#include <vector>

#include "models/spine/file_check.h"

namespace fuzz {

// The atlas of the test rig: three pictures on two pages, the last one trimmed and turned.
inline constexpr const char rig_atlas[] = R"(
one.png
size: 64,32
format: RGBA8888
filter: Linear,Linear
repeat: none
white
  rotate: false
  xy: 2, 2
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1
flag
  rotate: false
  xy: 24, 2
  size: 16, 16
  orig: 16, 16
  offset: 0, 0
  index: -1

two.png
size: 32,32
format: RGBA8888
filter: Linear,Linear
repeat: none
turned
  rotate: true
  xy: 2, 2
  size: 16, 8
  orig: 32, 32
  offset: 4, 2
  index: -1
)";

// The pictures of the test rig's atlas, as the checks know them.
inline const lvx::spine_files::RegionNames& rig_regions() {
    static const lvx::spine_files::RegionNames regions =
        lvx::spine_files::check_atlas({rig_atlas, sizeof rig_atlas - 1}).value().regions;
    return regions;
}

// The player gives each page the size of its image; these images are 64 by 32.
struct FixedPages : spine::TextureLoader {
    void load(spine::AtlasPage& page, const spine::String&) override {
        page.width = 64;
        page.height = 32;
        page.setRendererObject(&page);
    }
    void unload(void*) override {}
};

// As the renderer gathers the vertices of each slot's picture, where the kit writes its positions.
inline void draw(spine::Skeleton& skeleton) {
    constexpr std::size_t stride = 6;  // x, y, z, colour, u, v
    static std::vector<float> vertices;
    spine::Vector<spine::Slot*>& order = skeleton.getDrawOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
        spine::Slot& slot = *order[i];
        spine::Attachment* const attachment = slot.getAttachment();
        if (!attachment) continue;
        if (attachment->getRTTI().isExactly(spine::RegionAttachment::rtti)) {
            auto& region = static_cast<spine::RegionAttachment&>(*attachment);
            if (region.getUVs().size() < 8) __builtin_trap();
            vertices.assign(4 * stride, 0);
            region.computeWorldVertices(slot.getBone(), vertices.data(), 0, stride);
        } else if (attachment->getRTTI().isExactly(spine::MeshAttachment::rtti)) {
            auto& mesh = static_cast<spine::MeshAttachment&>(*attachment);
            const std::size_t length = mesh.getWorldVerticesLength();
            spine::Vector<unsigned short>& triangles = mesh.getTriangles();
            if (length == 0 || triangles.size() == 0) continue;
            // The renderer takes a texture point for each vertex and indexes among them.
            if (mesh.getUVs().size() < length) __builtin_trap();
            for (std::size_t corner = 0; corner < triangles.size(); ++corner) {
                if (triangles[corner] >= length / 2) __builtin_trap();
            }
            vertices.assign(length / 2 * stride, 0);
            mesh.computeWorldVertices(slot, 0, length, vertices.data(), 0, stride);
        }
    }
}

inline void step(spine::AnimationState& state, spine::Skeleton& skeleton) {
    state.update(1.0f / 60);
    state.apply(skeleton);
    skeleton.updateWorldTransform();
    draw(skeleton);
}

// Takes the data of a file that the checks passed, which must not outlive its atlas.
inline void play(spine::SkeletonData* read) {
    const std::unique_ptr<spine::SkeletonData> data(read);
    if (!data) __builtin_trap();  // a fault that the checks let through, which the layer refused
    spine::Skeleton skeleton(data.get());
    spine::AnimationStateData state_data(data.get());
    state_data.setDefaultMix(0.1f);
    spine::AnimationState state(&state_data);
    spine::Vector<spine::Animation*>& animations = data->getAnimations();
    if (animations.size() > 0) state.setAnimation(0, animations[0]->getName(), true);
    step(state, skeleton);

    // Each animation once through, on two tracks, with the frames that cross-fade between them.
    for (std::size_t i = 0; i < animations.size() && i < 8; ++i) {
        state.setAnimation(i % 2, animations[i]->getName(), false);
        state.addEmptyAnimation(i % 2, 0.1f, 0);
        for (int frame = 0; frame < 8; ++frame) step(state, skeleton);
    }
    state.setEmptyAnimation(0, 0.1f);
    step(state, skeleton);

    // The default skin worn as a combination of skins, the way the player wears one.
    if (spine::Skin* const worn = data->findSkin("default")) {
        spine::Skin combined("_default");
        for (std::size_t slot = 0; slot < skeleton.getSlots().size(); ++slot) {
            spine::Vector<spine::String> names;
            worn->findNamesForSlot(slot, names);
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (spine::Attachment* const attachment = worn->getAttachment(slot, names[i])) {
                    combined.setAttachment(slot, names[i], attachment);
                }
            }
        }
        skeleton.setSkin(static_cast<spine::Skin*>(nullptr));
        skeleton.setSlotsToSetupPose();
        skeleton.setSkin(&combined);
        step(state, skeleton);
        skeleton.setSkin(static_cast<spine::Skin*>(nullptr));
    }
}

}  // namespace fuzz
