// The checks that keep cut and corrupt files, and those that the kit cannot survive, from the kit; held
// against our own layer, which must read every file that they pass without coming to a fault of the kit.
#include "models/spine/file_check.h"

#include <doctest/doctest.h>
#include <spine/spine.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace files = lvx::spine_files;

// The script tests' own fixtures, which the test runner writes.
std::string fixture(const std::filesystem::path& name) {
    const char* const folder = std::getenv("LUMENVEX_FIXTURES");
    REQUIRE_MESSAGE(folder, "run through tools/test, which writes the fixtures");
    std::ifstream file(std::filesystem::path(folder) / "spine" / name, std::ios::binary);
    REQUIRE_MESSAGE(file, name.string());
    return {std::istreambuf_iterator<char>(file), {}};
}

struct NoTextures : spine::TextureLoader {
    void load(spine::AtlasPage& page, const spine::String&) override {
        page.width = page.height = 64;
        ++pages;
    }
    void unload(void*) override {}

    int pages = 0;
};

std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What the glue takes as a usable atlas: one with a page.
bool checks_atlas(const std::string& text) {
    const auto contents = files::check_atlas(text);
    return contents && contents->pages > 0;
}

bool layer_reads_atlas(const std::string& text) {
    NoTextures loader;
    spine::Atlas atlas(text.c_str(), static_cast<int>(text.size()), "", &loader, true);
    return loader.pages > 0;
}

// Both sides read the skeleton against the same atlas.
struct Rig {
    const std::string atlas_text = fixture("rig.atlas");
    NoTextures loader;
    spine::Atlas atlas{atlas_text.c_str(), static_cast<int>(atlas_text.size()), "", &loader, true};
    spine::AtlasAttachmentLoader attachments{&atlas};
    const files::RegionNames regions = files::check_atlas(atlas_text).value().regions;

    bool checks(const std::string& file, bool binary) const {
        return binary ? files::check_binary_skeleton(bytes_of(file), regions)
                      : files::check_json_skeleton(file.c_str(), regions);
    }

    bool layer_reads(const std::string& file, bool binary) {
        std::unique_ptr<spine::SkeletonData> data(
            binary ? spine::SkeletonBinary(&attachments)
                         .readSkeletonData(bytes_of(file).data(), static_cast<int>(file.size()))
                   : spine::SkeletonJson(&attachments).readSkeletonData(file.c_str()));
        return data != nullptr;
    }
};

// Cuts of the file, and bytes of it changed in each of the ways: the layer reads each one that the checks
// pass. It is not given the others, as the player gives neither it nor the kit a file that the checks refuse.
struct Changes {
    std::size_t cut_every = 1;
    std::size_t change_every = 1;
    bool to_extremes = true;  // to 0 and 0xFF, beside flipping the lowest bit
};

template <class Checks, class Reads>
void check_agreement(const std::string& whole, Checks checks, Reads reads, Changes changes = {}) {
    int refused = 0;
    const auto agree = [&](const std::string& file, const std::string& how) {
        const bool checked = checks(file);
        if (checked) CHECK_MESSAGE(reads(file), how);
        refused += !checked;
    };
    for (std::size_t size = 0; size < whole.size(); size += changes.cut_every) {
        agree(whole.substr(0, size), "cut at " + std::to_string(size));
    }
    for (std::size_t at = 0; at < whole.size(); at += changes.change_every) {
        const char flipped = static_cast<char>(whole[at] ^ 1);
        const std::string ways =
            changes.to_extremes ? std::string{'\0', '\xFF', flipped} : std::string{flipped};
        for (const char changed : ways) {
            std::string file = whole;
            file[at] = changed;
            agree(file, "byte " + std::to_string(at) + " := " + std::to_string(changed & 0xFF));
        }
    }
    agree(whole, "whole");
    CHECK(refused > 0);
}

}  // namespace

TEST_CASE("spine: the checks refuse each corrupt file of the script tests, and pass the sound ones") {
    Rig rig;
    for (const auto& entry : std::filesystem::directory_iterator(std::getenv("LUMENVEX_FIXTURES") /
                                                                 std::filesystem::path("spine/Corrupt"))) {
        const std::string name = entry.path().filename().string();
        const std::string file = fixture("Corrupt/" + name);
        const std::string kind = entry.path().extension().string();
        const bool passed = kind == ".atlas" ? checks_atlas(file) : rig.checks(file, kind == ".skel");
        CHECK_MESSAGE(!passed, name);
    }
    CHECK(checks_atlas(rig.atlas_text));
    for (const char* name : {"rig.skel", "editor.skel"})
        CHECK_MESSAGE(rig.checks(fixture(name), true), std::string(name));
    for (const char* name : {"rig.json", "limbs.json"})
        CHECK_MESSAGE(rig.checks(fixture(name), false), std::string(name));
    CHECK(rig.checks(fixture("limbs.skel"), true));
}

