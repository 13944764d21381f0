#pragma once

#include <windows.h>

#include <string>

namespace lvx {

// What the configuration file and the command line ask for, and the handles that start-up obtains.
struct LaunchConfig {
    static constexpr const wchar_t* window_class_name = L"RGSS Player";
    static constexpr const wchar_t* default_library = L"RGSS301.dll";
    static constexpr const wchar_t* default_title = L"Untitled";
    static constexpr const wchar_t* default_scripts = L"Data\\Scripts.rvdata2";
    static constexpr const wchar_t* default_rgssad = L"Game.rgss3a";
    static constexpr const wchar_t* default_show_console = L"0";

    // Also makes the program's folder the working directory.
    LaunchConfig(HINSTANCE instance, const char* command_line);

    bool command_line_has(const char* word) const { return command_line.find(word) != std::string::npos; }

    // Frees the library, destroys the window and unregisters its class.
    void release();

    HINSTANCE instance;
    std::string command_line;
    std::wstring game_dir;
    std::wstring ini_path;

    std::wstring library;
    std::wstring title;
    std::wstring scripts;
    std::wstring rgssad;
    std::wstring archive_path;  // empty when the game runs from loose files
    int screen_width;
    int screen_height;
    int overwrite_audio;
    bool console_enabled;

    HWND window = nullptr;
    HACCEL accelerators = nullptr;
    HMODULE library_module = nullptr;

    int (*RGSSSetupRTP)(const wchar_t* ini_path, wchar_t* missing, int capacity) = nullptr;
    void (*RGSSSetupFonts)() = nullptr;
    void (*RGSSInitialize3)(HMODULE library) = nullptr;
    int (*RGSSEval)(const char* script) = nullptr;
    void (*RGSSGameMain)(HWND window, const wchar_t* scripts, const wchar_t* archive) = nullptr;
    int (*RGSSExInitialize)(HWND window) = nullptr;  // optional
};

// Made first by the entry point; lives until the process ends.
inline LaunchConfig* launch_config = nullptr;

}  // namespace lvx
