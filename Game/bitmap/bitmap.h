#pragma once

#include <d3d9.h>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap/pixels.h"
#include "host/runtime/listed.h"
#include "host/runtime/memory_budget.h"
#include "host/runtime/owners.h"

namespace lvx {

struct Font;

// One picture, held in one managed texture that the CPU draws into and the renderer draws from.
//
// The texture stays locked from the first CPU access until the device next needs it. So a run of small
// operations costs one lock and one upload, and operations can nest or share a bitmap freely.
// A bitmap without pixels (new, disposed, or with a side below 1) is harmless in every operation.
class Bitmap : public Listed<Bitmap> {
public:
    Bitmap() = default;
    Bitmap(int width, int height);
    ~Bitmap();

    // Each of these replaces the picture, and leaves the bitmap as it was when it fails. All throw
    // for a picture that the device cannot hold.
    void create_texture(int width, int height);  // transparent
    bool load_archive(std::string_view name);    // false when it is not there; throws when it is no image
    bool load_file(const std::wstring& path);
    void load(std::string_view name);  // from the archive, else from disk; throws MissingFileError

    void dispose();

    // The whole picture, of which the caller may change `changed`: only that is uploaded.
    // The view is valid until `texture` is called or the picture is replaced.
    Pixels lock(const Area& changed);
    Pixels lock_all() { return lock({0, 0, width, height}); }
    Pixels read() { return lock({}); }
    void mark_changed(const Area& changed);  // for a caller that learns it only while it draws

    // Drawing, as blend.h and fill.h describe it. The source may be this very bitmap.
    void blend(const Area& to, Bitmap& source, const Area& from, int opacity);
    void blend_tiled(Bitmap& source, const Area& to, const Area& from);
    void fill(const Area& area, Color color);
    void gradient_fill(const Area& area, Color first, Color second, bool vertical);
    void clear() { fill({0, 0, width, height}, {}); }

    // Coordinates outside the picture stand for the nearest pixel inside it.
    Color get_pixel(int x, int y);
    void set_pixel(int x, int y, Color color);

    // The texture, up to date and ready to be drawn; null without pixels, and while the process has no room
    // for the driver's copy of a picture that was never drawn.
    IDirect3DTexture9* texture();

    // After a device reset, which may have let go of the driver's copies of the pictures.
    static void copies_due_again();

    // Carry every picture over to a new device, by way of system memory.
    static void leave_device();
    static void enter_device();

    int width = 0;
    int height = 0;
    bool disposed = false;
    std::shared_ptr<Font> font;

    struct Storage {
        ComPtr<IDirect3DTexture9> texture;
        MemoryCharge charge;
        MemoryCharge copy_due;  // until the picture is first drawn
    };

private:
    bool decode(std::span<const std::uint8_t> image);
    void replace(Storage created, int new_width, int new_height);
    void unlock();
    Area nearest_pixel(int x, int y) const;

    Storage storage;
    Pixels locked;
    Area dirty;
    std::vector<Color> in_transit;
};

}  // namespace lvx
