/*
 * Checks how the pictures of a frame are spread over slots, so that shared ones do not overlap
 * within a slot. place() keeps a picture where it is and picks a slot for it, while pack() also
 * chooses the position. Both add to the state of one PictureSlots until start_frame() empties it,
 * so the order of the calls decides the results. Hand-made cases come first, then random ones that
 * test the rules themselves.
 */
#include "render/picture_slots.h"

#include <doctest/doctest.h>

#include <random>

using namespace lvx;

namespace {

// The right and bottom edges are exclusive: squares at 0 and 10 with a side of 10 touch but do not
// meet.
Area square(int x, int y, int side = 10) { return {x, y, x + side, y + side}; }

}  // namespace

TEST_CASE("shared pictures share a slot until they meet, and take the first slot where they fit") {
    struct Case {
        const char* what;
        int gap;
        std::vector<Area> areas;
        std::vector<std::size_t> slots;
    };
    // In "back to the first slot" the square at (12, 12) meets the one at (5, 5) in slot 1 but
    // none in slot 0, so it returns there. With a gap of 1, touching squares count as meeting.
    const Case cases[] = {
        {"apart", 0, {square(0, 0), square(20, 0), square(0, 20)}, {0, 0, 0}},
        {"one on another", 0, {square(0, 0), square(5, 5), square(8, 8)}, {0, 1, 2}},
        {"back to the first slot",
         0,
         {square(0, 0), square(5, 5), square(30, 30), square(12, 12)},
         {0, 1, 0, 0}},
        {"edge to edge", 0, {square(0, 0), square(10, 0), square(0, 10)}, {0, 0, 0}},
        {"edge to edge, a pixel apart at least", 1, {square(0, 0), square(10, 0), square(11, 20)}, {0, 1, 0}},
        {"a pixel apart", 1, {square(0, 0), square(11, 0)}, {0, 0}},
    };
    for (const Case& c : cases) {
        PictureSlots slots;
        std::vector<std::size_t> placed;
        // The arguments after the area say whether the picture is shared and whether it uses
        // depth.
        for (const Area& area : c.areas) placed.push_back(slots.place(area, true, false, c.gap));
        CHECK_MESSAGE(placed == c.slots, c.what);
        CHECK(slots.count() == std::ranges::max(c.slots) + 1);
    }
}

TEST_CASE("pictures that use depth keep their order where they meet; the others need not") {
    PictureSlots slots;
    CHECK(slots.place(square(0, 0), true, true, 0) == 0);
    CHECK(slots.place(square(40, 0), true, false, 0) == 0);
    // Meets the first only in slot 1's area: without depth it would go back to slot 0.
    CHECK(slots.place(square(5, 5), true, false, 0) == 1);
    CHECK(slots.place(square(100, 100), true, true, 0) == 0);
    CHECK(slots.place(square(42, 2), false, true, 0) ==
          0);  // its own target; the shared one of slot 0 is no matter
    CHECK(slots.place(square(44, 4), true, true, 0) == 1);  // after the one before it, which it meets
    CHECK(slots.place(square(3, 3), true, true, 0) == 2);  // after the first, and past a shared one of slot 1
    CHECK(slots.place(square(60, 60), false, false, 0) == 0);
    CHECK(slots.count() == 3);

    // A new frame forgets what was placed, so the square that had to go to slot 1 before now gets
    // slot 0.
    slots.start_frame(544, 416);
    CHECK(slots.count() == 0);
    CHECK(slots.place(square(5, 5), true, true, 0) == 0);
}

