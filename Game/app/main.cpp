#include <windows.h>

#include <cfloat>

#include "app/console.h"
#include "app/error_box.h"
#include "app/hooks.h"
#include "app/private_fonts.h"
#include "app/runtime_library.h"
#include "app/services.h"
#include "host/runtime/game_window.h"
#include "host/runtime/launch_config.h"
#include "res/resource.h"

namespace lvx {
namespace {

// The window starts with the default procedure; ours goes in when the runtime sets up its window.
bool register_window_class(const LaunchConfig& config) {
    WNDCLASSW window_class{};
    window_class.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC;
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = config.instance;
    window_class.hIcon = LoadIconW(config.instance, MAKEINTRESOURCEW(IDI_LUMENVEX));
    window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    window_class.lpszClassName = config.window_class_name;
    return RegisterClassW(&window_class) != 0;
}

// False after a message box, with everything that was obtained released again.
bool create_window_and_load_library(LaunchConfig& config) {
    if (!register_window_class(config)) {
        return fail_start_up(config, L"注册窗口类失败 %s。", config.window_class_name);
    }

    constexpr DWORD style =
        WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    config.window = CreateWindowExW(WS_EX_WINDOWEDGE, config.window_class_name, config.title.c_str(), style,
                                    -1, -1, 0, 0, nullptr, nullptr, config.instance, nullptr);
    if (!config.window) return fail_start_up(config, L"创建窗口失败 %s。", config.title);
    game_window = config.window;
    center_window();

    if (config.console_enabled || config.command_line_has("console")) open_console();
    ShowWindow(game_window, SW_SHOW);
    return load_runtime_library(config);
}

// The runtime's arithmetic expects the x87 unit as Windows hands it out, rounding to doubles. Our compiler's
// start-up code has switched it to 64 bits, with which a script's Floats would be rounded twice.
void restore_double_precision() { _controlfp(_PC_53, _MCW_PC); }

void run(HINSTANCE instance, const char* command_line) {
    restore_double_precision();
    launch_config = new LaunchConfig(instance, command_line);
    LaunchConfig& config = *launch_config;
    screen_width = window_width = config.screen_width;
    screen_height = window_height = config.screen_height;
    window_title = config.title;

    if (!create_window_and_load_library(config)) return;
    install_startup_hooks(config);
    add_private_fonts();
    if (init_runtime_library(config)) {
        install_class_hooks(config);
        start_services();
        run_game_main(config);
    }
    shut_down();
}

}  // namespace
}  // namespace lvx

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
    lvx::run(instance, command_line);
    return 0;
}
