/*
 * Defines the script module Audio and turns its calls into cues for the AudioManager. Arguments
 * are converted and names resolved first; only then is an AudioLock taken, as a temporary that
 * lasts for the one call made through it. So a slow file search does not hold up the fade thread.
 */
#include "audio/audio_binding.h"

#include "audio/audio_service.h"
#include "audio/volume_curve.h"
#include "host/runtime/binding.h"
#include "host/runtime/resource_file.h"

namespace lvx {
namespace {

using Kind = AudioManager::Kind;
using Pitch = Clamp<0, 200>;

// Effects are played all the time, and resolving a name searches the disk.
const std::wstring& resolve_se_path(std::string_view name) {
    // Grows by one entry for each new name and forgets none, so a name keeps the path it first
    // resolved to. References into a map stay valid when others are added. std::less<> allows the
    // search without building a std::string.
    static auto& se_path_cache = *new std::map<std::string, std::wstring, std::less<>>;
    auto found = se_path_cache.find(name);
    if (found == se_path_cache.end()) found = se_path_cache.emplace(name, resource_path(name)).first;
    return found->second;
}

// (name, volume = 100, pitch = 100, pos = 0). An empty name stops the sound, whatever follows it.
template <Kind kind, int MostArguments>
void play(Arguments given) {
    check_arity(given.size(), 1, MostArguments);
    const VALUE name = Argument<std::string_view>::hold(given[0]);
    // Decided before the other arguments are looked at, so a wrong volume after an empty name
    // raises no error.
    if (from_script<std::string_view>(name).empty()) return AudioLock()->stop(kind);

    const int volume = given.size() > 1 ? from_script<int>(given[1]) : 100;
    const int pitch = given.size() > 2 ? from_script<Pitch>(given[2]) : 100;
    const int position = given.size() > 3 ? from_script<int>(given[3]) : 0;
    const Cue cue{resource_path(from_script<std::string_view>(name)), volume_curve(volume), pitch, position};
    // The views taken from the name own no text, so the string has to survive the garbage
    // collector until the path is built.
    keep_alive(name);
    AudioLock()->play_kind(kind, cue);
}

template <Kind kind>
void stop() {
    AudioLock()->stop(kind);
}

template <Kind kind>
void fade(int milliseconds) {
    // A negative time counts as 0.
    AudioLock()->fade(kind, std::chrono::milliseconds(std::max(milliseconds, 0)));
}

template <Kind kind>
int position() {
    return AudioLock()->position(kind);
}

void se_play(std::string_view name, std::optional<int> volume, std::optional<Pitch> pitch) {
    const Cue cue{resolve_se_path(name), volume_curve(volume.value_or(100)), pitch.value_or(Pitch{100})};
    AudioLock()->play_se(cue);
}

void se_stop() { AudioLock()->stop_se(); }
void reset() { AudioLock()->release(); }
// Nothing to prepare: the MIDI player is made when the first song is played.
void setup_midi() {}

}  // namespace

void define_audio() {
    const ScriptModule audio = define_module("Audio");
    // Tells other code that our Audio has replaced the runtime's.
    audio_module = audio.value;
    audio.function<reset>("__reset__");
    audio.function<setup_midi>("setup_midi");
    audio.function<play<Kind::bgm, 4>>("bgm_play");
    audio.function<stop<Kind::bgm>>("bgm_stop");
    audio.function<fade<Kind::bgm>>("bgm_fade");
    audio.function<position<Kind::bgm>>("bgm_pos");
    audio.function<play<Kind::bgs, 4>>("bgs_play");
    audio.function<stop<Kind::bgs>>("bgs_stop");
    audio.function<fade<Kind::bgs>>("bgs_fade");
    audio.function<position<Kind::bgs>>("bgs_pos");
    // At most three arguments: an ME takes no start position, while BGM and BGS take one as the
    // fourth.
    audio.function<play<Kind::me, 3>>("me_play");
    audio.function<stop<Kind::me>>("me_stop");
    audio.function<fade<Kind::me>>("me_fade");
    audio.function<se_play>("se_play");
    audio.function<se_stop>("se_stop");
}

}  // namespace lvx