TEST_CASE("packed pictures go in rows, a gap apart, and into slots of their own") {
    struct Case {
        int gap;
        std::vector<std::pair<std::size_t, Area>> spots;
    };
    // Each picture is 100 by 50 in a frame of 200 by 101. Without a gap two fit in a row and two
    // rows in a slot. With a gap of 1 a second one would end at 201, so it starts a row at 51
    // instead and ends exactly at 101.
    const Case cases[] = {
        {0,
         {{0, {0, 0, 100, 50}},
          {0, {100, 0, 200, 50}},
          {0, {0, 50, 100, 100}},
          {0, {100, 50, 200, 100}},
          {1, {0, 0, 100, 50}}}},
        {1,
         {{0, {0, 0, 100, 50}},
          {0, {0, 51, 100, 101}},
          {1, {0, 0, 100, 50}},
          {1, {0, 51, 100, 101}},
          {2, {0, 0, 100, 50}}}},
    };
    for (const Case& c : cases) {
        PictureSlots slots;
        slots.start_frame(200, 101);
        for (const auto& [slot, area] : c.spots) {
            // Only the size of this area matters, since it lies wholly outside the frame.
            const PictureSlots::Spot spot = slots.pack({500, 500, 600, 550}, c.gap);
            CHECK(std::pair(spot.slot, spot.area) == std::pair(slot, area));
        }
    }

    // Pictures in place pass over a packed slot, and a packed one over a slot of pictures in place.
    PictureSlots slots;
    slots.start_frame(200, 100);
    CHECK(slots.place(square(0, 0), true, false, 0) == 0);
    CHECK(slots.pack(square(0, 0, 150), 0).slot == 1);
    CHECK(slots.place(square(50, 0), true, false, 0) == 0);
    // Meets the first square in slot 0 and must skip the packed slot 1, so it opens slot 2.
    CHECK(slots.place(square(5, 5), true, false, 0) == 2);
    // Slot 1 has 50 of its 200 columns left, too few for 100, and slots 0 and 2 hold pictures in
    // place.
    CHECK(slots.pack(square(0, 0, 100), 0).slot == 3);
    CHECK(slots.place(square(0, 0), false, false, 0) == 0);
    // Larger than the frame on both sides, so it is cut to the frame and fills a slot alone.
    const PictureSlots::Spot whole = slots.pack({-50, -50, 500, 500}, 0);
    CHECK(std::pair(whole.slot, whole.area) == std::pair(std::size_t{4}, Area{0, 0, 200, 100}));
    CHECK(slots.count() == 5);
}

TEST_CASE("whatever the areas, no two pictures of a slot meet, and meeting depth users keep their order") {
    // The fixed seed repeats the same areas on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    // Both ends are included: number(1) is 0 or 1, and number(5) > 0 holds five times in six.
    const auto number = [&](int most) { return std::uniform_int_distribution(0, most)(random); };
    for (int round = 0; round < 50; ++round) {
        PictureSlots slots;
        slots.start_frame(544, 416);
        struct Placed {
            Area area;  // where it is drawn
            bool shared;
            bool depth;
            std::size_t slot;
        };
        std::vector<Placed> placed;
        const int gap = number(1);
        for (int i = 0; i < 60; ++i) {
            const int x = number(500), y = number(400);
            // The added 1 keeps each area from being empty. Areas may reach past the right and
            // bottom edges of the frame.
            const Area area{x, y, x + 1 + number(120), y + 1 + number(120)};
            const bool shared = number(5) > 0, depth = number(2) == 0;
            // Packing moves a picture, so it is tried here just for shared ones without depth.
            if (shared && !depth && number(1) == 0) {
                const PictureSlots::Spot spot = slots.pack(area, gap);
                // No side is over 121, well below the frame's, so nothing may be cut off even when
                // the area reached outside.
                CHECK((spot.area.width() == area.width() && spot.area.height() == area.height()));
                CHECK(spot.area.clipped(544, 416) == spot.area);
                // Records the place chosen by pack(), not the area asked for, because the overlap
                // check below is about where things are drawn.
                placed.push_back({spot.area, true, false, spot.slot});
            } else {
                placed.push_back({area, shared, depth, slots.place(area, shared, depth, gap)});
            }
        }
        for (std::size_t later = 0; later < placed.size(); ++later) {
            const Placed& b = placed[later];
            CHECK(b.slot < slots.count());
            for (std::size_t earlier = 0; earlier < later; ++earlier) {
                const Placed& a = placed[earlier];
                // Growing one of the two areas is enough to demand the gap between them.
                if (a.shared && b.shared && a.slot == b.slot) CHECK_FALSE(a.area.meets(b.area.grown(gap)));
                // Holds for pictures with targets of their own as well: of two that meet, the one
                // placed earlier needs the lower slot.
                if (a.depth && b.depth && a.area.meets(b.area)) CHECK(a.slot < b.slot);
            }
        }
    }
}
