// Finding a place in a sound can take as long as decoding the sound up to it. So that neither a script call
// nor the mixer ever waits for that, seeks are made on a thread of their own.
#pragma once

#include <functional>

namespace lvx {

// Runs the errand on the seeking thread, after those that came before it. The thread lasts as long as the
// process.
void seek_elsewhere(std::function<void()> errand);

}  // namespace lvx
