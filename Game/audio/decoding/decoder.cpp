#include "audio/decoding/decoder.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <vector>

#include "audio/decoding/miniaudio.h"
#include "audio/decoding/ogg_headers.h"

namespace lvx {
namespace {

// Only a damaged header claims more.
constexpr unsigned highest_sample_rate = 768'000;

class Decoder : public SoundReader {
public:
    explicit Decoder(File file) : file(std::move(file)) {}
    unsigned sample_rate() const override { return rate; }
    void give_up_when(std::function<bool()> test) override { given_up = std::move(test); }

protected:
    bool gives_up() const { return given_up && given_up(); }

    File file;
    unsigned rate = 0;  // stays 0 when the file does not open

private:
    std::function<bool()> given_up;
};

// Given a wide path or callbacks, miniaudio seeks in Vorbis by decoding from the start. stb_vorbis itself
// goes straight to the page. It reads the file for itself, so it cannot be told to give up.
class VorbisDecoder final : public Decoder {
public:
    explicit VorbisDecoder(File opened) : Decoder(std::move(opened)) {
        if (!has_intact_vorbis_headers(file.get()) || !open_in_own_memory()) return;
        const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
        channels = info.channels;
        std::vector<ma_channel> layout(channels);
        ma_channel_map_init_standard(ma_standard_channel_map_vorbis, layout.data(), channels, channels);
        const ma_channel_converter_config config = ma_channel_converter_config_init(
            ma_format_f32, channels, layout.data(), 2, nullptr, ma_channel_mix_mode_default);
        if (ma_channel_converter_init(&config, nullptr, &to_stereo) == MA_SUCCESS) rate = info.sample_rate;
    }

    ~VorbisDecoder() override {
        ma_channel_converter_uninit(&to_stereo, nullptr);
        stb_vorbis_close(vorbis);
    }

    // stb_vorbis's own seeking trusts that the frame it lands in holds the sample asked for. Where a damaged
    // file makes that false, its reading then writes past the buffer it is given. So we take whole frames
    // and count for ourselves.
    std::size_t read(std::span<StereoFrame> frames) override {
        std::size_t done = 0;
        while (done < frames.size() && (position < frame_length || next_frame())) {
            const std::size_t count = std::min(frames.size() - done, std::size_t(frame_length - position));
            samples.resize(count * channels);
            for (std::size_t i = 0; i < count; ++i) {
                for (int channel = 0; channel < channels; ++channel) {
                    samples[i * channels + channel] = frame[channel][position + i];
                }
            }
            ma_channel_converter_process_pcm_frames(&to_stereo, &frames[done], samples.data(), count);
            position += count;
            done += count;
        }
        return done;
    }

    bool seek(unsigned target) override {
        position = frame_length = 0;
        if (target == 0) return stb_vorbis_seek_start(vorbis);
        // Lands where the frame that holds the target begins.
        if (!stb_vorbis_seek_frame(vorbis, target)) return false;
        const int start = stb_vorbis_get_sample_offset(vorbis);
        if (start < 0 || unsigned(start) > target) return false;
        if (unsigned(start) == target) return true;
        const unsigned skipped = target - start;
        if (!next_frame() || skipped > unsigned(frame_length)) {
            position = frame_length = 0;
            return false;
        }
        position = skipped;
        return true;
    }

private:
    // Where stb_vorbis gives up on a damaged header, it frees little of what it has set up by then. So it
    // works in a block of our own, which goes with the decoder, and is tried again twice as large while the
    // file needs more. Files need some 120 KB in mono at 8 kHz, 220 KB in stereo and 780 KB in six channels
    // at the highest quality.
    bool open_in_own_memory() {
        constexpr std::size_t first_size = std::size_t{256} << 10, largest_size = std::size_t{64} << 20;
        for (std::size_t size = first_size; size <= largest_size; size *= 2) {
            memory.reset(new (std::nothrow) std::uint64_t[size / sizeof(std::uint64_t)]);
            if (!memory) break;
            const stb_vorbis_alloc block{reinterpret_cast<char*>(memory.get()), int(size)};
            int error = VORBIS__no_error;
            std::rewind(file.get());
            vorbis = stb_vorbis_open_file(file.get(), false, &error, &block);
            if (vorbis || error != VORBIS_outofmem) break;
        }
        if (!vorbis) memory.reset();
        return vorbis != nullptr;
    }

    // A frame of no samples ends the sound, as it does for stb_vorbis's own reading.
    bool next_frame() {
        frame_length = std::max(stb_vorbis_get_frame_float(vorbis, nullptr, &frame), 0);
        position = 0;
        return frame_length > 0;
    }

    std::unique_ptr<std::uint64_t[]> memory;  // the decoder's, and all that it sets up
    stb_vorbis* vorbis = nullptr;             // within `memory`
    int channels = 0;
    float** frame = nullptr;  // a sample array for each channel, which the next frame overwrites
    int frame_length = 0;
    int position = 0;
    ma_channel_converter to_stereo{};
    std::vector<float> samples;
};

class MiniaudioDecoder final : public Decoder {
public:
    explicit MiniaudioDecoder(File opened) : Decoder(std::move(opened)) {
        std::fseek(file.get(), 0, SEEK_END);
        file_size = std::ftell(file.get());
        std::rewind(file.get());
        const ma_decoder_config config = ma_decoder_config_init(ma_format_f32, 2, 0);
        is_open = ma_decoder_init(read_bytes, seek_bytes, this, &config, &decoder) == MA_SUCCESS;
        if (is_open) {
            rate = decoder.outputSampleRate;
            adpcm_channels = ms_adpcm_channels(decoder);
        }
    }

