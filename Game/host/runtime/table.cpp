/*
 * Reads and writes single cells of a script Table. Both methods convert the indices to a Position
 * before asking for the cell, since a conversion can run script code that resizes the table.
 */
#include "host/runtime/table.h"

#include <array>

#include "host/runtime/argument.h"
#include "host/runtime/guard.h"

namespace lvx {
namespace {

using Position = std::array<int, 3>;

Position read_position(VALUE self, int count, const VALUE* argv) {
    ruby_api.rb_check_type(self, T_DATA);
    const int dimensions = Access<TableData>::get(self).dimensions();
    check_arity(count, dimensions, dimensions);
    // Axes the table lacks stay 0: `t[2, 1]` on a two-dimensional table gives {2, 1, 0}.
    Position position{};
    for (int axis = 0; axis < std::min(count, 3); ++axis) position[axis] = from_script<int>(argv[axis]);
    return position;
}

std::int16_t* cell_at(VALUE self, const Position& position) {
    return Access<TableData>::get(self).cell(position[0], position[1], position[2]);
}

}  // namespace

VALUE table_get(int argc, const VALUE* argv, VALUE self) {
    return guarded([&] {
        const std::int16_t* cell = cell_at(self, read_position(self, argc, argv));
        return cell ? make_fixnum(*cell) : Qnil;
    });
}

VALUE table_set(int argc, const VALUE* argv, VALUE self) {
    return guarded([&] {
        // The last argument is the value, not an index. With no arguments the count is -1, and the
        // arity check raises before argv is read.
        const Position position = read_position(self, argc - 1, argv);
        // Outside the table the answer is nil before the value is converted, so an unsuitable
        // value raises nothing.
        if (!cell_at(self, position)) return Qnil;
        const VALUE value = argv[argc - 1];
        const int number = from_script<int>(value);
        // Looked up again, because the conversion can run script code that resizes the table.
        std::int16_t* const cell = cell_at(self, position);
        if (!cell) return Qnil;
        *cell = static_cast<std::int16_t>(number);
        Access<TableData>::get(self).set_modified(true);
        return value;
    });
}

}  // namespace lvx
