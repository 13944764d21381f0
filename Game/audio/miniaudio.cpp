// The one place where the two libraries are compiled.
#define NDEBUG  // a damaged file must not trip one of their assertions
#define MINIAUDIO_IMPLEMENTATION
#include "audio/miniaudio.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace lvx {
namespace {

// The bit reservoir reaches back 511 bytes, which is five frames at the lowest rate; one more frame lets
// the synthesis settle.
constexpr std::size_t leading_frames = 6;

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

// Decodes from a few frames before `holder` up to it. A call decodes more than one frame when the first ones
// lack their bit reservoir; where the file has been read up to tells which frame came last.
bool land_before(ma_dr_mp3& mp3, const std::vector<Mp3Index::Place>& places, std::size_t holder) {
    if (!ma_dr_mp3__on_seek_64(&mp3, places[holder - leading_frames].byte, ma_dr_mp3_seek_origin_start)) {
        return false;
    }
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

ma_result Mp3Index::seek(ma_decoder& decoder, ma_uint64 frame) {
    if (decoder.pBackendVTable != &g_ma_decoding_backend_vtable_mp3) return MA_NOT_IMPLEMENTED;
    ma_dr_mp3& mp3 = static_cast<ma_mp3*>(decoder.pBackend)->dr;
    if (!std::exchange(is_made, true)) places = index_frames(mp3);

    const auto after = std::ranges::upper_bound(places, frame, {}, &Place::sample);
    const std::size_t holder = after - places.begin() - 1;
    bool placed = false;
    if (after - places.begin() > std::ptrdiff_t(leading_frames) && land_before(mp3, places, holder)) {
        placed = ma_dr_mp3_seek_forward_by_pcm_frames__brute_force(&mp3, frame - mp3.currentPCMFrame);
    } else {
        placed = ma_dr_mp3_seek_to_start_of_stream(&mp3) &&
                 ma_dr_mp3_seek_forward_by_pcm_frames__brute_force(&mp3, frame);
    }
    if (!placed) return MA_BAD_SEEK;
    // What ma_decoder_seek_to_pcm_frame does after the seek itself.
    decoder.readPointerInPCMFrames = frame;
    ma_data_converter_reset(&decoder.converter);
    return MA_SUCCESS;
}

}  // namespace lvx
