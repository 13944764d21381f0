#pragma once

namespace lvx {

// A thumb stick's position: signed 16-bit values, y upwards.
struct Stick {
    bool operator==(const Stick&) const = default;

    // Maps the distances from the dead zone's edge to the rim onto 0 to 32767, in the same direction.
    Stick without_dead_zone(int dead_zone) const;

    // The digit of the numeric keypad that the stick points to, or 0 at rest.
    int dir4() const;
    int dir8() const;

    int x = 0;
    int y = 0;
};

}  // namespace lvx
