/*
 * Plays made-up sounds through engines and a mixer and checks the frames that come out, along with
 * position, end and seeking. Speakers starts the engines and renders on the test's own thread,
 * while seeks run on another. Gate and EndlessSeeks therefore wrap readers whose seeks a test can
 * hold up or count, and settle() and the await functions wait with a deadline, so that a fault
 * shows as a failed test and not as a hang.
 */
#include <doctest/doctest.h>

#include <future>
#include <thread>

#include "audio/decoding/decoded_sound.h"
#include "audio/mixing/mixer.h"
#include "audio/mixing/seeker.h"
#include "signals.h"

using namespace lvx;
using namespace std::chrono_literals;

namespace {

struct Speakers {
    SoundEngine& play(Signal signal, SoundEngine::Controls controls = {}, unsigned rate = mix_rate) {
        return play_source(decoded_sound(std::move(signal), rate), controls);
    }

    // The reference stays valid while the Speakers live: growing the vector moves only the
    // pointers, not the engines.
    SoundEngine& play_source(SoundSource source, SoundEngine::Controls controls = {}) {
        engines.push_back(std::make_shared<SoundEngine>());
        engines.back()->play(std::move(source));
        engines.back()->set_controls(controls);
        mixer.add(engines.back());
        return *engines.back();
    }

    Signal hear(std::size_t length) {
        Signal heard(length);
        mixer.render(heard);
        return heard;
    }

    Mixer mixer;
    std::vector<std::shared_ptr<SoundEngine>> engines;
};

std::unique_ptr<Audio_Filter> filter_of(std::vector<float> taps) {
    return std::make_unique<Audio_Filter>(taps);
}

// Seeks land on a thread of their own.
void settle(const SoundEngine& engine) {
    // Twice the 5 s for which a Gate holds a seek, so one held seek can still land in time.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (engine.is_seeking() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    REQUIRE(!engine.is_seeking());
}

// Holds up every seek in its sounds until it is opened, or a few seconds have passed.
struct Gate {
    struct Reader final : SoundReader {
        Reader(std::unique_ptr<SoundReader> inner, Gate& gate) : inner(std::move(inner)), gate(gate) {}
        unsigned sample_rate() const override { return inner->sample_rate(); }
        std::size_t read(std::span<StereoFrame> frames) override { return inner->read(frames); }
        bool seek(unsigned frame) override {
            // Counted before the wait, so that await_seek() returns while the seek is still held
            // up.
            ++gate.seeks;
            gate.opened.wait_for(5s);
            return inner->seek(frame);
        }
        std::unique_ptr<SoundReader> inner;
        Gate& gate;
    };

    SoundSource sound(Signal signal) {
        return [this, sound = decoded_sound(std::move(signal), mix_rate)] {
            ++opens;
            return std::make_unique<Reader>(sound(), *this);
        };
    }

    void await_seek() const {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (seeks == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        REQUIRE(seeks > 0);
    }

    std::promise<void> opening;
    // Shared, since several readers may wait for the one opening; it is made from the promise and
    // so has to follow it.
    std::shared_future<void> opened = opening.get_future().share();
    std::atomic<int> opens = 0, seeks = 0;
};

// Sounds whose every seek lasts until the reader is told to give up, or ten seconds have passed. The counts
// outlive a failed test, whose seek may still run.
struct EndlessSeeks {
    struct Counts {
        std::atomic<int> started = 0, ended = 0;
    };

    struct Reader final : SoundReader {
        explicit Reader(std::shared_ptr<Counts> counts) : counts(std::move(counts)) {}
        unsigned sample_rate() const override { return mix_rate; }
        std::size_t read(std::span<StereoFrame>) override { return 0; }
        bool seek(unsigned) override {
            ++counts->started;
            const auto deadline = std::chrono::steady_clock::now() + 10s;
            // The test is unset until give_up_when() is called, and calling an empty function
            // would throw.
            while (!(given_up && given_up()) && std::chrono::steady_clock::now() < deadline)
                std::this_thread::yield();
            ++counts->ended;
            return false;
        }
        void give_up_when(std::function<bool()> test) override { given_up = std::move(test); }
        std::shared_ptr<Counts> counts;
        std::function<bool()> given_up;
    };

