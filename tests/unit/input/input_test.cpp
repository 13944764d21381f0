/*
 * Checks how key events become buttons, repeats and directions, and how stick and pointer
 * positions are converted. Key events are gathered by key_down() and key_up() and take effect at
 * the next update(), which stands for one frame; losing activation is the exception and works at
 * once. The stick and mapping tests have no such state and compare single results from tables.
 */
#include <doctest/doctest.h>

#include <vector>

#include "input/input_state.h"
#include "input/mouse_mapping.h"
#include "input/stick.h"

using namespace lvx;

namespace {

// Windows virtual-key codes. Letters have none here because their codes equal the capital
// characters, as in 'Z'.
enum Key { enter = 13, shift = 16, left = 37, up, right, down };

void run_frames(InputState& keys, int frames) {
    while (frames-- > 0) keys.update();
}

}  // namespace

TEST_CASE(
    "a held key triggers once and repeats from the 24th frame, whatever the system's auto-repeat does") {
    InputState keys;
    std::vector<int> triggers, repeats, recent;
    for (int frame = 1; frame <= 37; ++frame) {
        keys.key_down('Z');
        // On frame 1 the key is already down but not yet seen, since update() has not run.
        CHECK(keys.test_key('Z', is_press) == (frame > 1));
        keys.update();
        if (keys.test_button("C", is_trigger)) triggers.push_back(frame);
        if (keys.test_key('Z', is_repeat)) repeats.push_back(frame);
        if (keys.recent_triggered == 'Z') recent.push_back(frame);
    }
    CHECK(triggers == std::vector{1});
    CHECK(recent == std::vector{1});
    // The first repeat comes with the trigger, the next at frame 24, and then one every 6 frames.
    CHECK(repeats == std::vector{1, 24, 30, 36});

    keys.key_down(enter);
    keys.key_up('Z');
    // The release, too, waits for the next update.
    CHECK(keys.test_key('Z', is_press));
    keys.update();
    CHECK_FALSE(keys.test_key('Z', is_press));
    // Enter and Z both belong to C. The button triggers anew because Enter has just gone down,
    // although Z had been holding C until now.
    CHECK(keys.test_button("C", is_trigger));
    CHECK(keys.recent_pressed == enter);
}

TEST_CASE("taps between two updates show only as the smallest recent key") {
    InputState keys;
    for (const int code : {'X', 'A', 'Z'}) {
        keys.key_down(code);
        keys.key_up(code);
    }
    keys.update();
    CHECK_FALSE(keys.test_key('A', is_press));
    // All three keys went down since the last update, and 'A' has the lowest code.
    CHECK(keys.recent_triggered == 'A');
    CHECK(keys.recent_pressed == 0);
}

TEST_CASE("losing activation forgets the keys at once, but not the recent ones") {
    InputState keys;
    keys.key_down(left);
    keys.update();
    keys.set_active(false);
    // No update has run since the deactivation, so the direction must have been cleared by
    // set_active itself.
    CHECK(keys.dir4() == 0);
    // A key pressed while inactive is ignored: it neither becomes the recent key nor gives a
    // direction after reactivation.
    keys.key_down(up);
    keys.update();
    CHECK(keys.recent_triggered == left);
    keys.set_active(true);
    keys.update();
    CHECK(keys.dir8() == 0);
}

// Directions are numbered as on a numeric keypad, with 8 up, 2 down, 4 left, 6 right and the
// diagonals at the corners. For example, up and then right gives 6, the newer axis, in dir4, and 9
// in dir8.
TEST_CASE("directions: opposite keys cancel, the newer axis wins, and a tie goes to the vertical one") {
    const struct {
        std::vector<std::vector<int>> frames;  // the keys that go down before each update
        int dir4, dir8;
    } cases[] = {
        {{{}}, 0, 0},
        {{{left}}, 4, 4},
        {{{down}}, 2, 2},
        {{{left}, {up}}, 8, 7},
        {{{up}, {right}}, 6, 9},
        {{{down, right}}, 2, 3},
        {{{down}, {left}}, 4, 1},
        {{{left, right}}, 0, 0},
        {{{up}, {left}, {right}}, 8, 8},
        {{{right}, {up, down}}, 6, 6},
        {{{left}, {up}, {'A'}}, 4, 7},  // a button is as new as its newest key
    };
    for (const auto& row : cases) {
        // Puts the index of the row into the failure message.
        CAPTURE(&row - cases);
        InputState keys;
        keys.set_keys("LEFT", {left, 'A'});
        for (const auto& codes : row.frames) {
            for (const int code : codes) keys.key_down(code);
            keys.update();
        }
        CHECK(keys.dir4() == row.dir4);
        CHECK(keys.dir8() == row.dir8);
    }
}

