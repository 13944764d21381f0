#include "scene/window.h"

#include <vector>

#include "host/runtime/script_error.h"
#include "scene/windowskin.h"

namespace lvx {
namespace {

constexpr int blink_period = 40;
constexpr int ticks_per_pause_frame = 16;

// Never destroyed, since windows may outlive static destruction.
std::vector<Window*>& window_list = *new std::vector<Window*>;

class WindowClient final : public RendererClient {
    void before_frame() override {
        for (Window* window : window_list) window->sync_sprites();
    }

    void device_closing() override { window_list.clear(); }
};

constexpr int blink_alpha(int count) { return count < blink_period / 2 ? 255 - 8 * count : 8 * count - 65; }

// A picture that the device cannot hold is no error here: it is left without pixels, like one of no size.
void make_blank(Bitmap& bitmap, int width, int height) {
    if (bitmap.width == width && bitmap.height == height) return bitmap.clear();
    try {
        bitmap.create_texture(width, height);
    } catch (const RgssError&) {
        bitmap.create_texture(0, 0);
        report_shortage("A window's picture could not be made: that part of it is left out of the frame.");
    }
}

// Gives the sprite a transparent picture of its own to show.
Bitmap& blank_picture(Sprite& sprite, int width, int height) {
    auto picture = sprite.bitmap ? sprite.bitmap : std::make_shared<Bitmap>();
    make_blank(*picture, width, height);
    sprite.set_bitmap(std::move(picture));
    return *sprite.bitmap;
}

}  // namespace

RendererClient& window_client() {
    static WindowClient client;
    return client;
}

Window::~Window() { std::erase(window_list, this); }

// In the order of their serials, which puts the frame above the back.
std::array<Sprite*, 9> Window::parts() {
    auto& [up, left, right, down] = arrow_sprites;
    return {&back_sprite, &frame_sprite, &contents_sprite, &cursor_sprite, &up, &left,
            &right,       &down,         &pause_sprite};
}

void Window::initialize(const RectData& rect) {
    static_cast<WindowSettings&>(*this) = {};
    for (Sprite* part : parts()) part->reset();
    move(rect.x, rect.y, rect.width, rect.height);
    set_viewport(nullptr);
}

void Window::dispose() {
    disposed = true;
    std::erase(window_list, this);
    for (Sprite* part : parts()) part->dispose();
    windowskin.reset();
    contents.reset();
}

// This is also how a window comes back after `Graphics.__reset__`.
void Window::set_viewport(Viewport* viewport) {
    if (std::ranges::find(window_list, this) == window_list.end()) window_list.push_back(this);
    for (Sprite* part : parts()) part->set_viewport(viewport);
}

void Window::move(int new_x, int new_y, int new_width, int new_height) {
    x = new_x;
    y = new_y;
    width = new_width;
    height = new_height;
    refresh_skin();
}

void Window::create_contents(std::shared_ptr<Bitmap> blank) {
    make_blank(*blank, contents_view().width, contents_view().height);
    contents = std::move(blank);
}

void Window::refresh_skin() {
    if (!windowskin) return;
    compose_back(blank_picture(back_sprite, width, height), *windowskin, back_indent);
    compose_frame(blank_picture(frame_sprite, width, height), *windowskin);
    for (Sprite& arrow : arrow_sprites) arrow.bitmap = windowskin;
    pause_sprite.bitmap = windowskin;
    refresh_cursor();
}

void Window::check_cursor_rect() {
    const bool resized = cursor_rect->width != cursor_box.width || cursor_rect->height != cursor_box.height;
    if (resized && windowskin) refresh_cursor();
    cursor_box = *cursor_rect;
}

void Window::refresh_cursor() {
    cursor_box = *cursor_rect;
    compose_cursor(blank_picture(cursor_sprite, cursor_box.width, cursor_box.height), *windowskin);
}

void Window::update() {
    if (!active) return;
    blink_count = (blink_count + 1) % blink_period;
    pause_tick = (pause_tick + 1) % (pause_frames * ticks_per_pause_frame);
}

void Window::sync_sprites() {
    check_cursor_rect();

    sync_panel(back_sprite, back_opacity * opacity / 255);
    *back_sprite.tone = *tone;
    sync_panel(frame_sprite, opacity);

    sync_inner(cursor_sprite, !Area::of(cursor_box).empty(), padding + cursor_box.x - ox,
               padding + cursor_box.y - oy, 0.1);
    cursor_sprite.opacity = blink_alpha(blink_count) * contents_opacity / 255;

    sync_inner(contents_sprite, true, padding, padding, 0.2);
    contents_sprite.opacity = contents_opacity;
    contents_sprite.bitmap = contents;
    *contents_sprite.src_rect = contents_view();

    sync_inner(pause_sprite, pause, width / 2 - 8, height - 16, 0.3);
    *pause_sprite.src_rect = pause_region(pause_tick / ticks_per_pause_frame);
    sync_arrows();
}

// The back and the frame open from the window's middle.
void Window::sync_panel(Sprite& sprite, int alpha) const {
    sprite.visible = visible && width > 0 && height > 0;
    sprite.x = x;
    sprite.y = y + height / 2;
    sprite.z = z;
    sprite.oy = height / 2;
    sprite.zoom_y = openness / 255.0f;
    sprite.opacity = alpha;
}

// All the rest shows only while the window is fully open.
void Window::sync_inner(Sprite& sprite, bool wanted, int left, int top, double above) const {
    sprite.visible = wanted && frame_sprite.visible && openness == 255;
    sprite.x = x + left;
    sprite.y = y + top;
    sprite.z = z + above;
}

void Window::sync_arrows() {
    const Area view = Area::of(contents_view());
    const struct {
        bool more_to_see;
        int left;
        int top;
    } arrows[] = {
        {view.top > 0, width / 2 - 8, 4},
        {view.left > 0, 4, height / 2 - 8},
        {view.right < (contents ? contents->width : 0), width - 12, height / 2 - 8},
        {view.bottom < (contents ? contents->height : 0), width / 2 - 8, height - 12},
    };
    for (std::size_t i = 0; i < std::size(arrows); ++i) {
        sync_inner(arrow_sprites[i], arrows_visible && arrows[i].more_to_see, arrows[i].left, arrows[i].top,
                   0.3);
        *arrow_sprites[i].src_rect = arrow_regions[i];
    }
}

}  // namespace lvx
