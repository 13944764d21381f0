#include "scene/video_reader.h"

#include <nserror.h>
#include <strmif.h>
#include <wmsdk.h>
// After strmif.h, whose time type it uses.
#include <amvideo.h>

#include <cstring>
#include <vector>

#include "bitmap/device.h"
#include "host/runtime/resource_file.h"
#include "host/runtime/script_error.h"
#include "render/frame_timer.h"
#include "render/sprite.h"

namespace lvx {
namespace {

constexpr GUID format_video_info{
    0x05589F80, 0xC356, 0x11CE, {0xBF, 0x01, 0x00, 0xAA, 0x00, 0x55, 0x59, 0x5A}};
constexpr GUID asf_header_id{0x75B22630, 0x668E, 0x11CF, {0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C}};

// What Windows Media takes to open a movie: its decoders' libraries, their threads and their buffers. Short
// of it, the first open fails beyond repair: the process ends, or no movie opens for the rest of the run.
constexpr std::uint64_t room_for_reader = std::uint64_t{32} << 20;

// Looked up on first use, so that games still start on the editions of Windows that come without it.
ComPtr<IWMSyncReader> create_reader() {
    static const HMODULE library = LoadLibraryW(L"wmvcore.dll");
    void* const create =
        library ? reinterpret_cast<void*>(GetProcAddress(library, "WMCreateSyncReader")) : nullptr;
    ComPtr<IWMSyncReader> reader;
    if (create) reinterpret_cast<decltype(&WMCreateSyncReader)>(create)(nullptr, 0, reader.put());
    return reader;
}

// The reader would accept a file that was cut short, and its truncated sound would then be kept for good.
// A movie begins with two objects, its header and its packets, each of which states its size.
bool is_whole_movie(const std::wstring& path) {
    const KernelHandle file = open_disk_file(path);
    LARGE_INTEGER file_size;
    if (!file || !GetFileSizeEx(file.get(), &file_size)) return false;

    struct {
        GUID id;
        std::uint64_t size;
    } object;
    const auto fits_at = [&](std::uint64_t offset) {
        DWORD count = 0;
        return SetFilePointerEx(file.get(), {.QuadPart = LONGLONG(offset)}, nullptr, FILE_BEGIN) &&
               ReadFile(file.get(), &object, sizeof object, &count, nullptr) && count == sizeof object &&
               object.size <= file_size.QuadPart - offset;
    };
    return fits_at(0) && object.id == asf_header_id && fits_at(object.size);
}

std::wstring with_extension(const std::wstring& path, const wchar_t* extension) {
    const std::size_t last = path.find_last_of(L"./\\");
    return (last != path.npos && path[last] == L'.' ? path.substr(0, last) : path) + extension;
}

// False when the type's format block is too short to hold it.
template <class Format>
bool read_format(const WM_MEDIA_TYPE& type, Format& format) {
    if (!type.pbFormat || type.cbFormat < sizeof format) return false;
    std::memcpy(&format, type.pbFormat, sizeof format);
    return true;
}

bool write_all(HANDLE file, const void* bytes, DWORD size) {
    DWORD count = 0;
    return WriteFile(file, bytes, size, &count, nullptr) && count == size;
}

// The next sample of a stream.
struct Sample {
    Sample(IWMSyncReader& reader, WORD stream) {
        QWORD time, duration;
        DWORD flags = 0;
        result = reader.GetNextSample(stream, buffer.put(), &time, &duration, &flags, nullptr, nullptr);

        BYTE* start;
        DWORD size;
        if (SUCCEEDED(result) && buffer && (flags & WM_SF_CLEANPOINT) &&
            SUCCEEDED(buffer->GetBufferAndLength(&start, &size))) {
            bytes = {start, size};
        }
    }

