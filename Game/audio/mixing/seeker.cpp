#include "audio/mixing/seeker.h"

#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>

namespace lvx {
namespace {

struct Seeker {
    std::mutex mutex;
    std::condition_variable_any errand_added;
    std::queue<std::function<void(std::stop_token)>> errands;
    std::jthread thread;  // started by the first errand
};

Seeker seeker;

void seek_thread(std::stop_token stop) {
    for (;;) {
        std::function<void(std::stop_token)> errand;
        {
            std::unique_lock lock(seeker.mutex);
            if (!seeker.errand_added.wait(lock, stop, [] { return !seeker.errands.empty(); })) return;
            errand = std::move(seeker.errands.front());
            seeker.errands.pop();
        }
        try {
            errand(stop);
        } catch (...) {
            // The errand's own failure, which it answers for; the thread goes on with the next.
        }
    }
}

}  // namespace

void seek_elsewhere(std::function<void(std::stop_token)> errand) {
    const std::scoped_lock lock(seeker.mutex);
    if (!seeker.thread.joinable()) seeker.thread = std::jthread(seek_thread);
    seeker.errands.push(std::move(errand));
    seeker.errand_added.notify_one();
}

void stop_seeking() {
    std::jthread ending;
    {
        const std::scoped_lock lock(seeker.mutex);
        ending = std::move(seeker.thread);
        seeker.errands = {};
    }
    // Outside the lock, which no errand may then wait for.
    ending.request_stop();
    if (ending.joinable()) ending.join();
}

}  // namespace lvx
