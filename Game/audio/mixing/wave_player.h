#pragma once

#include "audio/mixing/mixer.h"
#include "audio/mixing/player.h"

namespace lvx {

using SoundLibrary = std::function<SoundSource(const std::wstring& path)>;

// Plays one sound file, once in its life, through an engine of its own.
class Audio_WavePlayer final : public Audio_Player {
public:
    explicit Audio_WavePlayer(const SoundLibrary& library) : library(library) {}

    // Nothing is heard before this, so that pitch, position and the rest hold from the first frame.
    void connect(Mixer& mixer);

    bool is_finished() const { return engine->is_finished(); }
    int position() const;
    void seek(int frame);
    bool loop() const { return looping; }
    void set_loop(bool loop);

    const std::shared_ptr<SoundEngine> engine = std::make_shared<SoundEngine>();

private:
    void start(const std::wstring& path) override { engine->play(library(path)); }
    void halt() override { engine->stop(); }
    void apply(const Controls& controls) override { engine->set_controls(controls); }

    const SoundLibrary& library;
    bool looping = false;
    bool connected = false;
};

}  // namespace lvx
