// The device and its targets.
#include "render/renderer.h"

#include "bitmap/device.h"
#include "host/runtime/game_window.h"
#include "host/runtime/script_error.h"
#include "render/renderer_client.h"

namespace lvx {

std::vector<RendererClient*> renderer_clients;

namespace {

[[noreturn]] void fail_without_device(HRESULT result) {
    MessageBoxW(nullptr, L"Failed to create Direct3D device.", L"Error", MB_ICONERROR);
    ExitProcess(result);
}

// Direct3D puts a fullscreen window above all others, and leaves it there afterwards.
void leave_the_top() {
    SetWindowPos(game_window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The automatic depth buffer has the back buffer's size, but it must cover every target.
UINT depth_width(const D3DPRESENT_PARAMETERS& present) {
    return std::max<UINT>(screen_width, present.BackBufferWidth);
}
UINT depth_height(const D3DPRESENT_PARAMETERS& present) {
    return std::max<UINT>(screen_height, present.BackBufferHeight);
}

void require_window_thread() {
    if (!on_window_thread()) throw RgssError("only the main thread can change the screen");
}

}  // namespace

Renderer& live_renderer() {
    if (!renderer) ruby_api.exit_process(0);
    return *renderer;
}

Renderer::Renderer() {
    center_window();
    create_device();
    // Reads the back buffer's size from present_params, so create_device has to come first.
    if (room_for_targets()) create_targets();

    // A renderer is made whatever room there is: without this pixel only viewports' colours are missing.
    auto white = std::make_shared<Bitmap>();
    try {
        // draw_overlay stretches this one pixel by its zoom: an area of 640 by 480 makes the zoom
        // 640 and 480.
        white->create_texture(1, 1);
    } catch (const RgssError&) {
        report_shortage("Not enough memory for viewports' colours: they are left out of the frame.");
    }
    overlay.set_bitmap(std::move(white));
    overlay.addressing = D3DTADDRESS_WRAP;
    if (Color* const texel = overlay.bitmap->lock_all().origin) *texel = Color::from_argb(0xFFFFFFFF);

    frame_timer.start();
}

void Renderer::create_device() {
    present_params.BackBufferWidth = window_width;
    present_params.BackBufferHeight = window_height;
    present_params.BackBufferFormat = D3DFMT_X8R8G8B8;
    present_params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    present_params.hDeviceWindow = game_window;
    present_params.Windowed = TRUE;
    present_params.EnableAutoDepthStencil = TRUE;
    present_params.AutoDepthStencilFormat = D3DFMT_D16;
    present_params.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;

    d3d = ComPtr(Direct3DCreate9(D3D_SDK_VERSION));
    if (!d3d) fail_without_device(D3DERR_NOTAVAILABLE);
    // Without D3DCREATE_FPU_PRESERVE Direct3D sets this thread's x87 unit to single precision,
    // which would coarsen doubles computed there.
    HRESULT result = d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, game_window,
                                       D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_FPU_PRESERVE,
                                       &present_params, device.put());
    if (SUCCEEDED(result)) result = D3DXCreateSprite(device.get(), sprite_batch.put());
    if (FAILED(result)) fail_without_device(result);

    // Borrowed pointers to what the members own. They are set before device_created, which is
    // handed no device, and nulled in finalize.
    d3d_device = device.get();
    d3dx_sprite = sprite_batch.get();
    if (!effect.build_effect("", "")) fail_without_device(E_FAIL);
    for (RendererClient* client : renderer_clients) client->device_created();
}

// At four bytes a pixel, a screen and window of 640 by 480 need 1,228,800 bytes for each of three
// targets and the back buffer, and 614,400 for 16-bit depth.
bool Renderer::room_for_targets() const {
    const std::uint64_t target = RenderTarget::screen_bytes();
    const std::uint64_t back_buffer =
        std::uint64_t{present_params.BackBufferWidth} * present_params.BackBufferHeight * sizeof(Color);
    const std::uint64_t depth =
        std::uint64_t{depth_width(present_params)} * depth_height(present_params) * sizeof(std::uint16_t);
    // The screen may take the interpreter's share of the reserve, which a game that filled its memory with
    // pictures has left, but not a frame's.
    if (MemoryBudget::has_room({.blocks = {target, target, target, back_buffer},
                                .spare_block = frame_block,
                                .spare = depth + frame_room.spare})) {
        return true;
    }
    report_shortage("Not enough memory for the screen: frames are left out until there is.");
    return false;
}

// Needs room_for_targets to have said yes, since Room::found charges without asking. If the device
// still refuses one, has_targets stays false.
void Renderer::create_targets() {
    constexpr D3DCOLOR opaque_black = 0xFF000000;
    scene_target = RenderTarget::create(opaque_black, RenderTarget::Room::found);
    final_target = RenderTarget::create(opaque_black, RenderTarget::Room::found);
    extra_target = RenderTarget::create(opaque_black, RenderTarget::Room::found);

    depth_written = true;
    const UINT width = depth_width(present_params);
    const UINT height = depth_height(present_params);
    ComPtr<IDirect3DSurface9> depth;
    // A screen of 1280 by 720 in a window of 640 by 480 needs a larger buffer than the automatic
    // one, which stays in place if this one cannot be made.
    if ((width > present_params.BackBufferWidth || height > present_params.BackBufferHeight) &&
        SUCCEEDED(device->CreateDepthStencilSurface(width, height, D3DFMT_D16, D3DMULTISAMPLE_NONE, 0, FALSE,
                                                    depth.put(), nullptr))) {
        device->SetDepthStencilSurface(depth.get());
        depth_charge = picture_memory.force(std::uint64_t{width} * height * sizeof(std::uint16_t));
    }
}

// Direct3D refuses to reset while anything from the default pool is left, so the targets and the
// larger depth buffer go here first. A successful reset brings the automatic depth buffer back.
void Renderer::release_targets() {
    for (Viewport* viewport : viewport_list) {
        viewport->target = {};
        viewport->picture_slot = Viewport::no_slot;  // a later frame shares the target with others
    }
    shared_targets.release();
    scene_target = {};
    final_target = {};
    extra_target = {};
    device->SetDepthStencilSurface(nullptr);
    depth_charge.reset();
}

// When the reset fails the targets stay away, and each frame tries again instead of drawing.
void Renderer::reset_device() {
    sprite_batch->OnLostDevice();
    effect->OnLostDevice();
    for (RendererClient* client : renderer_clients) client->before_device_reset();
    release_targets();

    // Callers change Windowed, the display size or the window size first, as this picks the back
    // buffer's size from them.
    present_params.BackBufferWidth = fullscreen() ? display_width : window_width;
    present_params.BackBufferHeight = fullscreen() ? display_height : window_height;
    D3DPRESENT_PARAMETERS scratch = present_params;  // Reset may overwrite what it is given
    if (!room_for_targets() || FAILED(device->Reset(&scratch))) return;

    sprite_batch->OnResetDevice();
    effect->OnResetDevice();
    // Holds the next frame to first_frame_room again, as the buffer for streamed vertices has to
    // be made anew.
    device_has_drawn = false;
    Bitmap::copies_due_again();
    create_targets();
    for (RendererClient* client : renderer_clients) client->after_device_reset();
}

// Called when a presented frame finds no targets or a lost device. It asks three times at most,
// then leaves the rest to the next such frame, so a lost device costs about 60 ms a frame.
void Renderer::recover_device() {
    if (!on_window_thread()) return;
    for (int tries = 0; tries < 3 && !finalized; ++tries) {
        const HRESULT state = device->TestCooperativeLevel();
        if (state == D3DERR_DRIVERINTERNALERROR) {
            throw D3DError("Internal Driver Error. The program will now exit.");
        }
        if (state == D3DERR_DEVICELOST) {
            Sleep(20);
        } else if (state == D3DERR_DEVICENOTRESET || !has_targets()) {
            // Also reached with a working device whose targets were left out for want of room.
            reset_device();
        }
    }
}

void Renderer::set_sizes(int new_screen_width, int new_screen_height, int new_window_width,
                         int new_window_height) {
    require_window_thread();
    // The sizes are all checked before any is stored, so a refusal changes nothing. They must be
    // stored before reset_device, which reads them.
    if (!fits_device(new_screen_width, new_screen_height) ||
        !fits_device(new_window_width, new_window_height)) {
        throw RgssError("invalid screen size");
    }
    screen_width = new_screen_width;
    screen_height = new_screen_height;
    window_width = new_window_width;
    window_height = new_window_height;
    if (!fullscreen()) center_window();
    reset_device();
}

void Renderer::set_vsync(bool enabled) {
    require_window_thread();
    frame_timer.restart_schedule();
    present_params.PresentationInterval =
        enabled ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
    reset_device();
}

void Renderer::toggle_fullscreen() {
    toggle_requested = false;
    if (!fullscreen()) {
        D3DDISPLAYMODE mode;
        // Taken while still in a window, as the size to go fullscreen with; on failure the window
        // stays as it is.
        if (FAILED(d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) return;
        display_width = mode.Width;
        display_height = mode.Height;
    }
    // fullscreen() is the opposite of Windowed, so this flips it: from a window, false is stored
    // and the next call gives true.
    present_params.Windowed = fullscreen();
    reset_device();
    if (fullscreen()) return;
    leave_the_top();
    center_window();
}

void Renderer::finalize() {
    // The destructor comes here too, and finds nothing left to do after an explicit call.
    if (std::exchange(finalized, true)) return;
    for (RendererClient* client : renderer_clients) client->device_closing();
    release_targets();
    viewport_list.clear();
    screen_viewport.detach_sprites();
    overlay.dispose();
    frozen_image.dispose();
    transition_image.dispose();

    d3dx_sprite = nullptr;
    d3d_device = nullptr;
    // What was made on the device goes before it, and the device before d3d.
    sprite_batch.reset();
    effect = {};
    device.reset();
    d3d.reset();
}

void Renderer::recreate() {
    require_window_thread();
    try {
        Bitmap::leave_device();
    } catch (const std::bad_alloc&) {
        // Some bitmaps may have left already. The old renderer is still whole, so they go back to
        // its device before the error travels on.
        Bitmap::enter_device();
        throw;
    }
    // Asked before the renderer goes; the new one starts in a window.
    const bool was_fullscreen = renderer->fullscreen();
    // `renderer` is null from before the destructor runs until the new one is complete, so nothing
    // called in between may rely on it.
    delete std::exchange(renderer, nullptr);
    if (was_fullscreen) leave_the_top();
    renderer = new Renderer;
    Bitmap::enter_device();
}

}  // namespace lvx
