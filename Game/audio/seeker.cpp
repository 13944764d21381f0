/*
 * Runs errands one at a time, in the order they were queued, on a single detached thread that the
 * first call starts.
 */
#include "audio/seeker.h"

#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>

namespace lvx {
namespace {

struct Seeker {
    std::mutex mutex;
    std::condition_variable errand_added;
    std::queue<std::function<void()>> errands;
};

[[noreturn]] void seek_thread(Seeker& seeker) {
    for (;;) {
        std::function<void()> errand;
        {
            std::unique_lock lock(seeker.mutex);
            seeker.errand_added.wait(lock, [&] { return !seeker.errands.empty(); });
            errand = std::move(seeker.errands.front());
            seeker.errands.pop();
        }
        // Runs with the mutex released, so that queuing another errand never waits for this one.
        // An exception that leaves it ends the process.
        errand();
    }
}

// Never destroyed: the thread ends only with the process.
Seeker& started_seeker() {
    // Initialized once, even when two threads make the first call together.
    static Seeker& seeker = *[] {
        auto* made = new Seeker;
        std::thread(seek_thread, std::ref(*made)).detach();
        return made;
    }();
    return seeker;
}

}  // namespace

void seek_elsewhere(std::function<void()> errand) {
    Seeker& seeker = started_seeker();
    const std::scoped_lock lock(seeker.mutex);
    seeker.errands.push(std::move(errand));
    seeker.errand_added.notify_one();
}

}  // namespace lvx