TEST_CASE("spine: the layer's atlas reader reads every cut and changed atlas that the check passes") {
    check_agreement(fixture("rig.atlas"), checks_atlas, layer_reads_atlas);
}

TEST_CASE("spine: the layer's readers read every cut and changed skeleton that the checks pass") {
    Rig rig;
    // The editor's export holds the fields that only the editor needs; the limbs, constraints at work.
    for (const char* name : {"rig.skel", "editor.skel", "rig.json", "limbs.skel", "limbs.json"}) {
        INFO(std::string(name));
        const bool binary = std::string_view(name).ends_with(".skel");
        // Text takes longer to read, and nearly every cut of it is no JSON at all.
        const Changes changes =
            binary ? Changes{} : Changes{.cut_every = 64, .change_every = 2, .to_extremes = false};
        check_agreement(
            fixture(name), [&](const std::string& file) { return rig.checks(file, binary); },
            [&](const std::string& file) { return rig.layer_reads(file, binary); }, changes);
    }
}

// Faults that a changed byte seldom makes in text: a value of the wrong kind, a word the reader does not
// know, a name that is not there. Each is made in the constrained skeleton by putting one text for another.
TEST_CASE("spine: the JSON check refuses what the reader refuses in constraints, paths and skins") {
    Rig rig;
    const std::string whole = fixture("limbs.json");
    struct Fault {
        const char* was;
        const char* becomes;
    };
    const Fault faults[] = {
        {R"({"name":"root"})", R"({"name":"root","skin":1})"},
        {R"("target":"lower")", R"("target":"none")"},
        {R"("y":50,"rotateMix":0)", R"("y":"50","rotateMix":0)"},
        {R"("rotateMix":0,"scaleMix")", R"("rotateMix":false,"scaleMix")"},
        {R"("order":1)", R"("order":1,"local":0)"},
        {R"("rotateMode":"chain")", R"("rotateMode":"sideways")"},
        {R"("rotateMode":"chain")", R"("rotateMode":"chain","positionMode":"middle")"},
        {R"("rotateMode":"chain")", R"("rotateMode":"chain","spacing":[])"},
        {R"("name":"default",)", R"("name":"default","bones":["none"],)"},
        {R"("name":"default",)", R"("name":"default","ik":["copy"],)"},
        {R"("name":"default",)", R"("name":"default","transform":["rope"],)"},
        {R"("name":"default",)", R"("name":"default","path":["arm"],)"},
        {R"("constantSpeed":false)", R"("constantSpeed":0)"},
        {R"("lengths":[60,0])", R"("lengths":[60,0,0])"},
        {R"("lengths":[60,0])", R"("lengths":[60,"0"])"},
        {R"("reach":{)", R"("reach":{"transform":{"copy":[{"shearMix":"1"}]},)"},
        {R"("reach":{)", R"("reach":{"transform":{"rope":[{}]},)"},
        {R"("reach":{)", R"("reach":{"path":{"rope":{"slide":[{}]}},)"},
        {R"("reach":{)", R"("reach":{"path":{"rope":{"position":[{"position":true}]}},)"},
        {R"("reach":{)", R"("reach":{"path":{"rope":{"mix":[{"translateMix":[]}]}},)"},
    };
    const auto changed = [&](const Fault& fault) {
        std::string file = whole;
        const std::size_t at = file.find(fault.was);
        REQUIRE_MESSAGE(at != std::string::npos, fault.was);
        return file.replace(at, std::strlen(fault.was), fault.becomes);
    };
    REQUIRE(rig.checks(whole, false));
    for (const Fault& fault : faults) {
        const std::string file = changed(fault);
        INFO(std::string(fault.becomes));
        CHECK(!rig.layer_reads(file, false));
        CHECK(!rig.checks(file, false));
    }
    // A path of one curve: a closed one joins its only vertex to itself, an open one has nothing to follow.
    const char* const rope =
        R"("vertexCount":6,"lengths":[60,0],"vertices":[150,-130,150,-120,150,-100,150,-80,150,-60,150,-50])";
    const std::string closed = changed(
        {rope, R"("closed":true,"vertexCount":3,"lengths":[60],"vertices":[150,-130,150,-120,150,-100])"});
    CHECK(rig.layer_reads(closed, false));
    CHECK(rig.checks(closed, false));
    const std::string open =
        changed({rope, R"("vertexCount":3,"lengths":[60],"vertices":[150,-130,150,-120,150,-100])"});
    CHECK(!rig.layer_reads(open, false));
    CHECK(!rig.checks(open, false));
}

