#pragma once

#include "Model/CubismModel.hpp"

namespace Live2D::Cubism::Framework {

// A pose3.json file: groups of parts, of which one each is shown. That is the first of those whose
// parameter is highest. When the choice changes, the parts cross-fade.
class CubismPose : public Allocated {
public:
    explicit CubismPose(const JsonNode& root);

    void UpdateParameters(CubismModel* model, float seconds);

private:
    struct Member {
        CubismIdHandle id;
        std::vector<CubismIdHandle> links;  // parts that come and go with this one
        float opacity = 0;
    };

    float fade_seconds;
    std::vector<std::vector<Member>> groups;
    bool begun = false;
};

}  // namespace Live2D::Cubism::Framework