    HRESULT result;
    ComPtr<INSSBuffer> buffer;
    std::span<const std::uint8_t> bytes;  // none unless it is a clean point
};

}  // namespace

VideoReader::VideoReader(const std::wstring& path) {
    if (!open(path) || !video_stream || !fits_device(width, height)) {
        throw RgssError("failed to play video file");
    }
    if (!audio_stream) return;
    wav_path = with_extension(path, L".wav");
    if (GetFileAttributesW(wav_path.c_str()) == INVALID_FILE_ATTRIBUTES) save_sound();
}

VideoReader::~VideoReader() = default;

bool VideoReader::open(const std::wstring& path) {
    if (!is_whole_movie(path)) return false;
    if (!address_space_left_after_frees(room_for_reader)) throw NoRoomError("failed to play video file");
    reader = create_reader();
    DWORD outputs = 0;
    if (!reader || FAILED(reader->Open(path.c_str())) || FAILED(reader->GetOutputCount(&outputs))) {
        return false;
    }
    for (DWORD output = 0; output < outputs; ++output) {
        if (!examine_output(output)) return false;
    }
    return true;
}

bool VideoReader::examine_output(DWORD output) {
    ComPtr<IWMOutputMediaProps> properties;
    DWORD size = 0;
    if (FAILED(reader->GetOutputProps(output, properties.put())) ||
        FAILED(properties->GetMediaType(nullptr, &size))) {
        return false;
    }
    // The format block follows the type.
    std::vector<WM_MEDIA_TYPE> storage(size / sizeof(WM_MEDIA_TYPE) + 1);
    WM_MEDIA_TYPE& type = storage.front();
    if (FAILED(properties->GetMediaType(&type, &size))) return false;

    // The sound file is made from the first sound track.
    if (type.majortype == WMMEDIATYPE_Audio && !audio_stream) {
        return read_format(type, audio_format) &&
               SUCCEEDED(reader->GetStreamNumberForOutput(output, &audio_stream.emplace()));
    }
    if (type.majortype != WMMEDIATYPE_Video || type.formattype != format_video_info) return true;

    VIDEOINFOHEADER video_info;
    if (!read_format(type, video_info) ||
        FAILED(reader->GetStreamNumberForOutput(output, &video_stream.emplace()))) {
        return false;
    }
    width = video_info.bmiHeader.biWidth;
    height = video_info.bmiHeader.biHeight;
    frame_period = static_cast<double>(video_info.AvgTimePerFrame);

    const BOOL wanted = TRUE;
    reader->SetOutputSetting(output, L"VideoSampleDurations", WMT_TYPE_BOOL,
                             reinterpret_cast<const BYTE*>(&wanted), sizeof wanted);
    reader->SetReadStreamSamples(*video_stream, FALSE);
    return true;
}

// Every later play trusts a file of that name, so it gets the name only once it is complete.
void VideoReader::save_sound() {
    const std::wstring partial = wav_path + L".part";
    KernelHandle file(
        null_if_invalid(CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)));
    if (!file) return;
    const bool complete = write_sound(file.get());
    file.reset();
    if (!complete || !MoveFileW(partial.c_str(), wav_path.c_str())) DeleteFileW(partial.c_str());
}

bool VideoReader::write_sound(HANDLE file) {
    WaveHeader header{.format = audio_format};
    if (!write_all(file, &header, sizeof header)) return false;
    for (;;) {
        const Sample sample(*reader.get(), *audio_stream);
        if (sample.result == NS_E_NO_MORE_SAMPLES) break;
        if (FAILED(sample.result) || !header.grow(sample.bytes.size()) ||
            !write_all(file, sample.bytes.data(), sample.bytes.size())) {
            return false;
        }
    }
    return SetFilePointerEx(file, {}, nullptr, FILE_BEGIN) && write_all(file, &header, sizeof header) &&
           FlushFileBuffers(file);
}

void VideoReader::play() { video_last_count = performance_counter(); }

// One frame at most, so a game that runs slower than the movie slows the movie down instead of skipping.
bool VideoReader::advance_video(Bitmap* frame) {
    if (!playing()) return true;
    const std::int64_t now = performance_counter();
    video_clock += static_cast<double>(now - *video_last_count) * 10'000'000 / performance_frequency();
    video_last_count = now;
    if (video_clock < frame_period) return true;
    video_clock -= frame_period;
    return read_frame(frame);
}

bool VideoReader::read_frame(Bitmap* frame) {
    const Sample sample(*reader.get(), *video_stream);
    if (frame) copy_video_frame(sample.bytes, width, height, frame->lock({0, 0, width, height}));
    return SUCCEEDED(sample.result);
}

const VideoReader& open_video(Sprite& sprite, const std::wstring& path) {
    // A name without an extension may have found the sound file that an earlier play left beside the movie.
    const std::wstring movie = path.ends_with(L".wav") ? with_extension(path, L".wmv") : path;
    sprite.video = std::make_unique<VideoReader>(movie);
    sprite.effect.name = "Video";
    return static_cast<VideoReader&>(*sprite.video);
}

}  // namespace lvx
