// The one place where the two libraries are compiled.
#define NDEBUG  // a damaged file must not trip one of their assertions
#define MINIAUDIO_IMPLEMENTATION
#include "audio/decoding/miniaudio.h"

#include <algorithm>
#include <climits>

namespace lvx {
namespace {

// After a jump, frames are decoded from some way before the one that holds the sample: every frame whose bit
// reservoir reaches back before the jump gives no sound, and the synthesis needs a frame to settle. At low
// rates the reservoir spans many frames, so a landing that comes too late is tried again from further back.
constexpr std::size_t leads[] = {8, 32, 128};

ma_uint64 byte_position(const ma_dr_mp3& mp3) { return mp3.streamCursor - mp3.dataSize; }

std::vector<Mp3Index::Place> index_frames(ma_dr_mp3& mp3) {
    std::vector<Mp3Index::Place> places;
    if (!ma_dr_mp3_seek_to_start_of_stream(&mp3)) return {};
    for (ma_uint64 sample = 0;;) {
        const ma_uint64 byte = byte_position(mp3);
        const ma_uint32 count = ma_dr_mp3_decode_next_frame_ex(&mp3, nullptr);
        if (count == 0) return places;
        // The decoder resamples a file whose rate changes, and then counts otherwise.
        if (byte > UINT_MAX || sample > UINT_MAX || mp3.mp3FrameSampleRate != mp3.sampleRate) return {};
        places.push_back({ma_uint32(byte), ma_uint32(sample)});
        sample += count;
    }
}

// Decodes from `lead` frames before `holder` up to it. A call decodes more than one frame when the first ones
// give no sound; where the file has been read up to tells which frame came last.
bool land_before(ma_dr_mp3& mp3, const std::vector<Mp3Index::Place>& places, std::size_t holder,
                 std::size_t lead) {
    if (!ma_dr_mp3__on_seek_64(&mp3, places[holder - lead].byte, ma_dr_mp3_seek_origin_start)) return false;
    ma_dr_mp3_reset(&mp3);
    while (ma_dr_mp3_decode_next_frame_ex(&mp3, reinterpret_cast<ma_dr_mp3d_sample_t*>(mp3.pcmFrames)) > 0) {
        if (byte_position(mp3) > places[holder].byte) return false;
        if (byte_position(mp3) == places[holder].byte) {
            mp3.currentPCMFrame = places[holder - 1].sample;
            return true;
        }
    }
    return false;
}

}  // namespace

ma_result Mp3Index::seek(ma_decoder& decoder, ma_uint64 frame, long file_size,
                         const std::function<bool()>& gave_up) {
    if (decoder.pBackendVTable != &g_ma_decoding_backend_vtable_mp3) return MA_NOT_IMPLEMENTED;
    ma_dr_mp3& mp3 = static_cast<ma_mp3*>(decoder.pBackend)->dr;
    const std::scoped_lock lock(mutex);
    if (made_from != file_size) {
        places = index_frames(mp3);
        made_from = file_size;
        if (gave_up()) {
            made_from.reset();
            return MA_BAD_SEEK;
        }
    }

    // Just after the frame that holds the sample.
    const std::size_t after = std::ranges::upper_bound(places, frame, {}, &Place::sample) - places.begin();
    const auto landed = [&](std::size_t lead) {
        return lead < after && land_before(mp3, places, after - 1, lead);
    };
    const bool placed =
        std::ranges::any_of(leads, landed)
            ? ma_dr_mp3_seek_forward_by_pcm_frames__brute_force(&mp3, frame - mp3.currentPCMFrame)
            : ma_dr_mp3_seek_to_start_of_stream(&mp3) &&
                  ma_dr_mp3_seek_forward_by_pcm_frames__brute_force(&mp3, frame);
    if (!placed) return MA_BAD_SEEK;
    // What ma_decoder_seek_to_pcm_frame does after the seek itself.
    decoder.readPointerInPCMFrames = frame;
    ma_data_converter_reset(&decoder.converter);
    return MA_SUCCESS;
}

unsigned ms_adpcm_channels(const ma_decoder& decoder) {
    if (decoder.pBackendVTable != &g_ma_decoding_backend_vtable_wav) return 0;
    const ma_dr_wav& wav = static_cast<const ma_wav*>(decoder.pBackend)->dr;
    return wav.translatedFormatTag == MA_DR_WAVE_FORMAT_ADPCM ? wav.channels : 0;
}

}  // namespace lvx
