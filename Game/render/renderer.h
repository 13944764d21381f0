#pragma once

#include <d3dx9.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "render/batch.h"
#include "render/frame_timer.h"
#include "render/render_target.h"
#include "render/sprite.h"
#include "render/viewport.h"

namespace lvx {

// Owns everything Direct3D, and draws the frames.
class Renderer {
public:
    // The device and its targets (renderer.cpp)

    Renderer();  // ends the process, after a message box, when there is no device to be had
    ~Renderer() { finalize(); }
    void finalize();

    // Replaces `renderer` by a new one. Bitmaps keep their pictures; everything else is drawn no more until
    // it is attached to the screen or to a new viewport.
    static void recreate();

    void set_sizes(int new_screen_width, int new_screen_height, int new_window_width, int new_window_height);
    void set_vsync(bool enabled);
    bool vsync() const { return present_params.PresentationInterval == D3DPRESENT_INTERVAL_DEFAULT; }
    bool fullscreen() const { return !present_params.Windowed; }

    // The frame loop (renderer_loop.cpp). These handle messages and run script code, either of which can
    // close or replace the renderer under them; so they are static, and can raise.

    static void update();
    static void wait(int frames);
    static void pump_one_message();

    void set_active(bool active);

    // Pictures (renderer_frame.cpp). A snapshot draws a frame, and so steps a fade or a transition. While
    // frozen, it shows the scene as it stands, unless `live_scene` is false: then the frozen picture.

    void snap_screen(Bitmap& snapshot, bool live_scene = true);
    void snap_viewport(Viewport& viewport, Bitmap& snapshot);
    // Its picture as the last frame or snapshot drew it, as far as `part` of the screen goes.
    static void copy_picture(const Viewport& viewport, const RectData& part, Bitmap& bitmap);
    void freeze();
    void start_fade(int frames, bool out);
    void start_transition(int frames, std::string_view image_name, int softness);

    // Static for the same reason as the frame loop; each renderer starts it afresh.
    static inline FrameTimer frame_timer;

    Effect effect;
    Filter filter = Filter::point;
    int frame_count = 0;
    int brightness = 255;
    bool background_exec = false;
    bool toggle_requested = false;  // the next update switches the screen mode instead of drawing

private:
    static constexpr int frozen = -1;

    void create_device();
    // Without room for all of them, none is made: under a shortage the driver can be left with targets that
    // have no memory behind them, for good.
    bool room_for_targets() const;
    void create_targets();
    void release_targets();
    bool has_targets() const { return scene_target && final_target && extra_target; }
    void reset_device();
    void recover_device();
    void toggle_fullscreen();

    void render_frame(bool present, bool live_scene = false);
    bool room_to_draw() const;
    void step_fade();
    void pre_render();
    void render_viewports();
    bool place_picture(Viewport& viewport);
    static Area picture_area(Viewport& viewport);
    int picture_gap() const;
    void render_own_picture(Viewport& viewport);
    void render_shared_pictures(std::size_t slot, std::span<Viewport* const> viewports);
    void draw_picture(Viewport& viewport, const Area& spot);
    static const RenderTarget* picture_of(const Viewport& viewport);
    void compose_screen(const RenderTarget& target, const RenderTarget& second_output);
    void draw_viewport(Batch& batch, const Viewport& viewport);
    void draw_viewport_picture(Batch& batch, const Viewport& viewport, const RenderTarget& picture);
    void draw_overlay(Batch& batch, const Viewport& viewport);
    void keep_frozen_picture();  // without room for a copy, the scene target stands in
    void draw_transition();
    void draw_with_brightness(const RenderTarget& scene);
    void draw_to_back_buffer();
    const RenderTarget& picture() const { return picture_is_final ? final_target : scene_target; }

    // One sprite (renderer_sprite.cpp). Inside a fast layer, `layer` stands in for its own pass.
    static void draw_sprite(Batch& batch, Sprite& sprite, const Viewport& viewport,
                            std::optional<Pass> layer = {});

    ComPtr<IDirect3D9> d3d;
    ComPtr<IDirect3DDevice9> device;
    ComPtr<ID3DXSprite> sprite_batch;
    D3DPRESENT_PARAMETERS present_params{};
    RenderTarget scene_target;      // the composed scene
    RenderTarget final_target;      // the same after brightness and transition
    RenderTarget extra_target;      // the shaders' second output, which nothing reads; or, while frozen, a
                                    // snapshot's scene
    bool picture_is_final = false;  // else the last frame's picture is the scene itself
    MemoryCharge depth_charge;      // for a depth buffer larger than the back buffer
    bool targets_refused = false;   // in this frame, for a viewport's picture
    bool device_has_drawn = false;  // and so holds the buffer that it streams vertices through
    std::vector<std::pair<std::size_t, std::size_t>> drawing_order;  // slots and places in `viewport_list`
    std::vector<Viewport*> slot_group;
    std::vector<D3DRECT> clears;
    Sprite overlay;  // lays a viewport's colour and flash over it
    bool finalized = false;

    bool inactive = false;
    bool focus_event_sent = true;

    int fade_counter = 0;  // frames left: positive in a fade-out, negative in a fade-in
    int fade_duration = 0;
    int transition_state = 0;  // frames left, or `frozen`
    int transition_duration = 0;
    int vague = 0;
    Bitmap frozen_image;
    Bitmap transition_image;
};

// Null before start-up has made it and after shut-down.
inline Renderer* renderer = nullptr;

// For script methods: ends the process when the window has been closed, as `live_device` does.
Renderer& live_renderer();

// The display mode that fullscreen uses.
inline int display_width = 0;
inline int display_height = 0;

}  // namespace lvx
