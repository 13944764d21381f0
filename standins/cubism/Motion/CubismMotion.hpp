#pragma once

#include <optional>

#include "Id/CubismId.hpp"
#include "Motion/ACubismMotion.hpp"
#include "Type/csmVector.hpp"
#include "internal/curve.h"

namespace Live2D::Cubism::Framework {

// A motion3.json file. It plays once, whatever the file says about looping.
class CubismMotion : public ACubismMotion {
public:
    explicit CubismMotion(const JsonNode& root);

    // The parameters that the motion's "EyeBlink" and "LipSync" curves act on.
    void SetEffectIds(const csmVector<CubismIdHandle>& eye_blink, const csmVector<CubismIdHandle>& lip_sync);

private:
    struct Track {
        CubismIdHandle id;
        Curve curve;
        float fade_in, fade_out;  // negative for the motion's own
    };
    struct Effect {
        bool acts_on(CubismIdHandle id) const;

        std::optional<Curve> curve;
        std::vector<CubismIdHandle> ids;
    };

    void apply(CubismModel& model, const Playback& playback) const override;

    std::vector<Track> tracks;
    Effect blink, lips;
};

}  // namespace Live2D::Cubism::Framework
