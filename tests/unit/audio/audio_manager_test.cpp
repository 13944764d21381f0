/*
 * Plays a manager against a clock that moves only when a test says so, and checks the volumes,
 * positions and channels that come out. Game gives the manager its mixer, sounds of known length,
 * a player that merely writes down its orders, and the time. pass() drives it all: it renders a
 * tenth of a second, moves the clock on, lets the manager take a step that falls due, and notes
 * the music's volume.
 */
#include "audio/audio_manager.h"

#include <doctest/doctest.h>

#include "audio/decoding/decoded_sound.h"
#include "audio/volume_curve.h"
#include "signals.h"

using namespace lvx;
using namespace std::chrono_literals;

namespace {

constexpr auto bgm = AudioManager::bgm, bgs = AudioManager::bgs, me = AudioManager::me;
using Volumes = std::vector<int>;

struct Song {
    std::wstring path;
    Audio_Player::Controls controls;
};

// The player is handed over to the manager, so what the tests read is kept in a Song outside it;
// an empty path stands for a halted player.
struct SongPlayer : Audio_Player {
    explicit SongPlayer(Song& song) : song(song) {}
    void start(const std::wstring& path) override { song.path = path; }
    void halt() override { song.path.clear(); }
    void apply(const Controls& controls) override { song.controls = controls; }
    Song& song;
};

// A manager on a clock of its own. Its sounds have 100 frames a second; "jingle" lasts a quarter of one.
struct Game {
    // Lets time pass in steps of 100 ms, and gives the music's volume after each.
    Volumes pass(int steps) {
        Volumes volumes;
        while (steps-- > 0) {
            Signal heard(mix_rate / 10);
            mixer.render(heard);
            now += 100ms;
            // Steps must fall on whole tenths of a second: one due between two ticks would never
            // equal the clock and so never be taken.
            if (audio.next_step() == now) audio.advance();
            volumes.push_back(song.path.empty() && audio.find(bgm) ? audio.find(bgm)->volume()
                                                                   : song.controls.volume);
        }
        return volumes;
    }

    // The manager refers to these three, so they are declared before it and destroyed after it.
    AudioTime now;
    Mixer mixer;
    Song song;
    AudioManager audio{{
        mixer,
        [](const std::wstring& path) { return decoded_sound(Signal(path == L"jingle" ? 25 : 1000), 100); },
        [this] { return std::make_unique<SongPlayer>(song); },
        [this] { return now; },
    }};
};

}  // namespace

TEST_CASE("the volume curve") {
    for (const auto& [given, expected] :
         {std::pair{INT_MIN, 0}, {10, 3}, {50, 32}, {90, 118}, {100, 160}, {107, 196}, {108, 200}}) {
        CHECK(volume_curve(given) == expected);
    }
}

TEST_CASE_FIXTURE(Game, "music that is asked for again goes on, unless it has been faded") {
    audio.play_kind(bgm, {L"town"});
    pass(2);
    audio.play_kind(bgm, {L"town", 50});
    CHECK(audio.position(bgm) == 20);
    CHECK(audio.find(bgm)->volume() == 50);

    audio.fade(bgm, 1000ms);
    audio.play_kind(bgm, {L"town", 60});
    CHECK(audio.position(bgm) == 0);
    CHECK(pass(2) == Volumes{60, 60});
}

TEST_CASE_FIXTURE(Game, "a fade-out steps down to a stop, however long it is") {
    audio.play_kind(bgm, {L"town", 160});
    audio.play_kind(bgs, {L"rain", 200});
    audio.fade(bgm, 450ms);
    audio.fade(bgs, std::chrono::milliseconds(INT_MAX));
    // Volumes are cut down, not rounded: 160 * 250 / 450 is 88.9 and gives 88. The fifth step lies
    // past the 450 ms and stops the music.
    CHECK(pass(5) == Volumes{124, 88, 53, 17, 0});
    CHECK(!audio.find(bgm)->playing());
    CHECK(audio.find(bgs)->volume() == 199);
}

