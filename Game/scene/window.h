#pragma once

#include <array>
#include <memory>

#include "render/renderer_client.h"
#include "render/sprite.h"

namespace lvx {

// Everything about a window that `Window::initialize` puts back.
struct WindowSettings {
    bool disposed = false;
    bool visible = true;
    bool active = true;
    bool arrows_visible = true;
    bool pause = false;

    int x = 0;
    int y = 0;
    int z = 100;
    int ox = 0;
    int oy = 0;
    int padding = 8;
    int padding_bottom = 8;
    int opacity = 255;
    int back_opacity = 192;
    int contents_opacity = 255;
    int openness = 255;

    // A change of these, or of the windowskin, shows after `Window::refresh_skin`.
    int width = 0;
    int height = 0;
    int back_indent = 2;

    // Shared with script objects. Only the two bitmaps are ever null.
    std::shared_ptr<Bitmap> windowskin;
    std::shared_ptr<Bitmap> contents;
    std::shared_ptr<RectData> cursor_rect = std::make_shared<RectData>();
    std::shared_ptr<ToneValue> tone = std::make_shared<ToneValue>();

    RectData cursor_box;  // `cursor_rect` as it was last seen
    int blink_count = 0;
    int pause_tick = 0;  // runs through all the frames of the pause sign
};

// A framed panel with contents, a cursor, scroll arrows and a pause sign. It is no sprite itself, but lays
// out nine before each frame.
class Window : public WindowSettings {
public:
    ~Window();

    // Starts afresh, on the screen.
    void initialize(const RectData& rect);
    void dispose();

    void set_viewport(Viewport* viewport);
    void move(int new_x, int new_y, int new_width, int new_height);

    // Makes `blank` the contents, as large as the room inside the padding.
    void create_contents(std::shared_ptr<Bitmap> blank);

    // Composes the back, the frame and the cursor anew. Without a windowskin they stay as they are.
    void refresh_skin();

    // Takes note of `cursor_rect`, which scripts change in place.
    void check_cursor_rect();

    // One step of the cursor's blinking and of the pause sign.
    void update();

    void sync_sprites();

private:
    std::array<Sprite*, 9> parts();
    void refresh_cursor();
    void sync_panel(Sprite& sprite, int alpha) const;
    void sync_inner(Sprite& sprite, bool wanted, int left, int top, double above) const;
    void sync_arrows();

    // Which part of the contents is inside the padding.
    RectData contents_view() const {
        return {ox, oy, width - 2 * padding, height - padding - padding_bottom};
    }

    Sprite back_sprite;
    Sprite frame_sprite;
    Sprite contents_sprite;
    Sprite cursor_sprite;
    Sprite arrow_sprites[4];
    Sprite pause_sprite;
};

// Has every window lay out its sprites before a frame.
RendererClient& window_client();

}  // namespace lvx
