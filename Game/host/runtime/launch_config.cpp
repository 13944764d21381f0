#include "host/runtime/launch_config.h"

#include <utility>

#include "host/runtime/game_window.h"

namespace lvx {
namespace {

constexpr const wchar_t* section = L"Game";

// No device has a larger render target, so a size beyond this can only be a mistake.
constexpr int largest_screen_side = 16384;

std::wstring program_path(HINSTANCE instance) {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(instance, path.data(), path.size()));
    return path;
}

std::wstring read_text(const std::wstring& ini_path, const wchar_t* key, const wchar_t* fallback) {
    wchar_t text[MAX_PATH];
    GetPrivateProfileStringW(section, key, fallback, text, MAX_PATH, ini_path.c_str());
    return text;
}

int read_integer(const std::wstring& ini_path, const wchar_t* key, int fallback) {
    return static_cast<int>(GetPrivateProfileIntW(section, key, fallback, ini_path.c_str()));
}

// A value that is no number reads as 0, which no screen can measure.
int read_screen_side(const std::wstring& ini_path, const wchar_t* key, int fallback) {
    const int side = read_integer(ini_path, key, fallback);
    return side >= 1 && side <= largest_screen_side ? side : fallback;
}

}  // namespace

LaunchConfig::LaunchConfig(HINSTANCE instance, const char* command_line)
    : instance(instance), command_line(command_line) {
    const std::wstring program = program_path(instance);
    game_dir = program.substr(0, program.find_last_of(L"\\/"));
    // The separator keeps "D:" from meaning that drive's current folder.
    SetCurrentDirectoryW((game_dir + L'\\').c_str());
    ini_path = program.substr(0, program.size() - 3) + L"ini";

    library = read_text(ini_path, L"Library", default_library);
    title = read_text(ini_path, L"Title", default_title);
    scripts = read_text(ini_path, L"Scripts", default_scripts);
    rgssad = read_text(ini_path, L"Rgssad", default_rgssad);
    screen_width = read_screen_side(ini_path, L"ScreenWidth", lvx::screen_width);
    screen_height = read_screen_side(ini_path, L"ScreenHeight", lvx::screen_height);
    overwrite_audio = read_integer(ini_path, L"OverwriteAudio", 0);
    console_enabled = read_text(ini_path, L"ShowConsole", default_show_console).starts_with(L'1');

    if (GetFileAttributesW(rgssad.c_str()) != INVALID_FILE_ATTRIBUTES) archive_path = rgssad;
}

void LaunchConfig::release() {
    if (library_module) FreeLibrary(std::exchange(library_module, nullptr));
    if (window) DestroyWindow(std::exchange(window, nullptr));
    UnregisterClassW(window_class_name, instance);
}

}  // namespace lvx
