/*
 * Keeps the keyboard's state between window messages and script queries. `key_down` and `key_up`
 * only note what happened; `update` turns the notes into per-key counts of updates held, on which
 * the tests and directions work. Bindings map each key to one button name, while a button may have
 * many keys. The fixed table `named_keys` is consulted beside the bindings and cannot be rebound.
 */
#include "input/input_state.h"

#include <algorithm>
#include <span>

namespace lvx {
namespace {

// `number` is a virtual-key code in the first two tables and a script's button number in the
// third.
struct Naming {
    int number;
    std::string_view name;
};

constexpr Naming default_bindings[] = {
    {37, "LEFT"}, {39, "RIGHT"}, {38, "UP"}, {40, "DOWN"},  // the arrows
    {'Z', "C"},   {'C', "C"},    {32, "C"},  {13, "C"},     // also Space and Enter
    {'X', "B"},   {27, "B"},                                // also Escape
    {'Q', "L"},   {33, "L"},     {'W', "R"}, {34, "R"},     // also Page Up and Page Down
    {'A', "X"},   {'S', "Y"},    {'D', "Z"}, {16, "A"},     // 16 is Shift
};

// These keys answer to these names whatever else they are bound to.
constexpr Naming named_keys[] = {
    {16, "SHIFT"}, {17, "CTRL"}, {18, "ALT"},  {112, "F1"},  {113, "F2"},
    {114, "F3"},   {115, "F4"},  {116, "F5"},  {117, "F6"},  {118, "F7"},
    {119, "F8"},   {120, "F9"},  {121, "F10"}, {122, "F11"}, {123, "F12"},
};

constexpr Naming input_button_numbers[] = {
    {2, "DOWN"}, {4, "LEFT"}, {6, "RIGHT"}, {8, "UP"}, {11, "A"}, {12, "B"},
    {13, "C"},   {14, "X"},   {15, "Y"},    {16, "Z"}, {17, "L"}, {18, "R"},
};

std::string_view name_in(std::span<const Naming> table, int number) {
    const auto found = std::ranges::find(table, number, &Naming::number);
    return found == table.end() ? "" : found->name;
}

// Only ASCII letters have a case here, whatever the locale.
bool same_name(std::string_view one, std::string_view other) {
    constexpr auto upper = [](char byte) { return byte >= 'a' && byte <= 'z' ? byte - 'a' + 'A' : byte; };
    return std::ranges::equal(one, other, {}, upper, upper);
}

constexpr bool is_virtual_key(int code) { return code >= 0 && code <= 255; }

// One axis of the directions. Opposite buttons cancel.
struct Axis {
    // `sign` is -1, 0 or 1. When it is not 0, exactly one side is held, so the larger count is
    // that side's own.
    constexpr Axis(int backward_count, int forward_count)
        : sign((forward_count > 0) - (backward_count > 0)), count(std::max(backward_count, forward_count)) {}

