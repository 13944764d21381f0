/*
 * Lets scripts steer an audio channel through a handle that holds just the channel's number. Calls
 * on a player look it up anew under the audio lock, so a handle may outlive the player it once
 * reached. Script values are converted before that lock is taken, because a conversion can raise.
 * The table in define_audio_slot ties these functions to their script names.
 */
#include "audio/audio_slot_binding.h"

#include "audio/audio_binding.h"
#include "audio/audio_service.h"
#include "audio/mixing/equalizer.h"
#include "audio/volume_curve.h"
#include "host/runtime/binding.h"
#include "host/runtime/resource_file.h"

namespace lvx {
namespace {

// A handle on a channel. It owns nothing, and is valid without a player.
struct AudioSlot {
    int id = 0;
};

VALUE audio_slot_class;

}  // namespace

template <>
inline constexpr ScriptType script_type<AudioSlot>{audio_slot_class, "Audio Slot"};

namespace {

using Player = Audio_WavePlayer;
using Percent = Clamp<0, 200>;

enum FilterKind { impulse_response = 0, equalizer = 1 };

// Without a player on the channel, nothing is done and the answer is 0 or false.
template <class Action>
auto with_player(const AudioSlot& slot, Action action) {
    using Result = std::invoke_result_t<Action, Player&>;
    // Held until the action has returned, so the pointer is used only while the lock keeps the
    // fade thread out. The mutex is not recursive: an action must not take an AudioLock of its
    // own.
    const AudioLock manager;
    Player* const player = manager->find(slot.id);
    // For an action that returns nothing, Result() is void as well, so one expression serves
    // getters and setters.
    return player ? action(*player) : Result();
}

// Makes a free function on the slot out of a player's method. The table names the parameter types,
// as there is no call to deduce them from.
template <auto Method, class... Parameter>
auto on_player(const AudioSlot& self, Parameter... argument) {
    return with_player(self, [&](Player& player) { return (player.*Method)(argument...); });
}

template <auto Method, class... Parameter>
auto on_engine(const AudioSlot& self, Parameter... argument) {
    // Unary * binds tighter than .*, so the method is called on what player.engine points to.
    return with_player(self, [&](Player& player) { return (*player.engine.*Method)(argument...); });
}

void slot_initialize(AudioSlot& self, int id) { self.id = id; }
void slot_dispose(Object<AudioSlot>) {}
// Each call makes a new handle; two with the same id steer the same player.
Object<AudioSlot> audio_slot_at(int id) { return new_object<AudioSlot>(id); }

// Only a volume that is given goes through the curve.
void slot_play(const AudioSlot& self, std::string_view name, std::optional<int> volume,
               std::optional<Percent> pitch) {
    // A volume or pitch left out becomes 100. The cue is complete before the next statement takes
    // the lock.
    const Cue cue{resource_path(name), volume ? volume_curve(*volume) : 100, pitch.value_or(Percent{100})};
    AudioLock()->play(self.id, cue);
}

// A null filter clears the place at the index. Without a player the filter is not moved from, and
// is freed with the parameter.
void install_filter(const AudioSlot& self, int index, std::unique_ptr<Audio_Filter> filter) {
    with_player(self, [&](Player& player) { player.engine->set_filter(index, std::move(filter)); });
}

void slot_clear_filter(const AudioSlot& self, int index) { install_filter(self, index, nullptr); }

// Nil clears the filter whatever the kind is; an empty array does not count as nil.
void slot_set_filter(const AudioSlot& self, int index, int kind, VALUE params) {
    if (params == Qnil) return slot_clear_filter(self, index);
    // This raises for anything but an array, so it has to come before the lock that install_filter
    // takes.
    ruby_api.rb_check_type(params, T_ARRAY);
    const std::vector<float> values = elements_of<float>(params);
    // An unknown kind, such as 2, leaves the present filter in place.
    if (kind != impulse_response && kind != equalizer) return;
    install_filter(self, index,
                   std::make_unique<Audio_Filter>(kind == equalizer ? prepare_equalizer(values) : values));
}

}  // namespace

// Unlike those of other classes, these setters answer nil.
void define_audio_slot() {
    const ScriptClass<AudioSlot> slot(ruby_api.rb_define_class("Audio_Slot", ruby_api.rb_cObject));
    slot.chaining_method<slot_initialize>("initialize");
    slot.uncopyable();
    slot.method<slot_dispose>("dispose");
    slot.method<&on_player<&Player::volume>>("volume");
    slot.method<&on_player<&Player::set_volume, Percent>>("volume=");
    slot.method<&on_player<&Player::pitch>>("pitch");
    slot.method<&on_player<&Player::set_pitch, Percent>>("pitch=");
    slot.method<&on_player<&Player::pan>>("pan");
    slot.method<&on_player<&Player::set_pan, Clamp<-100, 100>>>("pan=");
    slot.method<&on_player<&Player::position>>("pos");
    slot.method<&on_player<&Player::seek, int>>("pos=");
    slot.method<&on_player<&Player::loop>>("loop");
    slot.method<&on_player<&Player::set_loop, bool>>("loop=");
    slot.method<slot_set_filter>("set_filter");
    slot.method<slot_clear_filter>("clear_filter");
    slot.method<&on_engine<&SoundEngine::filter_intensity, int>>("get_filter_intensity");
    slot.method<&on_engine<&SoundEngine::set_filter_intensity, int, Clamp<0, 100>>>("set_filter_intensity");
    slot.method<slot_play>("play");
    slot.method<&on_player<&Player::stop>>("stop");

    // audio_module has to be set before this runs, or `Audio.[]` is left out.
    if (audio_module != Qfalse) ScriptModule(audio_module).function<audio_slot_at>("[]");
}

}  // namespace lvx
