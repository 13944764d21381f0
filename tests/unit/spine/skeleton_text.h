// What the layer's tests share: skeletons read from JSON without pictures, and points compared.
#pragma once

#include <doctest/doctest.h>
#include <spine/spine.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace skeleton_text {

// Null when the layer refuses the text.
inline spine::SkeletonData* read_json(const std::string& text) {
    spine::Atlas atlas("", 0, "", nullptr, false);
    spine::AtlasAttachmentLoader loader(&atlas);
    return spine::SkeletonJson(&loader).readSkeletonData(text.c_str());
}

inline void check_near(spine::Point actual, spine::Point expected, float within = 0.01f) {
    INFO("got ", actual.x, ", ", actual.y, " for ", expected.x, ", ", expected.y);
    CHECK((actual - expected).length() < within);
}

// One bone "b"; each animation is a name and that bone's timelines.
inline std::string one_bone(std::initializer_list<std::pair<std::string, std::string>> animations) {
    std::string text = R"({"bones": [{"name": "b"}], "animations": {"rest": {})";
    for (const auto& [name, timelines] : animations) {
        text += ", \"" + name + R"(": {"bones": {"b": {)" + timelines + "}}}";
    }
    return text + "}}";
}

}  // namespace skeleton_text
