// Finding a place in a sound can take as long as decoding the sound up to it. So that neither a script call
// nor the mixer ever waits for that, seeks are made on a thread of their own.
#pragma once

#include <functional>

namespace lvx {

// Runs the errand on the seeking thread, after those that came before it.
void seek_elsewhere(std::function<void()> errand);

// Lets the errand under way finish, drops the others and ends the thread, so that no seek is cut off in the
// middle of a file when the process ends.
void stop_seeking();

}  // namespace lvx
