// Finding a place in a sound can take as long as decoding the sound up to it. So that neither a script call
// nor the mixer ever waits for that, seeks are made on a thread of their own.
#pragma once

#include <functional>
#include <stop_token>

namespace lvx {

// Runs the errand on the seeking thread, after those that came before it. The token tells a long errand when
// to give up. Whatever it throws is dropped, and the thread goes on.
void seek_elsewhere(std::function<void(std::stop_token)> errand);

// Tells the errand under way to give up, and waits for it; drops the others and ends the thread, so that no
// seek holds a file when the process ends.
void stop_seeking();

}  // namespace lvx