    ~MiniaudioDecoder() override {
        if (is_open) ma_decoder_uninit(&decoder);
    }

    std::size_t read(std::span<StereoFrame> frames) override {
        ma_uint64 count = 0;
        ma_decoder_read_pcm_frames(&decoder, frames.data(), frames.size(), &count);
        return count;
    }

    // A loop goes back to the start, which is quick in every format. Other seeks are made away from the mixer
    // (seeker.h), where the time to index an MP3 is well spent. Going back within the frame that it is in,
    // the FLAC decoder trusts that the frame was decoded, which is false after a damaged one: it then reads
    // samples from nowhere. So going back is by way of the start.
    bool seek(unsigned frame) override {
        const ma_result indexed = frame > 0 ? mp3_index.seek(decoder, frame) : MA_NOT_IMPLEMENTED;
        if (indexed != MA_NOT_IMPLEMENTED) return indexed == MA_SUCCESS;
        if (frame > 0 && !lands_ahead(frame) && ma_decoder_seek_to_pcm_frame(&decoder, 0) != MA_SUCCESS) {
            return false;
        }
        return ma_decoder_seek_to_pcm_frame(&decoder, frame) == MA_SUCCESS;
    }

private:
    // Whether a seek to the frame goes on from where the decoder is. A decoder stops at the length that the
    // header states, which may lie behind, and 0 stands for no length at all.
    bool lands_ahead(unsigned frame) {
        ma_uint64 cursor = 0, length = 0;
        if (ma_decoder_get_cursor_in_pcm_frames(&decoder, &cursor) != MA_SUCCESS) return false;
        ma_decoder_get_length_in_pcm_frames(&decoder, &length);
        return std::min<ma_uint64>(frame, length) >= cursor;
    }

    static MiniaudioDecoder& owner(ma_decoder* decoder) {
        return *static_cast<MiniaudioDecoder*>(decoder->pUserData);
    }

    // An MS-ADPCM block starts with one of seven predictors for each channel. The WAVE decoder gives up on a
    // header whose predictor is out of range, and then decodes the block on the next read all the same, with
    // coefficients from beyond its table. So such a header reads as the end of the sound, and stays unread.
    static ma_result read_bytes(ma_decoder* decoder, void* bytes, std::size_t size, std::size_t* count) {
        MiniaudioDecoder& self = owner(decoder);
        *count = self.gives_up() ? 0 : std::fread(bytes, 1, size, self.file.get());
        if (self.adpcm_channels > 0 && size == 7 * self.adpcm_channels && *count == size) {
            const std::span predictors(static_cast<const unsigned char*>(bytes), self.adpcm_channels);
            if (std::ranges::any_of(predictors, [](unsigned char predictor) { return predictor >= 7; })) {
                std::fseek(self.file.get(), -static_cast<long>(size), SEEK_CUR);
                *count = 0;
            }
        }
        return *count > 0 ? MA_SUCCESS : MA_AT_END;
    }

    // The decoders seek forward from where they are, or from the start, and never past the end. Anything else
    // comes from a damaged header, and can send them round the same chunks, or on past the end, for ever.
    static ma_result seek_bytes(ma_decoder* decoder, ma_int64 offset, ma_seek_origin origin) {
        const MiniaudioDecoder& self = owner(decoder);
        if (self.gives_up()) return MA_BAD_SEEK;
        const ma_int64 base = origin == ma_seek_origin_start ? 0 : std::ftell(self.file.get());
        if (origin == ma_seek_origin_end || offset < 0 || offset > self.file_size - base) return MA_BAD_SEEK;
        return std::fseek(self.file.get(), long(base + offset), SEEK_SET) == 0 ? MA_SUCCESS : MA_BAD_SEEK;
    }

    ma_decoder decoder;
    long file_size = 0;
    bool is_open = false;
    unsigned adpcm_channels = 0;
    Mp3Index mp3_index;
};

// FLAC comes in Ogg pages too, so the first packet decides.
bool is_vorbis(std::FILE* file) {
    char start[35]{};
    const std::string_view bytes(start, std::fread(start, 1, sizeof start, file));
    std::rewind(file);
    return bytes.starts_with("OggS") && bytes.ends_with("vorbis");
}

}  // namespace

std::unique_ptr<SoundReader> open_decoder(File file) {
    if (!file) return nullptr;
    std::unique_ptr<SoundReader> reader;
    if (is_vorbis(file.get())) {
        reader = std::make_unique<VorbisDecoder>(std::move(file));
    } else {
        reader = std::make_unique<MiniaudioDecoder>(std::move(file));
    }
    const unsigned rate = reader->sample_rate();
    return rate > 0 && rate <= highest_sample_rate ? std::move(reader) : nullptr;
}

}  // namespace lvx
