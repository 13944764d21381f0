/*
 * Cross-fades the parts of a pose: each update finds every group's chosen member, moves its
 * opacity towards 1 and the others' towards 0, and hands the values to the model, linked parts
 * included.
 */
#include "Effect/CubismPose.hpp"

#include <algorithm>
#include <utility>

#include "internal/json_node.h"

namespace Live2D::Cubism::Framework {

CubismPose::CubismPose(const JsonNode& root) : fade_seconds(root["FadeInTime"].number_or(0.5f)) {
    for (const JsonNode group : root["Groups"].elements()) {
        std::vector<Member>& members = groups.emplace_back();
        for (const JsonNode node : group.elements()) {
            members.push_back({node["Id"].id(), {}});
            for (const JsonNode link : node["Link"].elements()) members.back().links.push_back(link.id());
        }
    }
}

void CubismPose::UpdateParameters(CubismModel* model, float seconds) {
    // The first update jumps to the final opacities. A fade time of 0 also ends up here, which
    // keeps the division below from dividing by 0.
    const bool at_once = !std::exchange(begun, true) || seconds >= fade_seconds;
    const float step = at_once ? 1 : seconds / fade_seconds;
    const auto parameter_of = [model](const Member& member) { return model->GetParameterValue(member.id); };

    for (std::vector<Member>& members : groups) {
        const auto chosen = std::ranges::max_element(members, {}, parameter_of);
        for (Member& member : members) {
            // With a fade of 0.5 seconds, an update of 0.1 moves it by 0.2.
            member.opacity = std::clamp(member.opacity + (&member == &*chosen ? step : -step), 0.f, 1.f);
            model->pose_part(member.id, member.opacity);
            for (const CubismIdHandle link : member.links) model->pose_part(link, member.opacity);
        }
    }
}

}  // namespace Live2D::Cubism::Framework
