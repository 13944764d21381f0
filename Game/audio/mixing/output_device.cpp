#include "audio/mixing/output_device.h"

#include <windows.h>

#include <mmsystem.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "audio/decoding/miniaudio.h"

namespace lvx {
namespace {

using namespace std::chrono_literals;

// The shortest whole number of blocks above miniaudio's least period for WinMM, which is 40 ms.
constexpr std::size_t period_frames = 4 * SoundEngine::block_size;
constexpr int periods = 3;
constexpr auto period = std::chrono::microseconds(1s) * period_frames / mix_rate;
constexpr auto retry_interval = 3s;
constexpr auto poll_interval = 500ms;

// miniaudio takes 48000 Hz wherever a device offers it, and would resample the whole mix. Windows converts
// better, so the device is made to offer our format alone.
MMRESULT WINAPI offer_mix_format(UINT_PTR device, WAVEOUTCAPSA* caps, UINT size) {
    static_assert(mix_rate == 44100);
    const MMRESULT result = waveOutGetDevCapsA(device, caps, size);
    caps->dwFormats = WAVE_FORMAT_44S16;
    caps->wChannels = 2;
    return result;
}

// False, at once, when the thread is asked to stop before the time is due.
bool sleep_until(const std::stop_token& stop, std::chrono::steady_clock::time_point due) {
    std::mutex mutex;
    std::condition_variable_any never_notified;
    std::unique_lock lock(mutex);
    never_notified.wait_until(lock, stop, due, [] { return false; });
    return !stop.stop_requested();
}

// A period that there is no memory for is lost; the game goes on.
void render(Mixer& mixer, std::span<StereoFrame> frames) try {
    mixer.render(frames);
} catch (const std::bad_alloc&) {
}

// Returns when there is no device, or no longer, or the thread is asked to stop.
void play_on_device(Mixer& mixer, const std::stop_token& stop) {
    const ma_backend backend = ma_backend_winmm;
    ma_context context;
    if (ma_context_init(&backend, 1, nullptr, &context) != MA_SUCCESS) return;
    context.winmm.waveOutGetDevCapsA = reinterpret_cast<ma_proc>(offer_mix_format);

    ma_device_id follows_default{};
    follows_default.winmm = WAVE_MAPPER;
    ma_device_config config = ma_device_config_init(ma_device_type_playback);
    config.playback.pDeviceID = &follows_default;
    config.playback.format = ma_format_f32;
    config.playback.channels = 2;
    config.sampleRate = mix_rate;
    config.periodSizeInFrames = period_frames;
    config.periods = periods;
    config.pUserData = &mixer;
    config.dataCallback = [](ma_device* device, void* out, const void*, ma_uint32 count) {
        render(*static_cast<Mixer*>(device->pUserData), {static_cast<StereoFrame*>(out), count});
    };

    ma_device device;
    if (ma_device_init(&context, &config, &device) == MA_SUCCESS) {
        ma_device_start(&device);
        while (ma_device_is_started(&device) &&
               sleep_until(stop, std::chrono::steady_clock::now() + poll_interval)) {
        }
        ma_device_uninit(&device);
    }
    ma_context_uninit(&context);
}

// Scripts still see positions move, and an ME still ends.
void play_unheard(Mixer& mixer, const std::stop_token& stop) {
    std::array<StereoFrame, period_frames> frames;
    const auto start = std::chrono::steady_clock::now();
    for (auto due = start + period; due < start + retry_interval; due += period) {
        render(mixer, frames);
        if (!sleep_until(stop, due)) return;
    }
}

// Never destroyed: the thread is stopped by `stop_output`, not by the order of static destructors.
std::jthread& output_thread = *new std::jthread;

}  // namespace

void start_output(Mixer& mixer) {
    output_thread = std::jthread([&mixer](const std::stop_token& stop) {
        if (!mixer.wait_for_first_sound(stop)) return;
        while (!stop.stop_requested()) {
            play_on_device(mixer, stop);
            play_unheard(mixer, stop);
        }
    });
}

void stop_output() {
    output_thread.request_stop();
    if (output_thread.joinable()) output_thread.join();
}

}  // namespace lvx