TEST_CASE("a key held for 65535 frames is still pressed, but gives no direction") {
    InputState keys;
    keys.key_down(left);
    // One key_down is enough, as the key stays held until a key_up. After 65534 updates the
    // direction is still there, so the limit is hit exactly on the next one.
    run_frames(keys, 65534);
    CHECK(keys.dir4() == 4);
    keys.update();
    CHECK(keys.dir4() == 0);
    CHECK(keys.test_button("LEFT", is_press));
}

TEST_CASE("a key belongs to one button, besides its own name, and only real keys are ever pressed") {
    InputState keys;
    keys.set_keys("dash", {shift, 'Z'});
    // With no keys assigned, SHIFT can still be pressed through the key of the same name.
    keys.set_keys("SHIFT", {});
    keys.set_keys("B", {300});
    for (const int code : std::vector<int>{shift, 'Z', 'X', 300}) keys.key_down(code);
    keys.update();
    for (const char* name : {"Dash", "shift"}) CHECK_MESSAGE(keys.test_button(name, is_press), name);
    // Shift and Z now belong to dash, so A and C no longer react to them; X was replaced in B by
    // 300, which is not a key. "DAS" shows that part of a name does not match.
    for (const char* name : {"A", "B", "C", "DAS", ""}) {
        CHECK_FALSE_MESSAGE(keys.test_button(name, is_press), name);
    }
    CHECK_FALSE(keys.test_key(300, is_press));
}

// What counts is the length of the vector, not each axis: (5000, 5000) is about 7071 long, inside
// 7849. Half way is (20308 - 7849) / (32767 - 7849) = 0.5. For (32767, 5000) the length passes the
// rim, so y grows to 5018 while x is held at 32767.
TEST_CASE("the dead zone is taken out along the stick's own direction") {
    const struct {
        Stick raw, corrected;
    } cases[] = {
        {{5000, 5000}, {0, 0}},         {{7849, 0}, {0, 0}},
        {{0, 20308}, {0, 16383}},  // half way from the dead zone to the rim
        {{32767, 0}, {32767, 0}},       {{0, -32768}, {0, -32768}},
        {{32767, 5000}, {32767, 5018}}, {{-32768, -32768}, {-32768, -32768}},
    };
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        CHECK(row.raw.without_dead_zone(7849) == row.corrected);
    }
}

// The sectors of dir8 meet at 22.5 degrees, whose tangent is about 0.414, hence the step between
// 41 and 42. Those of dir4 meet on the diagonals, and the rows fix which side an exact diagonal
// falls on: 8, 4, 4 and 2, going round from the upper right.
TEST_CASE("a stick's direction is the sector of its angle") {
    const struct {
        Stick stick;
        int dir4, dir8;
    } cases[] = {
        {{0, 0}, 0, 0},      {{100, 41}, 6, 6},    {{100, 42}, 6, 9},   {{100, 100}, 8, 9},
        {{41, 100}, 8, 8},   {{-42, 100}, 8, 7},   {{-100, 100}, 4, 7}, {{-100, 0}, 4, 4},
        {{-100, -41}, 4, 4}, {{-100, -100}, 4, 1}, {{-99, -100}, 2, 1}, {{0, -100}, 2, 2},
        {{100, -100}, 2, 3}, {{100, -99}, 6, 3},
    };
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        CHECK(row.stick.dir4() == row.dir4);
        CHECK(row.stick.dir8() == row.dir8);
    }
}

TEST_CASE("the pointer maps through the stretch unclamped, and through the letterbox clamped") {
    constexpr Vector2 screen{544, 416};
    // 101 * 544 / 1088 is 50.5, cut to 50. On the next line -2.5 becomes -2, and 450 stays
    // although the screen is 416 high.
    CHECK(map_stretched({101, 50}, screen, {1088, 208}) == Point{50, 100});
    CHECK(map_stretched({-5, 900}, screen, {1088, 832}) == Point{-2, 450});

    // The height limits the scale to 1080 / 416, about 2.6, so the picture is about 1412 wide with
    // a bar of some 254 on each side. A pointer in a bar is held at the nearest column: x 100
    // gives 0, while y 100 gives 38.
    const struct {
        Point client, game;
    } cases[] = {{{253, 0}, {0, 0}},
                 {{256, 3}, {1, 1}},
                 {{1000, 540}, {287, 208}},
                 {{1919, 1079}, {543, 415}},
                 {{100, 100}, {0, 38}}};
    for (const auto& row : cases) {
        CAPTURE(&row - cases);
        CHECK(map_letterboxed(row.client, screen, {1920, 1080}) == row.game);
    }
    // The scale is 2 and the picture 832 high, so each bar takes 104: (204 - 104) / 2 = 50.
    CHECK(map_letterboxed({100, 204}, screen, {1088, 1040}) == Point{50, 50});  // bars above and below
}