TEST_CASE_FIXTURE(Game, "music pauses for an ME and fades back in over a second") {
    audio.play_kind(bgm, {L"town", 50});
    audio.play_kind(me, {L"jingle"});
    CHECK(audio.find(bgm)->volume() == 0);
    CHECK(pass(3) == Volumes{0, 0, 0});
    CHECK(audio.position(bgm) == 10);
    CHECK(pass(10) == Volumes{5, 10, 15, 20, 25, 30, 35, 40, 45, 50});
    CHECK(!audio.next_step());

    // The ME has ended, but was never stopped.
    audio.play_kind(bgm, {L"field", 100});
    // While the ME is not stopped, new music starts with the fade-in as well, a tenth of its
    // volume a step.
    CHECK(pass(2) == Volumes{10, 20});
    audio.stop(me);
    audio.play_kind(bgm, {L"cave", 100});
    CHECK(pass(1) == Volumes{100});
}

TEST_CASE("music returns to its own volume whatever is played during the wait or the fade-in") {
    for (const std::wstring music : {L"town", L"town.mid"}) {
        // Asked again at once, within the jingle's 250 ms, and during the fade-in, which starts
        // after three steps. Those three and the ten of the fade-in fit into the 14 that follow.
        for (const int steps : {0, 2, 6}) {
            Game game;
            game.audio.play_kind(bgm, {music, 80});
            game.audio.play_kind(me, {L"jingle"});
            game.pass(steps);
            game.audio.play_kind(me, {L"jingle"});
            CHECK(game.pass(14).back() == 80);

            game.audio.play_kind(me, {L"jingle"});
            game.pass(steps);
            game.audio.play_kind(bgm, {music, 70});
            CHECK(game.pass(1).back() < 70);
            CHECK(game.pass(13).back() == 70);
        }
    }
}

TEST_CASE("playing a song ends a fade-out, and the pause of an ME wait that the fade cut short") {
    for (const std::wstring next : {L"a.mid", L"b.mid"}) {
        Game game;
        game.audio.play_kind(bgm, {L"a.mid"});
        game.audio.play_kind(me, {L"fanfare"});
        game.pass(1);
        CHECK(game.song.controls.paused);
        game.audio.fade(bgm, 200ms);
        game.audio.stop(me);
        game.audio.play_kind(bgm, {next, 90});
        // Three steps outlast the 200 ms of the fade, so a fade still at work would show.
        CHECK(game.pass(3) == Volumes{90, 90, 90});
        CHECK((game.song.path == next && !game.song.controls.paused));
    }
}

TEST_CASE_FIXTURE(Game, "only the extension mid is MIDI, and the two kinds of music stop each other") {
    // After the first, each path switches to the other kind of music. Case counts, and a bare
    // "mid" passes.
    for (const std::wstring path : {L"a.MID", L"a.mid", L"a.midi", L"mid", L"a.mid.ogg"}) {
        audio.play_kind(bgm, {path});
        const bool is_midi = path == L"a.mid" || path == L"mid";
        CHECK(song.path.empty() != is_midi);
        CHECK(audio.find(bgm)->playing() != is_midi);
    }
}

TEST_CASE_FIXTURE(Game, "effects take ten channels in turn, and negative ids the lowest free one") {
    // The channels are 10 to 19, so the eleventh effect replaces the first.
    for (int volume = 1; volume <= 11; ++volume) audio.play_se({L"click", volume});
    CHECK(Volumes{audio.find(10)->volume(), audio.find(11)->volume(), audio.find(19)->volume()} ==
          Volumes{11, 2, 10});
    audio.play(20, {L"click"});
    audio.stop_se();
    CHECK((!audio.find(10)->playing() && !audio.find(19)->playing() && audio.find(20)->playing()));

    audio.release();
    // The turn outlives the release: the twelfth effect goes to 11, not back to 10.
    audio.play_se({L"click"});
    CHECK((!audio.find(10) && audio.find(11)));
    audio.play(1, {L"click"});
    audio.find(1)->stop();
    // A stopped sound keeps its id, so 1 is passed over. The pitch of 150 is not taken up for a
    // negative id.
    for (const int id : {0, 2, 3}) {
        audio.play(-7, {L"click", 30 + id, 150});
        CHECK(Volumes{audio.find(id)->volume(), audio.find(id)->pitch()} == Volumes{30 + id, 100});
    }
}