    int sign;
    int count;
};

// Starts from the keypad's centre, 5: right and up give 5 + 1 + 3 = 9, left and down give 5 - 1 -
// 3 = 1. No direction gives 0, not 5.
constexpr int keypad_digit(int right, int up) { return right || up ? 5 + right + 3 * up : 0; }

}  // namespace

std::string_view button_name_of_number(int number) { return name_in(input_button_numbers, number); }

InputState::InputState() {
    for (const auto& [code, name] : default_bindings) bindings.emplace(code, name);
}

void InputState::key_down(int code) {
    // Keyboard auto-repeat sends more downs for a held key. `try_emplace` leaves its count alone
    // and reports no insertion, so the key is not taken as newly pressed again.
    if (hold_count.try_emplace(code, 0).second) newly_pressed.insert(code);
    recent_pressed = code;
}

// The key stays in `hold_count` until the next `update`, so queries made before then do not change
// their answer.
void InputState::key_up(int code) {
    released.insert(code);
    if (recent_pressed == code) recent_pressed = 0;
}

void InputState::set_active(bool now_active) {
    active = now_active;
    if (!active) clear();
}

void InputState::clear() {
    hold_count.clear();
    released.clear();
    newly_pressed.clear();
}

void InputState::update() {
    if (!active) return clear();
    // Must be read before `newly_pressed` is cleared below. The set is sorted, so its first
    // element is the smallest code.
    recent_triggered = newly_pressed.empty() ? 0 : *newly_pressed.begin();
    // A new key goes from 0 to 1 here, which is what `is_trigger` looks for. A tap also reaches 1,
    // but the next line erases it before a query can see it.
    for (auto& [code, count] : hold_count) ++count;
    for (const int code : released) hold_count.erase(code);
    released.clear();
    newly_pressed.clear();
}

bool InputState::is_key_of(std::string_view name, int code) const {
    const auto binding = bindings.find(code);
    if (binding != bindings.end() && same_name(binding->second, name)) return true;
    // `name_in` gives the empty name for a key outside the table, so without the check an empty
    // `name` would match every such key. By default key 16 answers to both "A" and "SHIFT".
    return !name.empty() && same_name(name_in(named_keys, code), name);
}

bool InputState::test_key(int code, CountTest test) const {
    const auto held = hold_count.find(code);
    return is_virtual_key(code) && held != hold_count.end() && test(held->second);
}

// Each key is tested by its own count. With Z held for 10 updates and Space for 1, "C" is
// triggered again, though it was already down.
bool InputState::test_button(std::string_view name, CountTest test) const {
    return std::ranges::any_of(hold_count, [&](const auto& held) {
        const auto [code, count] = held;
        return is_virtual_key(code) && test(count) && is_key_of(name, code);
    });
}

// The count of the button's most recently pressed key, or 0.
int InputState::min_count(std::string_view name) const {
    int least = 0;
    for (const auto& [code, count] : hold_count) {
        // Keys not yet counted by an update are skipped, and so are those held for 65535 updates
        // or more. `least == 0` means that none has been found yet.
        if (count > 0 && count < 65535 && (least == 0 || count < least) && is_key_of(name, code)) {
            least = count;
        }
    }
    return least;
}

int InputState::dir4() const {
    const Axis horizontal(min_count("LEFT"), min_count("RIGHT"));
    const Axis vertical(min_count("DOWN"), min_count("UP"));
    // The axis pressed later has the smaller count and wins: right held for 10 updates and up for
    // 3 gives 8. On a tie the vertical axis wins.
    const bool horizontal_wins = horizontal.sign && (!vertical.sign || horizontal.count < vertical.count);
    return horizontal_wins ? keypad_digit(horizontal.sign, 0) : keypad_digit(0, vertical.sign);
}

int InputState::dir8() const {
    return keypad_digit(Axis(min_count("LEFT"), min_count("RIGHT")).sign,
                        Axis(min_count("DOWN"), min_count("UP")).sign);
}

// Includes the fixed names, so "SHIFT" gives 16 even if no binding says so. By default "C" gives
// 13, 32, 67 and 90, in ascending order.
std::set<int> InputState::get_keys(std::string_view name) const {
    std::set<int> codes;
    const auto add_from = [&](const auto& table) {
        for (const auto& [code, button] : table) {
            if (same_name(button, name)) codes.insert(code);
        }
    };
    add_from(bindings);
    add_from(named_keys);
    return codes;
}

// Replaces the button's whole key list; an empty set leaves it unbound. A key bound to another
// button moves to this one, since each key has one binding: giving "A" only key 90 frees 16 and
// takes Z from "C". The name is copied into the map, so the view need not outlive the call.
void InputState::set_keys(std::string_view name, const std::set<int>& codes) {
    std::erase_if(bindings, [name](const auto& binding) { return same_name(binding.second, name); });
    for (const int code : codes) bindings[code] = name;
}

}  // namespace lvx
