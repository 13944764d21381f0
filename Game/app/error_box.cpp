/*
 * Fills one argument into a message and shows it, and ends a failed start-up the same way.
 */
#include "app/error_box.h"

namespace lvx {

void show_error_box(HWND owner, const wchar_t* caption, std::wstring_view format,
                    std::wstring_view argument) {
    constexpr std::size_t longest_text = 1023;
    std::wstring error_text(format);
    if (const std::size_t slot = error_text.find(L"%s"); slot != error_text.npos) {
        // Only the first "%s" is filled; one inside the argument is shown as it stands.
        error_text.replace(slot, 2, argument);
    }
    MessageBoxW(owner, error_text.substr(0, longest_text).c_str(), caption, MB_ICONERROR);
}

bool fail_start_up(LaunchConfig& config, std::wstring_view format, std::wstring_view argument) {
    // Comes before the release, while the owner window still exists.
    show_error_box(config.window, config.title.c_str(), format, argument);
    config.release();
    return false;
}

}  // namespace lvx