    SoundSource sound() const {
        return [counts = counts] { return std::make_unique<Reader>(counts); };
    }

    void await(const std::atomic<int>& count, int value) const {
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (count < value && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        REQUIRE(count >= value);
    }

    std::shared_ptr<Counts> counts = std::make_shared<Counts>();
};

}  // namespace

TEST_CASE("a sound goes through volume, pan, its filters and the clipper") {
    struct Row {
        int volume, pan;
        float tap;
        StereoFrame expected;
    };
    // Taps of 3 and -30 drive the clipper to its ceiling of 0.936973, the latter with the signs
    // turned round; a tap that is NaN comes out as silence.
    for (const Row& row : {Row{100, 0, 1, {0.288013f, -0.145582f}},
                           {160, -100, 1, {0.612560f, 0}},
                           {200, 50, 1, {0.310964f, -0.372431f}},
                           {200, 0, 3, {0.936973f, -0.763277f}},
                           {200, 0, -30, {-0.936973f, 0.936973f}},
                           {100, 0, NAN, {0, 0}}}) {
        Speakers speakers;
        speakers.play(Signal(1000, {0.5f, -0.25f}), {.volume = row.volume, .pan = row.pan})
            .set_filter(7, filter_of({row.tap}));
        const StereoFrame heard = speakers.hear(700).back();
        CAPTURE(heard);
        CHECK(std::abs(heard - row.expected) < 2e-5);
    }
}

TEST_CASE_FIXTURE(Speakers, "players are clipped and filtered each on its own, and then summed") {
    play(Signal(100, {5, 0}));
    play(Signal(100, {5, 0}));
    play(Signal(100, {0, 5})).set_filter(0, filter_of({}));
    // The filter without taps silences the third player alone. Clipping the sum instead would give
    // 0.936973 once, not twice.
    CHECK(std::abs(hear(50).back() - 2 * 0.936973f) < 1e-5);
}

TEST_CASE("the play speed is the pitch times the sound's own rate, and pitch 0 leaves it alone") {
    // 4410 frames heard take 4410 * rate / 44,100 * pitch / 100 frames of the sound: a rate of
    // 22,050 at pitch 50 makes 1102.5, hence the tolerance of one. Pitch 0 counts as 100.
    for (const auto& [rate, pitch, frames] :
         {std::tuple{44'100, 200, 8820}, {22'050, 50, 1103}, {48'000, 100, 4800}, {44'100, 0, 4410}}) {
        Speakers speakers;
        const SoundEngine& engine = speakers.play(Signal(10'000), {.pitch = pitch}, rate);
        speakers.hear(4410);
        CHECK(std::abs(static_cast<int>(engine.position()) - frames) <= 1);
    }
}

TEST_CASE("a loop sounds like the same sound written out, at any speed") {
    const Signal once = noise(777);
    Signal repeated;
    // Ten copies are 7770 frames, and 5000 heard at pitch 137 need 6850, so the plain sound does
    // not run out.
    for (int i = 0; i < 10; ++i) repeated.insert(repeated.end(), once.begin(), once.end());
    for (const int pitch : {100, 137}) {
        Speakers looping, plain;
        looping.play(once, {.pitch = pitch}).set_looping(true);
        plain.play(repeated, {.pitch = pitch});
        CHECK(looping.hear(5000) == plain.hear(5000));
        CHECK(looping.engines[0]->position() == plain.engines[0]->position() % 777);
    }
}

TEST_CASE_FIXTURE(Speakers, "a voice pauses, seeks and ends") {
    SoundEngine& engine = play(Signal(2000, {1, 1}));
    engine.seek(1500);
    settle(engine);
    engine.set_controls({.paused = true});
    CHECK(hear(600) == Signal(600));
    CHECK(engine.position() == 1500);

    engine.set_controls({});
    const Signal rest = hear(600);
    // From 1500 on, 500 frames are left, so 100 of the 600 stay silent.
    CHECK(std::ranges::count(rest, StereoFrame{}) == 100);
    engine.seek(10);
    // A finished sound ignores the seek and reports 0.
    CHECK((engine.is_finished() && engine.position() == 0));

    SoundEngine& past_the_end = play(Signal(2000, {1, 1}));
    past_the_end.seek(2000);
    settle(past_the_end);
    SoundEngine& empty_loop = play({});
    // A loop of no frames has to end, as going round it would never yield one.
    empty_loop.set_looping(true);
    CHECK(hear(10) == Signal(10));
    CHECK((past_the_end.is_finished() && empty_loop.is_finished()));
}

TEST_CASE("a seek waits elsewhere, silent at its frame, and the sound goes on from that very frame") {
    const Signal sound = noise(5000);
    // Declared before the speakers, so that it outlives the readers that refer to it.
    Gate gate;
    Speakers speakers;
    SoundEngine& engine = speakers.play_source(gate.sound(sound));
    speakers.hear(100);
    engine.seek(3000);
    gate.await_seek();
    CHECK((engine.is_seeking() && engine.position() == 3000));
    // Were the mixer to wait for the seek, it would hear the sound after the gate gave up.
    CHECK(speakers.hear(1000) == Signal(1000));
    // Only the last of these seeks is made.
    engine.seek(4000);
    engine.seek(1000);
    gate.opening.set_value();
    settle(engine);
    // One reader for the playing, one for the seek to 3000 and one for 1000; the seek to 4000 is
    // replaced while the first is held up.
    CHECK(gate.opens == 3);

    Speakers from_there;
    from_there.play(Signal(sound.begin() + 1000, sound.end()));
    CHECK(speakers.hear(2000) == from_there.hear(2000));
}

TEST_CASE("a seek that is no longer wanted gives up, and one whose sound throws ends the sound") {
    EndlessSeeks seeks;
    Speakers speakers;
    SoundEngine& engine = speakers.play_source(seeks.sound());
    engine.seek(1000);
    seeks.await(seeks.counts->started, 1);
    engine.stop();  // which lets go of the voice
    // This waits 5 s while the reader would go on for 10, so only giving up ends the seek in time.
    seeks.await(seeks.counts->ended, 1);

    // The source throws whenever it is opened; the exception has to stay inside, and the sound
    // ends in silence.
    SoundEngine& failing = speakers.play_source(
        []() -> std::unique_ptr<SoundReader> { throw std::runtime_error("unreadable"); });
    failing.seek(1000);
    settle(failing);
    CHECK(speakers.hear(10) == Signal(10));
    CHECK(failing.is_finished());
}

TEST_CASE("stopping the seeks has the one under way give up at once") {
    EndlessSeeks seeks;
    Speakers speakers;
    speakers.play_source(seeks.sound()).seek(1000);
    seeks.await(seeks.counts->started, 1);
    // Runs on a thread of its own, so that a call that does not return fails the next check after
    // 5 s.
    auto stopped = std::async(std::launch::async, stop_seeking);
    CHECK(stopped.wait_for(5s) == std::future_status::ready);
    // Read without waiting, as stop_seeking() has to return after the seek has ended, not before.
    CHECK(seeks.counts->ended == 1);
}

TEST_CASE_FIXTURE(Speakers, "filters ring on after the sound has ended") {
    std::vector<float> echo(3000);
    echo.back() = 1;
    SoundEngine& engine = play({{1, 1}});
    engine.set_filter(0, filter_of(echo));
    engine.set_filter(1, filter_of(echo));
    // Each echo delays by 2999 frames, so the two in a row bring the single frame out some 5998
    // later, long after the sound itself has run out.
    CHECK(hear(8000)[1 + 2 * 2999].real() > 0.5f);
}
