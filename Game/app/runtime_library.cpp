/*
 * Loads the runtime library, checks that it is the expected build, finds its exports and drives it
 * from initialisation to the end of the game. The steps share the LaunchConfig, which holds the
 * module, the window and the export pointers. Loading comes first, then initialising, then the
 * game; hooks are written between these steps, so the order is fixed. A failure shows one message
 * box and releases what was obtained.
 */
#include "app/runtime_library.h"

#include <array>
#include <cstdint>

#include "app/error_box.h"
#include "host/runtime/text_encoding.h"

namespace lvx {
namespace {

using Fingerprint = std::array<std::uint8_t, 12>;
constexpr std::size_t fingerprint_offset = 0x2FE80;
constexpr Fingerprint fingerprint{0x55, 0x8B, 0xEC, 0x81, 0xEC, 0x84, 0x00, 0x00, 0x00, 0x8B, 0x4D, 0x18};

bool is_supported_build(HMODULE library) {
    // Read through the system, because another library may have no memory at that offset.
    Fingerprint found;
    // A module handle is the address the library is mapped at, so the offset counts from there.
    const void* const address = reinterpret_cast<const std::uint8_t*>(library) + fingerprint_offset;
    return ReadProcessMemory(GetCurrentProcess(), address, found.data(), found.size(), nullptr) &&
           found == fingerprint;
}

// The function type is deduced from the field that receives the address, so name and field must
// belong together. A missing export leaves the field null.
template <class Function>
bool find_export(HMODULE library, const char* name, Function*& entry) {
    entry = reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return entry != nullptr;
}

bool find_exports(LaunchConfig& config) {
    const auto require = [&config](const char* name, auto& entry) {
        return find_export(config.library_module, name, entry) ||
               fail_start_up(config, L"获取RGSS核心库导出函数失败 %s。", utf8_to_utf16(name));
    };
    // Optional: the result is dropped, and init_runtime_library tests the pointer before it calls.
    find_export(config.library_module, "RGSSExInitialize", config.RGSSExInitialize);
    // The chain stops at the first export that is missing, so there is one box and one release.
    return require("RGSSSetupRTP", config.RGSSSetupRTP) && require("RGSSSetupFonts", config.RGSSSetupFonts) &&
           require("RGSSInitialize3", config.RGSSInitialize3) && require("RGSSEval", config.RGSSEval) &&
           require("RGSSGameMain", config.RGSSGameMain);
}

bool set_up_rtp(LaunchConfig& config) {
    constexpr int capacity = 1024;
    // One element more than the capacity that is passed on, so the last one stays zero and ends
    // the text.
    wchar_t missing[capacity + 1]{};
    return config.RGSSSetupRTP(config.ini_path.c_str(), missing, capacity) ||
           fail_start_up(config, L"没有发现 RGSS-RTP %s。", missing);
}

// A test play from the editor runs from loose files.
void apply_test_words(LaunchConfig& config) {
    // With "btest" on the command line both $TEST and $BTEST become true; with "test" alone only
    // $TEST does.
    const bool test = config.command_line_has("test");  // "btest" holds it too
    if (test) config.archive_path.clear();
    config.RGSSEval(test ? "$TEST = true" : "$TEST = false");
    config.RGSSEval(config.command_line_has("btest") ? "$BTEST = true" : "$BTEST = false");
}

}  // namespace

bool load_runtime_library(LaunchConfig& config) {
    config.library_module = LoadLibraryW(config.library.c_str());
    if (!config.library_module) return fail_start_up(config, L"加载RGSS核心库失败 %s。", config.library);
    return is_supported_build(config.library_module) || fail_start_up(config, L"错误的DLL文件。");
}

bool init_runtime_library(LaunchConfig& config) {
    if (!find_exports(config) || !set_up_rtp(config)) return false;
    // The start-up hooks must be in place by now, as the runtime meets their call sites while it
    // initialises.
    config.RGSSInitialize3(config.library_module);
    if (config.RGSSExInitialize && !config.RGSSExInitialize(config.window)) {
        // The interpreter runs from here on, with threads in the library's code, which must not be unmapped
        // under them. The process ends soon after the box.
        config.library_module = nullptr;
        return fail_start_up(config, L"RGSS扩展库初始化失败 %s。", L"RGSSExInitialize");
    }
    config.RGSSSetupFonts();
    apply_test_words(config);
    config.RGSSEval("$LVX = true");
    return true;
}

void run_game_main(LaunchConfig& config) {
    config.RGSSGameMain(config.window, config.scripts.c_str(), config.archive_path.c_str());
    config.release();
}

}  // namespace lvx
