#include <cstdint>
#include <vector>

#include "standin.h"

namespace {

struct Rect {
    std::uintptr_t first_words[2];
    int numbers[4];  // x, y, width, height
};

VALUE klass;

int* numbers_of(VALUE self) { return static_cast<Rect*>(DATA_PTR(self))->numbers; }

// Records that were freed, for the next Rects to take: scripts make and drop Rects by the thousand, and the
// heap is slow to give and take such small blocks. Beyond the bound, freed records go back to the heap. The
// list has its room from the start, since the collector frees records where nothing may throw. Never
// destroyed, since the interpreter frees its last objects late.
constexpr std::size_t free_records_kept = 1 << 16;
std::vector<Rect*>& free_records = *[] {
    auto* records = new std::vector<Rect*>;
    records->reserve(free_records_kept);
    return records;
}();

Rect* new_record() {
    if (free_records.empty()) return new Rect;
    Rect* const record = free_records.back();
    free_records.pop_back();
    return record;
}

// A freed record stays overwritten until a new Rect takes it.
void free_rect(void* rect) {
    standin::spoil(rect, sizeof(Rect));
    if (free_records.size() < free_records_kept) {
        free_records.push_back(static_cast<Rect*>(rect));
    } else {
        delete static_cast<Rect*>(rect);
    }
}

// Freed as soon as the collector finds it dead, with no finalizer to wait for. It refers to no object, so no
// write of its needs a barrier.
constexpr rb_data_type_t rect_type{.wrap_struct_name = "Rect",
                                   .function = {.dmark = nullptr,
                                                .dfree = free_rect,
                                                .dsize = [](const void*) { return sizeof(Rect); },
                                                .dcompact = nullptr,
                                                .reserved = {}},
                                   .parent = nullptr,
                                   .data = nullptr,
                                   .flags = RUBY_TYPED_FREE_IMMEDIATELY | RUBY_TYPED_WB_PROTECTED};

VALUE allocate(VALUE of_class) {
    Rect* const record = new_record();
    *record = {};
    return rb_data_typed_object_wrap(of_class, record, &rect_type);
}

template <int Index>
VALUE get(VALUE self) {
    return INT2NUM(numbers_of(self)[Index]);
}

template <int Index>
VALUE set(VALUE self, VALUE number) {
    numbers_of(self)[Index] = NUM2INT(number);
    return number;
}

template <int Index>
void define_number(const std::string& name) {
    rb_define_method(klass, name.c_str(), get<Index>, 0);
    rb_define_method(klass, (name + '=').c_str(), set<Index>, 1);
}

constexpr const char* other_methods = R"ruby(
class Rect
  def initialize(*numbers) = numbers.empty? || set(*numbers)
  def initialize_copy(source) = set(source)
  def empty = set(0, 0, 0, 0)
  def ==(other) = other.is_a?(Rect) && to_s == other.to_s
  def to_s = "(#{x}, #{y}, #{width}, #{height})"
  def inspect = to_s
  def _dump(_level) = [x, y, width, height].pack("l4")
  def self._load(bytes) = new(*bytes.unpack("l4"))

  def set(*numbers)
    numbers = %i[x y width height].map { numbers[0].send(_1) } if numbers in [Rect]
    raise ArgumentError, "wrong number of arguments (#{numbers.size} for 4)" unless numbers.size == 4
    self.x, self.y, self.width, self.height = numbers
    self
  end
end)ruby";

}  // namespace

VALUE standin::rect_class() { return klass; }

bool standin::is_rect(VALUE object) { return rb_typeddata_is_kind_of(object, &rect_type); }

extern "C" {

void standin_define_rect() {
    klass = rb_define_class("Rect", rb_cObject);
    rb_define_alloc_func(klass, allocate);
    define_number<0>("x");
    define_number<1>("y");
    define_number<2>("width");
    define_number<3>("height");
    rb_eval_string(other_methods);
}

// The caller is to fill all four numbers, so they start as nonsense.
VALUE standin_rect_new() {
    const VALUE rect = allocate(klass);
    standin::spoil(numbers_of(rect), sizeof Rect::numbers);
    return rect;
}
}
