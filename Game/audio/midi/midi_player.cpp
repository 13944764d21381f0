#include "audio/midi/midi_player.h"

#include <map>
#include <thread>

#include "audio/midi/midi_controls.h"
#include "audio/midi/midi_stream.h"
#include "host/runtime/owners.h"
#include "host/runtime/resource_file.h"

namespace lvx {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds control_interval{100};

// A file is read once in a run. There is one stream thread at a time, and no other comes here.
const MidiSong* load_midi_file(const std::wstring& path) {
    static auto& midi_file_cache = *new std::map<std::wstring, MidiSong>;
    if (const auto found = midi_file_cache.find(path); found != midi_file_cache.end()) return &found->second;
    const std::optional<FileBytes> bytes = read_disk_file(path);
    return bytes ? &midi_file_cache.try_emplace(path, *bytes).first->second : nullptr;
}

// Opening and closing a synthesizer is slow, so script calls only leave word of what they want. The stream
// thread makes every call on the device, and closes one song before it opens the next.
class Audio_MidiPlayer final : public Audio_Player {
public:
    ~Audio_MidiPlayer() override {
        change([](Wish& wish) {
            wish.song = nullptr;
            wish.quit = true;
        });
        thread.join();
    }

private:
    // Each play has a path of its own, so that the same file played anew is told from the one that plays.
    using Song = std::shared_ptr<const std::wstring>;

    struct Wish {
        Song song;
        Controls controls;
        bool quit = false;
    };

    void start(const std::wstring& path) override {
        change([&](Wish& wish) { wish.song = std::make_shared<std::wstring>(path); });
    }

    void halt() override {
        change([](Wish& wish) { wish.song = nullptr; });
    }

    void apply(const Controls& controls) override {
        change([&](Wish& wish) { wish.controls = controls; });
    }

    void change(const std::function<void(Wish&)>& edit) {
        const std::scoped_lock lock(mutex);
        edit(latest_wish);
        SetEvent(wake_event.get());
    }

    Wish read_wish() {
        const std::scoped_lock lock(mutex);
        return latest_wish;
    }

    void stream_thread() {
        Song played;
        for (Wish wish = read_wish(); !wish.quit; wish = read_wish()) {
            if (wish.song && wish.song != played) {
                stream_song(played = wish.song);
            } else {
                WaitForSingleObject(wake_event.get(), INFINITE);
            }
        }
    }

    // Returns when the song ends, fails or is no longer wanted.
    void stream_song(const Song& song) try {
        const MidiSong* const file = load_midi_file(*song);
        if (!file) return;
        MidiStream stream(*file, wake_event.get());
        MidiControls controls;
        // The first round comes after the song's own opening volumes, which it is to override.
        Clock::time_point next_round = Clock::now() + control_interval;
        for (Wish wish = read_wish(); wish.song == song && stream.feed(); wish = read_wish()) {
            const auto [volume, pitch, pan, paused] = wish.controls;
            stream.set_paused(paused);
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next_round - Clock::now());
            if (wait.count() > 0) {
                WaitForSingleObject(wake_event.get(), wait.count());
            } else {
                for (const auto message : controls.apply_controls({volume, pitch, pan})) stream.send(message);
                next_round = Clock::now() + control_interval;
            }
        }
    } catch (const std::bad_alloc&) {
        // A file too large to hold is as silent as any other that cannot be read.
    }

    std::mutex mutex;
    Wish latest_wish;
    const KernelHandle wake_event{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    std::thread thread{&Audio_MidiPlayer::stream_thread, this};
};

}  // namespace

std::unique_ptr<Audio_Player> new_midi_player() { return std::make_unique<Audio_MidiPlayer>(); }

}  // namespace lvx
