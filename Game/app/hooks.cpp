/*
 * Patches call sites and addresses inside the loaded runtime library, so that its own start-up
 * runs our class definitions, window set-up and message pump. The patches go in at two moments,
 * one set before the runtime is initialised and one after, and the small hook functions run later,
 * when the runtime reaches the patched places. They work on the shared `ruby_api`, `game_window`,
 * `launch_config` and `renderer`.
 */
#include "app/hooks.h"

#include "app/services.h"
#include "app/window_proc.h"
#include "audio/audio_binding.h"
#include "bitmap/bitmap_binding.h"
#include "bitmap/color_array_binding.h"
#include "bitmap/color_binding.h"
#include "bitmap/font_binding.h"
#include "bitmap/tone_binding.h"
#include "host/runtime/capi_hook.h"
#include "host/runtime/game_window.h"
#include "host/runtime/pin.h"
#include "host/runtime/table.h"
#include "render/graphics_binding.h"
#include "render/renderer.h"
#include "render/viewport_binding.h"
#include "res/resource.h"
#include "scene/plane_binding.h"
#include "scene/sprite_binding.h"
#include "scene/tilemap_binding.h"
#include "scene/window_binding.h"

namespace lvx {
namespace {

void hook_audio_init() { define_audio(); }

// Installed whatever the audio setting is, so the object class and the root for pins are there in
// every configuration, before the first class that is defined here.
void hook_color_init() {
    ruby_api.copy_object_class();
    Pin::create_root();
    define_color_class();
}

void hook_tone_init() { define_tone_class(); }

// Answers TRUE even if Windows refuses to bring the window to the front.
BOOL hook_set_foreground() {
    SetForegroundWindow(game_window);
    return TRUE;
}

void hook_install_wnd_proc() {
    // A LONG holds a pointer only in a 32-bit process. From here on messages reach our procedure,
    // which copes with a renderer that does not exist yet.
    SetWindowLongW(game_window, GWL_WNDPROC, reinterpret_cast<LONG>(game_window_proc));
    SetForegroundWindow(game_window);
}

// Goes before the last two items, which are a separator and Close.
void hook_add_about_menu() {
    const HMENU menu = GetSystemMenu(game_window, FALSE);
    InsertMenuW(menu, GetMenuItemCount(menu) - 2, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
    // The count is taken again because the separator has raised it. With 7 items the separator
    // goes to position 5; of the 8 there are now, position 6 is right behind it and still before
    // the old last two.
    InsertMenuW(menu, GetMenuItemCount(menu) - 2, MF_BYPOSITION | MF_STRING, IDM_ABOUT, L"关于 Lumenvex\tF1");
}

void hook_load_accelerators() {
    launch_config->accelerators = LoadAcceleratorsW(launch_config->instance, MAKEINTRESOURCEW(IDA_LUMENVEX));
}

void hook_do_nothing() {}

void hook_message_pump() {
    if (renderer) Renderer::pump_one_message();
    // Checked after the pump, since the message just handled may have been the one that shut
    // everything down. The renderer is null by then, so a later call pumps nothing and comes
    // straight here.
    if (has_shut_down()) ruby_api.exit_process(0);
}

// The runtime's call then succeeds only for a key that exists, and creates none.
LSTATUS hook_reg_open_key(const wchar_t* sub_key) {
    HKEY key;
    const LSTATUS status = RegOpenKeyExW(HKEY_CURRENT_USER, sub_key, 0, KEY_ALL_ACCESS, &key);
    if (status == ERROR_SUCCESS) RegCloseKey(key);
    return status;
}

void hook_graphics_init() { define_graphics_module(); }
void hook_bitmap_init() { define_bitmap_class(); }
void hook_viewport_init() { define_viewport_class(); }
void hook_sprite_init() { define_sprite_class(); }

void hook_tilemap_init() { define_tilemap_class(); }

void hook_plane_init() { define_plane_class(); }

void hook_window_init() { define_window_class(); }

void hook_font_init() {
    ruby_api.copy_font_registry();
    define_font_class();
    ruby_api.copy_runtime_classes();
    define_d3d_error_and_color_array_classes();
}

// Our Input exists by now; this only keeps the runtime from defining its own.
void hook_input_init() {}

}  // namespace

// Needs the library loaded and its build checked, because the offsets hold for that build alone.
void install_startup_hooks(LaunchConfig& config) {
    // Comes first: the hooks call the runtime through this table.
    ruby_api = RubyApiTable(config);
    const CApiHook hook(config.library_module);

    constexpr std::uint8_t short_jump = 0xEB;
    hook.write_byte(0x1937, short_jump);
    hook.write_byte(0x1F455, short_jump);
    hook.write_address(0x14125, table_get);
    hook.write_address(0x14140, table_set);

    // With a setting of 0 or less the runtime defines its own Audio, and `audio_module` stays
    // Qfalse.
    if (config.overwrite_audio > 0) hook.write_call(0xCD8A, hook_audio_init);
    hook.write_call(0xCD94, hook_color_init);
    hook.write_call(0xCD99, hook_tone_init);
    hook.write_call(0x166A, hook_install_wnd_proc, 23);
    hook.write_jmp(0x10DC30, hook_set_foreground);
    hook.write_call(0x1B09, hook_add_about_menu, 129);
    hook.write_call(0x170B, hook_load_accelerators, 6);
    hook.write_jmp(0x1EB0, hook_do_nothing);
    hook.write_call(0x3073A, hook_message_pump);
    hook.write_call(0x2F984, hook_message_pump);
    hook.write_call(0x1BB5, hook_reg_open_key);
}

void install_class_hooks(const LaunchConfig& config) {
    const CApiHook hook(config.library_module);
    hook.write_call(0xCFF6, hook_graphics_init);
    // These sites lie five bytes apart, the length of a near call on x86, so a longer patch would
    // run into the next one.
    hook.write_call(0xCFFB, hook_bitmap_init);
    hook.write_call(0xD000, hook_viewport_init);
    hook.write_call(0xD005, hook_sprite_init);
    hook.write_call(0xD00A, hook_tilemap_init);
    hook.write_call(0xD00F, hook_plane_init);
    hook.write_call(0xD014, hook_window_init);
    hook.write_call(0xD019, hook_font_init);
    hook.write_call(0xD01E, hook_input_init);
}

}  // namespace lvx
