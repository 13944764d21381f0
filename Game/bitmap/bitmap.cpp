/*
 * Memory is charged before a texture is made, and a new Storage takes the old one's place only
 * when it is complete, so a failed load or resize leaves the earlier picture alone. CPU work goes
 * through `lock`, which leaves the texture locked and gathers the changed areas into one
 * rectangle; `unlock` hands that rectangle to Direct3D. `texture` ends the lock before the
 * renderer gets the texture, and settles the charge for the driver's copy. `leave_device` has to
 * run before `enter_device`, which rebuilds each texture from pixels saved in system memory.
 */
#include "bitmap/bitmap.h"

#include <d3dx9.h>

#include "bitmap/blend.h"
#include "bitmap/device.h"
#include "bitmap/fill.h"
#include "host/runtime/resource_file.h"
#include "host/runtime/script_error.h"

namespace lvx {
namespace {

// Widening the first factor makes the whole product 64-bit: 640 by 480 gives 640 * 480 * 4 =
// 1,228,800 bytes.
std::uint64_t texture_bytes(int width, int height) { return std::uint64_t(width) * height * sizeof(Color); }

// The room for the picture and for the driver's copy of it, which is due until the picture is first drawn.
bool charge_picture(Bitmap::Storage& storage, std::uint64_t bytes) {
    storage.charge = picture_memory.take(bytes, 1);
    if (storage.charge) storage.copy_due = copies_due.force(bytes);
    return static_cast<bool>(storage.charge);
}

// Empty when the device cannot hold it, or the process has no room. D3DX alone would quietly make a smaller
// one.
Bitmap::Storage new_texture(int width, int height) {
    Bitmap::Storage made;
    if (!fits_device(width, height) || !charge_picture(made, texture_bytes(width, height))) return {};
    D3DXCreateTexture(d3d_device, width, height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, made.texture.put());

    // A driver may put off taking the memory until the first lock.
    D3DLOCKED_RECT rows;
    // The trial lock brings such a failure forward to here, while the caller still has its old
    // picture to keep.
    if (!made.texture || FAILED(made.texture->LockRect(0, &rows, nullptr, 0))) return {};
    made.texture->UnlockRect(0);
    return made;
}

}  // namespace

Bitmap::Bitmap(int width, int height) { create_texture(width, height); }

// The lock must end while `storage` still holds the texture, so before the members are destroyed.
Bitmap::~Bitmap() { unlock(); }

void Bitmap::create_texture(int new_width, int new_height) {
    // Taking a picture of the same size again, as freezes and snapshots do, needs no room for a second one.
    if (!storage.texture || new_width != width || new_height != height) {
        Storage created = new_texture(new_width, new_height);
        // A missing texture is an error only when both sides are at least 1. Otherwise the bitmap
        // simply has no pixels, and a size of -5 by 10 is stored as 0 by 10.
        if (!created.texture && new_width > 0 && new_height > 0) {
            if (!fits_device(new_width, new_height)) throw RgssError("failed to create bitmap");
            throw NoRoomError("failed to create bitmap");
        }
        replace(std::move(created), std::max(new_width, 0), std::max(new_height, 0));
    }
    disposed = false;
    clear();  // Direct3D promises nothing about a new texture's contents
}

bool Bitmap::load_archive(std::string_view name) {
    const ArchivedFile file(name);
    // An entry that is there but cannot be decoded throws, whereas a missing one gives false and
    // lets `load` go on to the disk.
    if (file && !decode(file.bytes())) throw RgssError("failed to create bitmap \n" + std::string(name));
    return static_cast<bool>(file);
}

bool Bitmap::load_file(const std::wstring& path) {
    const std::optional<FileBytes> image = read_disk_file(path);
    return image && decode(*image);
}

void Bitmap::load(std::string_view name) {
    if (!load_archive(name) && !load_file(resource_path(name))) throw MissingFileError(std::string(name));
}

bool Bitmap::decode(std::span<const std::uint8_t> image) {
    if (!room_for_image_codec(image.size())) throw NoRoomError("failed to create bitmap");
    // The size is read from the image first, so that it can be checked and charged before D3DX
    // makes the texture.
    D3DXIMAGE_INFO info;
    if (FAILED(D3DXGetImageInfoFromFileInMemory(image.data(), image.size(), &info))) return false;
    if (!fits_device(info.Width, info.Height)) throw RgssError("failed to create bitmap");
    Storage decoded;
    if (!charge_picture(decoded, texture_bytes(info.Width, info.Height)))
        throw NoRoomError("failed to create bitmap");
    // The NONPOW2 defaults keep the image's own size instead of rounding it up to a power of two,
    // so the texture matches the width and height stored below.
    D3DXCreateTextureFromFileInMemoryEx(d3d_device, image.data(), image.size(), D3DX_DEFAULT_NONPOW2,
                                        D3DX_DEFAULT_NONPOW2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                        D3DX_DEFAULT, 0, 0, nullptr, nullptr, decoded.texture.put());
    if (!decoded.texture) return false;
    replace(std::move(decoded), info.Width, info.Height);
    return true;
}

void Bitmap::replace(Storage created, int new_width, int new_height) {
    // This comes first because it needs the old texture, and because `locked` points into that
    // texture's memory.
    unlock();
    storage = std::move(created);
    width = new_width;
    height = new_height;
    disposed = false;
}

void Bitmap::dispose() {
    replace({}, width, height);
    // Set after `replace`, which clears the flag. Width and height outlive the pixels.
    disposed = true;
}

Pixels Bitmap::lock(const Area& changed) {
    D3DLOCKED_RECT rows;
    // The whole texture is locked even for a small change, since later calls reuse this view.
    // Without the flag, Direct3D would take all of it as changed.
    if (!locked.origin && storage.texture &&
        SUCCEEDED(storage.texture->LockRect(0, &rows, nullptr, D3DLOCK_NO_DIRTY_UPDATE))) {
        locked = to_pixels(rows, width, height);
    }
    mark_changed(changed);
    return locked;
}

void Bitmap::mark_changed(const Area& changed) {
    // One rectangle stands for all changes since the lock, so two distant ones also upload what
    // lies between them.
    dirty = dirty.united(changed.clipped(locked.width, locked.height));
}

void Bitmap::unlock() {
    if (!locked.origin) return;
    storage.texture->UnlockRect(0);
    // After a lock that was only read from, nothing is uploaded.
    if (!dirty.empty()) {
        const RECT changed = to_rect(dirty);
        storage.texture->AddDirtyRect(&changed);
    }
    locked = {};
    dirty = {};
}

void Bitmap::blend(const Area& to, Bitmap& source, const Area& from, int opacity) {
    // When the source is this bitmap, the second of the two calls finds the texture locked and
    // returns the same view.
    lvx::blend(lock(to), to, source.read(), from, opacity);
}

void Bitmap::blend_tiled(Bitmap& source, const Area& to, const Area& from) {
    lvx::blend_tiled(lock(to), to, source.read(), from);
}

void Bitmap::fill(const Area& area, Color color) { lvx::fill(lock(area), area, color); }

void Bitmap::gradient_fill(const Area& area, Color first, Color second, bool vertical) {
    lvx::gradient_fill(lock(area), area, first, second, vertical);
}

Area Bitmap::nearest_pixel(int x, int y) const {
    // With a width of 10, x = -3 gives 0 and x = 12 gives 9. A width of 0 also gives 0, which is
    // why `get_pixel` has to test for pixels itself.
    return Area::of({std::max(std::min(x, width - 1), 0), std::max(std::min(y, height - 1), 0), 1, 1});
}

Color Bitmap::get_pixel(int x, int y) {
    const Pixels pixels = read();
    const Area place = nearest_pixel(x, y);
    return pixels.origin ? pixels.row(place.top)[place.left] : Color{};
}

void Bitmap::set_pixel(int x, int y, Color color) { fill(nearest_pixel(x, y), color); }

IDirect3DTexture9* Bitmap::texture() {
    unlock();
    if (storage.copy_due) {
        // On a shortage the charge stays due, so the next call asks again.
        if (!room_for_copy(storage.copy_due.size())) {
            report_shortage("Not enough memory to draw a picture: it is left out of the frame.");
            return nullptr;
        }
        // The driver takes it on a thread of its own.
        MemoryBudget::unsettled += storage.copy_due.size();
        storage.copy_due.reset();
    }
    return storage.texture.get();
}

void Bitmap::copies_due_again() {
    for_each([](Bitmap& bitmap) {
        // A picture whose copy is still due must not be charged for it twice.
        if (bitmap.storage.texture && !bitmap.storage.copy_due) {
            bitmap.storage.copy_due = copies_due.force(texture_bytes(bitmap.width, bitmap.height));
        }
    });
}

void Bitmap::leave_device() {
    for_each([](Bitmap& bitmap) {
        const Pixels pixels = bitmap.read();
        if (!pixels.origin) return;
        bitmap.in_transit.resize(pixels.width * pixels.height);
        // The copy must be finished before `replace` ends the lock that `pixels` depends on. The
        // size is kept for `enter_device`.
        copy_pixels(pixels, {bitmap.in_transit.data(), pixels.width, pixels.width, pixels.height});
        bitmap.replace({}, pixels.width, pixels.height);
    });
}

void Bitmap::enter_device() {
    for_each([](Bitmap& bitmap) {
        // Taking the pixels out frees them at the end of each turn, and makes a second call do
        // nothing.
        std::vector<Color> saved = std::exchange(bitmap.in_transit, {});
        if (saved.empty()) return;
        bitmap.storage = new_texture(bitmap.width, bitmap.height);
        copy_pixels({saved.data(), bitmap.width, bitmap.width, bitmap.height}, bitmap.lock_all());
    });
}

}  // namespace lvx
