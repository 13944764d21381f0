#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/runtime/owners.h"
#include "render/movie.h"
#include "scene/movie_format.h"

struct IWMSyncReader;

namespace lvx {

class Sprite;

// One movie file, decoded by Windows Media on the calling thread.
class VideoReader final : public Movie {
public:
    // Throws "failed to play video file". Writes the sound file if it is not there, which takes a while.
    explicit VideoReader(const std::wstring& path);
    ~VideoReader() override;

    void play() override;
    bool playing() const override { return video_last_count.has_value(); }
    bool advance_video(Bitmap* frame) override;
    int frame_width() const override { return width; }
    int frame_height() const override { return height; }

    std::wstring wav_path;  // beside the movie; empty for a movie without sound

private:
    bool open(const std::wstring& path);
    bool examine_output(DWORD output);
    void save_sound();
    bool write_sound(HANDLE file);
    bool read_frame(Bitmap* frame);

    ComPtr<IWMSyncReader> reader;
    std::optional<WORD> audio_stream;
    WaveHeader::Format audio_format{};
    std::optional<WORD> video_stream;
    int width = 0;
    int height = 0;

    // Times are in units of 100 ns.
    double frame_period = 0;
    double video_clock = 0;  // how much of the movie is owed
    std::optional<std::int64_t> video_last_count;
};

// Replaces the sprite's movie by one that does not play yet. When it throws, the sprite is as it was.
const VideoReader& open_video(Sprite& sprite, const std::wstring& path);

}  // namespace lvx
