/*
 * Reads a motion's curves and events from JSON and, when applied, writes the curves' values into
 * the model. Tracks drive one parameter each, while the blink and lip curves act on the ids from
 * SetEffectIds; without ids they change nothing. Tracks go first, combined with the effects, then
 * the ids that no track covers.
 */
#include "Motion/CubismMotion.hpp"

#include <algorithm>

#include "Model/CubismModel.hpp"
#include "internal/json_node.h"

namespace Live2D::Cubism::Framework {

CubismMotion::CubismMotion(const JsonNode& root) : ACubismMotion(root["Meta"]) {
    duration = root["Meta"]["Duration"].number();
    root["Meta"]["Duration"].require(duration >= 0);

    for (const JsonNode node : root["Curves"].elements()) {
        const std::string target = node["Target"].text();
        Curve curve(node["Segments"]);
        if (target == "Parameter") {
            tracks.push_back({node["Id"].id(), std::move(curve), node["FadeInTime"].number_or(-1),
                              node["FadeOutTime"].number_or(-1)});
        } else if (target == "PartOpacity") {
            // Parts switch at once, and the pose does the fading.
            tracks.push_back({node["Id"].id(), std::move(curve), 0, 0});
        } else if (node["Id"].text() == "EyeBlink") {
            blink.curve = std::move(curve);
        } else if (node["Id"].text() == "LipSync") {
            lips.curve = std::move(curve);
        }
    }
    for (const JsonNode node : root["UserData"].elements()) {
        events.push_back({node["Time"].number(), node["Value"].text()});
    }
}

void CubismMotion::SetEffectIds(const csmVector<CubismIdHandle>& eye_blink,
                                const csmVector<CubismIdHandle>& lip_sync) {
    blink.ids = eye_blink.all();
    lips.ids = lip_sync.all();
}

bool CubismMotion::Effect::acts_on(CubismIdHandle id) const {
    // The test for a curve also guards the dereferences in apply.
    return curve && std::ranges::count(ids, id) > 0;
}

void CubismMotion::apply(CubismModel& model, const Playback& playback) const {
    // A frame can overshoot the end, and the curves are then read at the end itself.
    const float time = std::min(playback.time, playback.end);
    for (const Track& track : tracks) {
        float value = track.curve.value_at(time);
        // Blinking scales and lip sync adds: a track at 0.8 with blink 0.5 and lips 0.1 gives 0.8
        // * 0.5 + 0.1 = 0.5 for an id in both lists.
        if (blink.acts_on(track.id)) value *= blink.curve->value_at(time);
        if (lips.acts_on(track.id)) value += lips.curve->value_at(time);
        model.SetParameterValue(track.id, value,
                                playback.weight(track.fade_in < 0 ? fade_in : track.fade_in,
                                                track.fade_out < 0 ? fade_out : track.fade_out));
    }
    // A parameter without a curve of its own follows the effect's alone.
    for (const Effect* effect : {&blink, &lips}) {
        if (!effect->curve) continue;
        for (const CubismIdHandle id : effect->ids) {
            // Its track has already taken in the effect, and writing here would mix over that
            // result.
            if (std::ranges::count(tracks, id, &Track::id) > 0) continue;
            model.SetParameterValue(id, effect->curve->value_at(time), playback.weight(fade_in, fade_out));
        }
    }
}

}  // namespace Live2D::Cubism::Framework
