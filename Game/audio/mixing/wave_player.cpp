/*
 * Plays a player's sounds through its engine, which joins the mixer once, however often `connect`
 * is called.
 */
#include "audio/mixing/wave_player.h"

#include <algorithm>
#include <utility>

#include "host/runtime/arithmetic.h"

namespace lvx {

void Audio_WavePlayer::connect(Mixer& mixer) {
    if (!std::exchange(connected, true)) mixer.add(engine);
}

int Audio_WavePlayer::position() const { return truncate(engine->position()); }

// The engine takes an unsigned frame, in which a negative one would become huge.
void Audio_WavePlayer::seek(int frame) { engine->seek(std::max(frame, 0)); }

void Audio_WavePlayer::set_loop(bool loop) {
    if (!playing()) return;
    looping = loop;
    engine->set_looping(loop);
}

}  // namespace lvx