// Files that the kit cannot survive, each of a kind that the checks once let through: the kit reads past a
// buffer or dereferences null on each, and the layer reads each without a fault.
TEST_CASE("spine: the checks refuse each file that the kit cannot survive") {
    Rig rig;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("tests/fixtures/spine_kit_faults")) {
        const std::string name = entry.path().filename().string();
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(in), {}};
        const std::string kind = entry.path().extension().string();
        const bool passed = kind == ".atlas" ? checks_atlas(file) : rig.checks(file, kind == ".skel");
        CHECK_MESSAGE(!passed, name);
        ++files;
    }
    CHECK(files == 44);
}

// The files that fuzzing found, kept for it to try again: the layer reads each one that the checks pass.
TEST_CASE("spine: the layer reads each kept fuzz input that the checks pass") {
    Rig rig;
    for (const char* const target : {"spine_json", "spine_binary"}) {
        const std::filesystem::path folder = std::filesystem::path("tests/fuzz/inputs") / target;
        if (!std::filesystem::exists(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string file{std::istreambuf_iterator<char>(in), {}};
            const bool binary = std::string_view(target) == "spine_binary";
            INFO(entry.path().string());
            if (rig.checks(file, binary)) CHECK(rig.layer_reads(file, binary));
        }
    }
}

// Angles and integers that the kit converts, beyond what its arithmetic holds, and text too short for what it
// reads, each put for a sound value of the constrained skeleton.
TEST_CASE("spine: the checks bound the numbers that the kit converts, and the text that it reads by place") {
    Rig rig;
    const std::string whole = fixture("limbs.json");
    REQUIRE(rig.checks(whole, false));
    const std::pair<const char*, const char*> faults[] = {
        {R"({"name":"root"})", R"({"name":"root","rotation":3.7e34})"},
        {R"({"name":"root"})", R"({"name":"root","shearY":-1e7})"},
        {R"("rotateMix":0,"scaleMix")", R"("rotateMix":1e30,"scaleMix")"},
        {R"("order":1)", R"("order":1,"rotation":1e9)"},
        {R"("order":1)", R"("order":3e9)"},
        {R"({"time":0.5,"y":40})", R"({"time":0.5,"y":40,"curve":0.5,"c2":1e30})"},
        // Colours, whose digits the kit reads by their place, past the end of shorter text.
        {R"({"name":"root"})", R"({"name":"root","color":"ff"})"},
        {R"("bone":"lower",)", R"("bone":"lower","dark":"ff",)"},
        {R"("path":"white","width":10,)", R"("path":"white","color":"ffffff","width":10,)"},
    };
    for (const auto& [was, becomes] : faults) {
        std::string file = whole;
        const std::size_t at = file.find(was);
        REQUIRE_MESSAGE(at != std::string::npos, was);
        file.replace(at, std::strlen(was), becomes);
        CHECK_MESSAGE(!rig.checks(file, false), std::string(becomes));
    }
    // In a binary file, a float that is not finite: the root's scale, whose NaN reaches every angle of the
    // pose, which the kit turns into an int.
    std::string binary = fixture("rig.skel");
    const std::size_t root = binary.find("\x05root");
    REQUIRE(root != std::string::npos);
    REQUIRE(rig.checks(binary, true));
    CHECK(!rig.checks(binary.replace(root + 5 + 12, 4, "\x7F\xC0\0\0", 4), true));

    // In an atlas, a region whose far edge lies beyond an int.
    std::string atlas = rig.atlas_text;
    const std::size_t at = atlas.find("xy: 2, 2");
    REQUIRE(at != std::string::npos);
    CHECK(!checks_atlas(atlas.replace(at, 8, "xy: 2147483640, 2")));
}
