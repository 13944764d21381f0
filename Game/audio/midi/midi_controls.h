// A song's volume, pitch and pan are not part of its stream: they go to all sixteen channels beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lvx {

class MidiControls {
public:
    struct Values {
        int volume, pitch, pan;
        bool operator==(const Values&) const = default;
    };

    // The short messages for one round, of which there are ten a second: all three values when any has
    // changed, and always the modulation.
    std::vector<std::uint32_t> apply_controls(const Values& wanted);

private:
    std::optional<Values> applied;
};

}  // namespace lvx
