// The sections of a JSON skeleton, in the order in which the kit reads them: each refers only to what comes
// before it, but that a linked mesh may name a parent in a later skin.
#pragma once

#include "models/spine_format/json_value.h"

namespace lvx::spine_format {

// Gives each item of each section to the reader, and has it link the meshes after the last skin.
template <class Reader>
void read_sections(const JsonValue& root, Reader& reader) {
    for (const JsonValue& bone : root["bones"].items()) reader.read_bone(bone);
    for (const JsonValue& slot : root["slots"].items()) reader.read_slot(slot);
    for (const JsonValue& constraint : root["ik"].items()) reader.read_ik_constraint(constraint);
    for (const JsonValue& constraint : root["transform"].items())
        reader.read_transform_constraint(constraint);
    for (const JsonValue& constraint : root["path"].items()) reader.read_path_constraint(constraint);
    for (const JsonValue& skin : root["skins"].items()) reader.read_skin(skin);
    reader.link_meshes();
    for (const JsonValue& event : root["events"].items()) reader.read_event(event);
    for (const JsonValue& animation : root["animations"].items()) reader.read_animation(animation);
}

}  // namespace lvx::spine_format
