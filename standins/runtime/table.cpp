/*
 * Gives Ruby the class Table, a grid of 16-bit cells with one to three axes. Creating and resizing
 * both go through resize, while the element accessors come from site_table_get and site_table_set.
 * Copying, dumping and loading are written in Ruby on top of three private methods, which report
 * the dimensions and move the cells as raw bytes.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "standin.h"

namespace {

// Axes that are not in use have size 1, so the same arithmetic serves one, two and three
// dimensions. A new table has x size 0 and thus no cells.
struct Table {
    std::size_t cell_count() const { return std::size_t(sizes[0]) * sizes[1] * sizes[2]; }
    // x runs fastest, then y, then z. With sizes 4, 3, 2 the cell (1, 1, 1) is number 1 + 4 * (1 +
    // 3 * 1) = 17. The indices are not checked here.
    std::int16_t& cell(int x, int y, int z) const { return cells[x + sizes[0] * (y + sizes[1] * z)]; }

    // Leaves `cells` dangling, so the caller must at once replace or delete the table, as both
    // callers do.
    void free_cells() const {
        if (cells) standin::spoil(cells, cell_count() * sizeof *cells);
        ruby_xfree(cells);
    }

    std::uintptr_t first_words[2]{};
    int dimensions = 1;
    int sizes[3]{0, 1, 1};
    std::uintptr_t seventh_word = 0;
    std::int16_t* cells = nullptr;
};

Table& table_of(VALUE self) { return *static_cast<Table*>(DATA_PTR(self)); }

void free_table(void* data) {
    Table* const table = static_cast<Table*>(data);
    table->free_cells();
    standin::spoil(table, sizeof *table);
    delete table;
}

// No mark function is needed, since a table refers to no Ruby object.
VALUE allocate(VALUE klass) { return rb_data_object_wrap(klass, new Table, nullptr, free_table); }

// Keeps the cells that still fit. Like any change that the player's `[]=` did not make, it leaves no mark.
VALUE resize(int argc, VALUE* argv, VALUE self) {
    // The nearest allowed count is the expected one: 0 arguments report 1, and 5 report 3.
    standin_raise_arity_error(std::clamp(argc, 1, 3), argc);
    Table resized;
    resized.dimensions = argc;
    for (int axis = 0; axis < argc; ++axis) resized.sizes[axis] = std::max(NUM2INT(argv[axis]), 0);
    // Multiplied as doubles, since the product of three ints could overflow. The bound is
    // 134217728 cells, or 256 MiB.
    if (1.0 * resized.sizes[0] * resized.sizes[1] * resized.sizes[2] > 1 << 27) {
        rb_raise(rb_eArgError, "table too big");
    }
    // The cells start at zero. This is the last step that can raise, and the old table is still
    // untouched, so a failed resize changes nothing.
    resized.cells = static_cast<std::int16_t*>(ruby_xcalloc(resized.cell_count(), sizeof(std::int16_t)));

    Table& table = table_of(self);
    if (table.cell_count() > 0 && resized.cell_count() > 0) {
        const auto shared = [&](int axis) { return std::min(table.sizes[axis], resized.sizes[axis]); };
        for (int z = 0; z < shared(2); ++z) {
            for (int y = 0; y < shared(1); ++y) {
                // A row lies in one piece, so it is copied whole. Going from 4 by 2 to 3 by 5
                // copies three cells in each of two rows.
                std::copy_n(&table.cell(0, y, z), shared(0), &resized.cell(0, y, z));
            }
        }
    }
    table.free_cells();
    table = resized;
    return self;
}

template <int Axis>
VALUE size(VALUE self) {
    return INT2NUM(table_of(self).sizes[Axis]);
}

// The sign of the field is not part of the count: -2 is reported as 2.
VALUE dimensions(VALUE self) { return INT2NUM(std::abs(table_of(self).dimensions)); }

VALUE cell_bytes(VALUE self) {
    const Table& table = table_of(self);
    return rb_str_new(reinterpret_cast<char*>(table.cells), table.cell_count() * sizeof *table.cells);
}

VALUE set_cell_bytes(VALUE self, VALUE bytes) {
    // StringValue may put a converted string into `bytes`, so it has to run before the pointer is
    // taken below.
    const std::size_t given = RSTRING_LEN(StringValue(bytes));
    const Table& table = table_of(self);
    // Surplus bytes are ignored, and cells beyond the given bytes keep their values.
    std::copy_n(RSTRING_PTR(bytes), std::min(given, table.cell_count() * sizeof *table.cells),
                reinterpret_cast<char*>(table.cells));
    return self;
}

// A dump is five 32-bit numbers, 20 bytes, and then the cells. For a 20 by 15 table they are 2,
// 20, 15, 1, 300; restore reads the first four, calls resize(20, 15), and takes the cells from
// byte 20 on.
constexpr const char* other_methods = R"ruby(
class Table
  def initialize_copy(source) = restore(source._dump(0))
  def _dump(_level) = [dimensions, xsize, ysize, zsize, xsize * ysize * zsize].pack("l5") + cell_bytes
  def self._load(bytes) = allocate.send(:restore, bytes)

  private def restore(bytes)
    dimensions, *sizes = bytes.unpack("l4")
    resize(*sizes.first(dimensions))
    set_cell_bytes(bytes.byteslice(20..))
  end
end)ruby";

}  // namespace

VALUE standin::define_table() {
    const VALUE klass = rb_define_class("Table", rb_cObject);
    rb_define_alloc_func(klass, allocate);
    rb_define_method(klass, "initialize", resize, -1);
    rb_define_method(klass, "resize", resize, -1);
    rb_define_method(klass, "xsize", size<0>, 0);
    rb_define_method(klass, "ysize", size<1>, 0);
    rb_define_method(klass, "zsize", size<2>, 0);
    rb_define_method(klass, "[]", site_table_get(), -1);
    rb_define_method(klass, "[]=", site_table_set(), -1);
    rb_define_private_method(klass, "dimensions", dimensions, 0);
    rb_define_private_method(klass, "cell_bytes", cell_bytes, 0);
    rb_define_private_method(klass, "set_cell_bytes", set_cell_bytes, 1);
    rb_eval_string(other_methods);
    return klass;
}
