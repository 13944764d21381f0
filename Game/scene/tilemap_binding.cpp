/*
 * Exposes Tilemap to Ruby scripts. Setters check a table's shape and keep the Ruby object in a
 * hidden variable; a replaced map or flash table only marks the record dirty. The tiles are
 * rebuilt in the script's next update, which first takes the bitmaps, then hands both tables to
 * refresh and advances the animation counter.
 */
#include "scene/tilemap_binding.h"

#include "bitmap/bitmap_binding.h"
#include "host/runtime/table.h"
#include "render/viewport_binding.h"

namespace lvx {
namespace {

// The tables and the Array of tilesets live in hidden variables. The record sees them only during a call.

void tilemap_initialize(Object<Tilemap> self, std::optional<NilOr<Viewport>> given) {
    const NilOr<Viewport> viewport = given.value_or(NilOr<Viewport>{});
    self.keep("bitmaps", ruby_api.rb_ary_new2(slot_count));
    for (const char* table : {"mapdata", "flashdata", "flags"}) self.keep(table, Qnil);
    self.keep("viewport", viewport.value);
    self->initialize(viewport.get());
}

void update_textures(Tilemap& self, VALUE bitmaps) {
    for (int slot = 0; slot < slot_count; ++slot) {
        // Past the end of a short Array the entry is nil, which fails the check below with a
        // TypeError. All nine slots must therefore hold bitmaps before an update gets as far as
        // the tables.
        const VALUE entry = slot < rarray_len(bitmaps) ? rarray_ptr(bitmaps)[slot] : Qnil;
        ruby_api.rb_check_type(entry, T_DATA);
        self.textures[slot] = Object<Bitmap>::checked(entry).share();
    }
}

void tilemap_update(Live<Tilemap> self) {
    const VALUE bitmaps = self.hidden("bitmaps");
    if (bitmaps == Qnil) return;  // never initialised
    update_textures(*self, bitmaps);
    const NilOr<TableData> map{self.hidden("mapdata")};
    const NilOr<TableData> flash{self.hidden("flashdata")};
    // With no map this does nothing, yet the counter still advances.
    self->refresh(map.get(), flash.get());
    ++self->counter;
}

void check_shape(bool fits) {
    if (!fits) throw RgssError("wrong argument");
}

void replace_table(Live<Tilemap> self, const char* variable, VALUE table) {
    // Assigning the same table again costs no rebuild; cells written to it are noticed by refresh
    // through its modified mark.
    if (self.hidden(variable) == table) return;
    self.keep(variable, table);
    self->dirty = true;
}

void tilemap_set_map_data(Live<Tilemap> self, Object<TableData> table) {
    // Planes 0 to 2 hold tiles and plane 3 the shadows.
    check_shape(table->dimensions() == 3 && table->zsize == 4);
    replace_table(self, "mapdata", table.value);
}

void tilemap_set_flash_data(Live<Tilemap> self, NilOr<TableData> table) {
    check_shape(!table.get() || table.get()->dimensions() == 2);
    replace_table(self, "flashdata", table.value);
}

void tilemap_set_flags(Live<Tilemap> self, Object<TableData> table) {
    check_shape(table->dimensions() == 1);
    self.keep("flags", table.value);
    // Copies the flags now, so later writes to the table go unseen until it is assigned again.
    self->set_flags(*table);
}

template <auto Zoom>
void tilemap_set_zoom(Tilemap& self, float zoom) {
    // Zero, negatives and NaN become 1: -2 is stored as 1, while 0.5 stays.
    self.*Zoom = zoom > 0 ? zoom : 1;
}

}  // namespace

void define_tilemap_class() {
    const ScriptClass<Tilemap> tilemap;
    tilemap.chaining_method<tilemap_initialize>("initialize");
    tilemap.uncopyable();
    tilemap.disposable();
    tilemap.method<tilemap_update>("update");
    tilemap.hidden_getter<"bitmaps">("bitmaps");
    declare_viewport_property(tilemap);
    tilemap.hidden_getter<"mapdata">("map_data");
    tilemap.setter<tilemap_set_map_data>("map_data");
    tilemap.hidden_getter<"flashdata">("flash_data");
    tilemap.setter<tilemap_set_flash_data>("flash_data");
    tilemap.hidden_getter<"flags">("flags");
    tilemap.setter<tilemap_set_flags>("flags");
    tilemap.property<&Tilemap::visible>("visible");
    tilemap.property<&Tilemap::ox>("ox");
    tilemap.property<&Tilemap::oy>("oy");
    tilemap.getter<&Tilemap::zoom_x>("zoom_x");
    tilemap.setter<tilemap_set_zoom<&Tilemap::zoom_x>>("zoom_x");
    tilemap.getter<&Tilemap::zoom_y>("zoom_y");
    tilemap.setter<tilemap_set_zoom<&Tilemap::zoom_y>>("zoom_y");
}

}  // namespace lvx
