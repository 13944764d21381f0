/*
 * Starts the services that scripts use beside the runtime, and takes them down again once. Audio
 * comes up first, then the renderer with its clients, then the script classes. The shared
 * `renderer` pointer and the shut-down flag tell the window procedure and the message pump what
 * still exists.
 */
#include "app/services.h"

#include <windows.h>

#include <objidl.h>
// After objidl.h, whose stream types it uses.
#include <gdiplus.h>

#include <utility>

#include "app/lvx_module.h"
#include "app/private_fonts.h"
#include "audio/audio_service.h"
#include "audio/audio_slot_binding.h"
#include "bitmap/device.h"
#include "host/runtime/memory_budget.h"
#include "input/input_binding.h"
#include "input/mouse_binding.h"
#include "models/live2d/l2d_binding.h"
#include "models/live2d/live2d_client.h"
#include "models/spine/spine_binding.h"
#include "render/renderer.h"
#include "scene/geometry_binding.h"
#include "scene/window.h"

namespace lvx {
namespace {

ULONG_PTR gdiplus_token = 0;
bool shut_down_begun = false;

void create_renderer() {
    MemoryBudget::room_in_process = address_space_left_after_frees;
    const Gdiplus::GdiplusStartupInput version_1;
    Gdiplus::GdiplusStartup(&gdiplus_token, &version_1, nullptr);
    // The clients are listed before the renderer is constructed.
    renderer_clients.push_back(&Geometry::renderer_client());
    renderer_clients.push_back(&window_client());
    renderer_clients.push_back(&live2d_client());
    renderer = new Renderer;
}

void define_extension_classes() {
    define_input();
    define_mouse();
    define_geometry_class();
    define_l2d_class();
    define_spine_class();
    define_lvx_module();
}

}  // namespace

void start_services() {
    define_audio_slot();
    init_audio();
    create_renderer();
    define_extension_classes();
}

bool has_shut_down() { return shut_down_begun; }

// Also runs when start_services never did, after a failed initialisation; hence the tests of the
// renderer and the token.
void shut_down() {
    // The flag is set before any work, so a message that arrives during the shut-down and asks for
    // it again returns here.
    if (std::exchange(shut_down_begun, true)) return;

    // The record stays allocated: the message that brought us here may have come during one of its calls.
    if (renderer) std::exchange(renderer, nullptr)->finalize();
    // Comes after the renderer has been finalised. The token is still 0 if GDI+ was never started.
    if (gdiplus_token) Gdiplus::GdiplusShutdown(gdiplus_token);
    stop_audio();
    remove_private_fonts();
    PostQuitMessage(0);
}

}  // namespace lvx
