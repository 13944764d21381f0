// An XInput whose four pads replay the states that a test gives them.
#include <windows.h>

#include <xinput.h>

#include <cstring>
#include <deque>
#include <optional>
#include <sstream>
#include <string>

namespace {

using Replay = std::deque<std::optional<XINPUT_GAMEPAD>>;

// Reads seven numbers parted by spaces, in the order of the names below. With fewer, or with a
// word that is no number, the state is empty, which replay_state reports as an unplugged pad. So
// "0 255 0 0 0 0 0" is a fully pressed left trigger.
std::optional<XINPUT_GAMEPAD> parse_state(const std::string& text) {
    int numbers[7]{};
    std::istringstream words(text);
    for (int& number : numbers) {
        if (!(words >> number)) return std::nullopt;
    }
    const auto [buttons, left, right, left_x, left_y, right_x, right_y] = numbers;
    return XINPUT_GAMEPAD{WORD(buttons), BYTE(left),     BYTE(right),   SHORT(left_x),
                          SHORT(left_y), SHORT(right_x), SHORT(right_y)};
}

void take_new_states(DWORD index, Replay& replay) {
    const std::string variable = "XINPUT_PAD" + std::to_string(index);
    static char text[32768];
    if (GetEnvironmentVariableA(variable.c_str(), text, sizeof text) == 0) return;
    // Deleted once read, or each poll would start the same replay again. A later value drops
    // whatever is left of the earlier one.
    SetEnvironmentVariableA(variable.c_str(), nullptr);

    replay.clear();
    std::istringstream states(text);
    for (std::string state; std::getline(states, state, ',');) replay.push_back(parse_state(state));
}

}  // namespace

// As XInput does, the packet number changes only with the state, and an unplugged pad leaves the record
// alone.
extern "C" DWORD WINAPI replay_state(DWORD index, XINPUT_STATE* state) {
    struct Pad {
        Replay replay;
        XINPUT_GAMEPAD last{};
        DWORD packet = 0;
    };
    static Pad* const pads = new Pad[XUSER_MAX_COUNT];
    if (index >= XUSER_MAX_COUNT || !state) return ERROR_BAD_ARGUMENTS;
    Pad& pad = pads[index];
    take_new_states(index, pad.replay);

    const std::optional<XINPUT_GAMEPAD> now = pad.replay.empty() ? std::nullopt : pad.replay.front();
    // The last state stays in the queue and repeats: for "A,B" the polls see A, B, B and so on.
    if (pad.replay.size() > 1) pad.replay.pop_front();
    if (!now) return ERROR_DEVICE_NOT_CONNECTED;
    // The struct has no padding, so comparing bytes compares just the values. An unplugged poll
    // returns before this and leaves `last` alone, so a pad that comes back in the same state
    // keeps its packet number.
    if (std::memcmp(&*now, &pad.last, sizeof pad.last) != 0) ++pad.packet;
    pad.last = *now;
    *state = {pad.packet, *now};
    return ERROR_SUCCESS;
}
