/*
 * Works out how strongly a motion counts at a given moment, from its time since the start and the
 * time left to its end.
 */
#include "Motion/ACubismMotion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "internal/json_node.h"

namespace Live2D::Cubism::Framework {
namespace {

float eased(float seconds, float fade) {
    if (fade <= 0 || seconds >= fade) return 1;
    // Half a cosine wave: a quarter of the way gives about 0.15, half gives 0.5. Negative seconds,
    // past the end, count as 0.
    return (1 - std::cos(std::numbers::pi_v<float> * std::max(seconds, 0.f) / fade)) / 2;
}

float read_fade(const JsonNode& node) {
    const float seconds = node.number_or(-1);
    return seconds < 0 ? 1 : seconds;
}

}  // namespace

float Playback::weight(float fade_in, float fade_out) const {
    return eased(time, fade_in) * eased(end - time, fade_out);
}

ACubismMotion::ACubismMotion(const JsonNode& node)
    : fade_in(read_fade(node["FadeInTime"])), fade_out(read_fade(node["FadeOutTime"])) {}

}  // namespace Live2D::Cubism::Framework
