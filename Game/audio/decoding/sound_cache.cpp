/*
 * Gives out one shared source per path, which at first streams from the file. Small files are also
 * queued for a background thread, which decodes them and puts the result in the entry's place.
 * Callers that took the source earlier keep their streaming copy.
 */
#include "audio/decoding/sound_cache.h"

#include <windows.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <queue>
#include <thread>

#include "audio/decoding/decoded_sound.h"
#include "audio/decoding/decoder.h"
#include "host/runtime/resource_file.h"

namespace lvx {
namespace {

constexpr DWORD largest_preloaded_file = 20480;

struct SoundCache {
    std::mutex mutex;
    std::map<std::wstring, SoundSource> audio_sources;
    // The pointers stay valid because a map does not move its entries and nothing erases them.
    std::queue<SoundSource*> preload_queue;  // entries of `audio_sources`
    std::condition_variable preload_event;
};

// Never destroyed: the preloader ends only with the process.
SoundCache& cache = *new SoundCache;

// A missing file counts as empty.
bool is_small_file(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA file;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file)) return true;
    // The size comes in two halves; without the test of the high one, a file just over 4 GB would
    // pass as small.
    return file.nFileSizeHigh == 0 && file.nFileSizeLow <= largest_preloaded_file;
}

[[noreturn]] void preload_thread() {
    for (std::unique_lock lock(cache.mutex);; cache.preload_queue.pop()) {
        cache.preload_event.wait(lock, [] { return !cache.preload_queue.empty(); });
        SoundSource& entry = *cache.preload_queue.front();
        lock.unlock();
        try {
            // Read without the lock, so that callers need not wait for the decoding. Once an entry
            // is queued, only this thread writes to it, and does so under the lock.
            SoundSource decoded = preload(entry);
            lock.lock();
            entry = std::move(decoded);
        } catch (...) {
            lock.lock();  // the file goes on being streamed
        }
    }
}

}  // namespace

// To be called once: an entry stays at the front while it is decoded, so a second thread would
// take the same one.
void start_preloader() { std::thread(preload_thread).detach(); }

SoundSource get_audio_source(const std::wstring& path) {
    const std::scoped_lock lock(cache.mutex);
    SoundSource& source = cache.audio_sources[path];
    if (!source) {
        source = [path] { return open_decoder(File(open_disk_stream(path))); };
        if (is_small_file(path)) {
            cache.preload_queue.push(&source);
            cache.preload_event.notify_one();
        }
    }
    return source;
}

}  // namespace lvx
