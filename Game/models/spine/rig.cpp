/*
 * Builds the kit's objects for one skeleton from its atlas and skeleton files, and changes the
 * skin it wears. The order is fixed: the atlas text is checked and parsed, and the region names
 * found in it then serve to check the skeleton file before the kit reads that. The pose and the
 * animation state are made from the resulting data. A failure on the way leaves by exception, so a
 * finished Rig has all of these parts.
 */
#include "models/spine/rig.h"

#include "host/runtime/resource_file.h"
#include "host/runtime/script_error.h"
#include "models/spine/event_records.h"
#include "models/spine/file_check.h"
#include "models/spine/kit_text.h"

namespace lvx {
namespace {

// Gives the directory: up to and including the last separator; empty without one.
std::string split_path(std::string_view path) {
    // Without a separator, npos + 1 wraps to 0 and nothing is kept. For "a/b.atlas" the separator
    // is at 1, so the first 2 characters stay: "a/".
    return std::string(path.substr(0, path.find_last_of("/\\") + 1));
}

// The file with a NUL after it; empty when there is none.
std::string as_text(const std::optional<FileBytes>& file) {
    return file ? std::string(file->begin(), file->end()) : std::string();
}

[[noreturn]] void fail(const char* message, std::string_view path) {
    throw RgssError(std::string(message).append(path));
}

// Hands over the same attachment objects, not copies, under the slot and name they had.
void add_attachments(spine::Skin& from, spine::Skin& to, std::size_t slot_count) {
    for (std::size_t slot = 0; slot < slot_count; ++slot) {
        spine::Vector<spine::String> names;
        from.findNamesForSlot(slot, names);
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (spine::Attachment* const attachment = from.getAttachment(slot, names[i])) {
                to.setAttachment(slot, names[i], attachment);
            }
        }
    }
}

}  // namespace

Rig::Rig(std::string_view atlas_path, std::string_view skeleton_path, float default_mix) {
    // The argument is evaluated first, so `atlas` is set before load_skeleton_data uses it.
    load_skeleton_data(skeleton_path, load_atlas(atlas_path));
    posed = std::make_unique<spine::Skeleton>(skeleton_data.get());
    state_data = std::make_unique<spine::AnimationStateData>(skeleton_data.get());
    state_data->setDefaultMix(default_mix);
    animation_state = std::make_unique<spine::AnimationState>(state_data.get());

    // Before the listener is there: scripts get no "__Start" for an animation that they did not start.
    spine::Vector<spine::Animation*>& animations = skeleton_data->getAnimations();
    if (animations.size() > 0) animation_state->setAnimation(0, animations[0]->getName(), true);
    animation_state->setListener(spine_state_listener);
}

// The body runs before the members are destroyed, so the state still exists while its records are
// dropped.
Rig::~Rig() { forget_event_records(animation_state.get()); }

// The kit trusts its files, so it is given none that the checks refuse.
spine_files::RegionNames Rig::load_atlas(std::string_view path) {
    const std::string text = as_text(read_resource_file(path));
    std::optional<spine_files::AtlasContents> checked = spine_files::check_atlas(text);
    if (!checked || checked->pages == 0) fail("failed to load atlas: ", path);
    atlas = std::make_unique<spine::Atlas>(text.c_str(), static_cast<int>(text.size()),
                                           split_path(path).c_str(), &texture_loader, true);
    // A page image that failed is reported here, once the atlas constructor has run.
    texture_loader.check_pages();
    return std::move(checked->regions);
}

void Rig::load_skeleton_data(std::string_view path, const spine_files::RegionNames& regions) {
    spine::AtlasAttachmentLoader attachments(atlas.get());
    if (path.ends_with(".json")) {
        const std::string text = as_text(read_literal_path(path));  // never from the archive
        if (!text.empty() && spine_files::check_json_skeleton(text.c_str(), regions)) {
            // The pointer stays null if the file is empty, refused or unreadable to the kit, so
            // one test below covers all three.
            skeleton_data.reset(spine::SkeletonJson(&attachments).readSkeletonData(text.c_str()));
        }
        if (!skeleton_data) fail("failed to load json skeleton: ", path);
    } else if (path.ends_with(".skel")) {
        // A missing file becomes an empty one and fails below.
        const FileBytes bytes = read_resource_file(path).value_or(FileBytes());
        if (!bytes.empty() && spine_files::check_binary_skeleton(bytes, regions)) {
            skeleton_data.reset(spine::SkeletonBinary(&attachments)
                                    .readSkeletonData(bytes.data(), static_cast<int>(bytes.size())));
        }
        if (!skeleton_data) fail("failed to load binary skeleton: ", path);
    } else {
        fail("undefined skeleton format: ", path);
    }
}

void Rig::set_skin(std::span<const std::string> names) {
    std::string combined_name;
    // "a" and "b" give "_a_b". An unknown name is still part of it, but adds no attachments.
    for (const std::string& name : names) combined_name += '_' + name;
    auto combined = std::make_unique<spine::Skin>(to_kit(combined_name));
    for (const std::string& name : names) {
        spine::Skin* const part = skeleton_data->findSkin(to_kit(name));
        if (part) add_attachments(*part, *combined, posed->getSlots().size());
    }

    // By way of no skin, so that nothing of the old one stays in a slot.
    posed->setSkin(static_cast<spine::Skin*>(nullptr));
    posed->setSlotsToSetupPose();
    // With no skin before it, the kit fills each slot from its setup attachment.
    posed->setSkin(combined.get());
    // Frees the previous combined skin, which the skeleton has stopped using by now.
    combined_skin = std::move(combined);
}

}  // namespace lvx
