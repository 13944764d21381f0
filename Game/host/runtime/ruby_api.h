#pragma once

#include <cstdint>

#include "host/runtime/timespec.h"
#include "host/runtime/value.h"

namespace lvx {

struct ArchiveFile;
struct FontEntry;
struct FontRegistry;
struct LaunchConfig;

// The time value that `rb_thread_wait_for` takes.
struct Timeval {
    long seconds;
    long microseconds;
};

// Every way into the runtime library, which exports none of them by name. The offsets hold only for the
// build that passes the fingerprint check.
//
// A script exception is a longjmp: no destructor runs on its way. Hold no lock, string or owner across
// an entry that can raise or run script code.
struct RubyApiTable {
    using Method = void (*)();  // any signature; the argument count tells the runtime which
    using Callback = void (*)(void* data);

    RubyApiTable() = default;
    explicit RubyApiTable(LaunchConfig& config);

    // The runtime makes these as its class set-up goes along; the hooks copy each when it exists.
    void copy_object_class() { rb_cObject = global<VALUE>(0x2AC098); }
    void copy_font_registry() { font_registry = global<FontRegistry*>(0x25EB00); }
    void copy_runtime_classes() {
        rb_eTypeError = global<VALUE>(0x2AC120);
        rgss_error_class = global<VALUE>(0x263018);
        rect_class = global<VALUE>(0x26A088);
        table_class = global<VALUE>(0x26A0AC);
    }

    static Timespec float_to_timespec(VALUE seconds) { return Timespec::from_seconds(rfloat_value(seconds)); }

private:
    struct Address {
        std::uintptr_t value;
        template <class Target>
        operator Target*() const {
            return reinterpret_cast<Target*>(value);
        }
    };

    Address at(std::uintptr_t offset) const { return {module_base + offset}; }

    template <class Word>
    Word global(std::uintptr_t offset) const {
        return *reinterpret_cast<Word*>(module_base + offset);
    }

public:
    std::uintptr_t module_base = 0;
    LaunchConfig* launch_config = nullptr;

    // Defining
    VALUE (*rb_define_class)(const char* name, VALUE superclass) = at(0x5E740);
    VALUE (*rb_define_class_id_under)(VALUE outer, ID name, VALUE superclass) = at(0x5E840);
    VALUE (*rb_define_module)(const char* name) = at(0x5E990);
    VALUE (*rb_define_module_under)(VALUE outer, const char* name) = at(0x5F6E0);
    void (*rb_define_alloc_func)(VALUE klass, VALUE (*allocate)(VALUE klass)) = at(0x32E20);
    void (*rb_define_method)(VALUE klass, const char* name, Method, int argc) = at(0x5EF70);
    void (*rb_define_singleton_method)(VALUE object, const char* name, Method, int argc) = at(0x5F1E0);
    void (*rb_define_const)(VALUE module, const char* name, VALUE value) = at(0x682A0);
    ID (*rb_intern)(const char* name) = at(0x48400);

    // Running script code
    VALUE (*rb_eval_string)(const char* source) = at(0x30410);
    VALUE (*rb_eval_string_protect)(const char* source, int* state) = at(0x30440);
    int (*rb_block_given_p)() = at(0x6A030);
    VALUE (*rb_yield)(VALUE value) = at(0x30D80);
    VALUE (*rb_enumeratorize)(VALUE object, VALUE method, int argc, VALUE* argv) = at(0xACF00);
    ID (*rb_frame_this_func)() = at(0x6A420);
    void (*rb_thread_wait_for)(Timeval time) = at(0x93D30);

    // Objects
    VALUE (*rb_data_object_alloc)(VALUE klass, void* data, Callback mark, Callback free) = at(0x59360);
    int (*rb_type)(VALUE object) = at(0xAC60);
    VALUE (*rb_class_of)(VALUE object) = at(0xF190);
    VALUE (*rb_obj_class)(VALUE object) = at(0x32F70);
    const char* (*rb_class2name)(VALUE klass) = at(0x68600);
    VALUE (*rb_obj_is_kind_of)(VALUE object, VALUE klass) = at(0x334F0);
    VALUE (*rb_obj_is_instance_of)(VALUE object, VALUE klass) = at(0x334A0);
    VALUE (*rb_iv_get)(VALUE object, const char* name) = at(0x683B0);
    VALUE (*rb_iv_set)(VALUE object, const char* name, VALUE value) = at(0x683D0);

    // Numbers, strings and arrays
    long (*rb_num2long)(VALUE number) = at(0x19390);
    double (*rb_num2dbl)(VALUE number) = at(0x34DD0);
    VALUE (*rb_float_new)(double number) = at(0x5A250);
    VALUE (*rb_str_new)(const char* bytes, long length) = at(0x364C0);
    VALUE (*rb_str_new_cstr)(const char* text) = at(0xC580);
    VALUE (*rb_string_value)(VALUE* string) = at(0x37C70);
    char* (*rb_string_value_ptr)(VALUE* string) = at(0x37CA0);
    VALUE (*rb_obj_as_string)(VALUE object) = at(0x36E70);
    VALUE (*rb_sym_to_s)(VALUE symbol) = at(0x40910);
    VALUE (*rb_ary_new)() = at(0x88F70);
    VALUE (*rb_ary_new2)(long capacity) = at(0x88F50);
    VALUE (*rb_ary_push)(VALUE array, VALUE item) = at(0x8D450);

    // Checking and raising
    int (*rb_scan_args)(int argc, const VALUE* argv, const char* format, ...) = at(0x5F380);
    void (*raise_arity_error)(int expected, int given) = at(0xCC00);  // returns when they are equal
    void (*rb_check_type)(VALUE object, int type) = at(0x27090);
    void (*rb_check_frozen)(VALUE object) = at(0x26730);
    void (*rb_raise)(VALUE klass, const char* format, ...) = at(0x26440);
    void (*rb_sys_fail)(const char* name) = at(0x265D0);
    int* (*errno_location)() = at(0x17F59D);

    // The runtime's own services
    void (*resolve_resource_path)(const char* name, wchar_t path[260]) = at(0xDB20);
    ArchiveFile* (*archive_file_open)(const char* name) = at(0xCAE0);
    void(__thiscall* archive_file_release)(ArchiveFile* file, int one) = at(0x1C3D0);
    FontEntry*(__thiscall* font_registry_find)(FontRegistry* registry, const wchar_t* name) = at(0xAD10);
    bool(__thiscall* font_entry_exists)(FontEntry* entry) = at(0x19C30);
    VALUE (*rect_new)() = at(0x12130);
    void (*exit_process)(int status) = at(0x17F1FE);

    VALUE rb_cObject{};
    VALUE rb_eTypeError{};
    VALUE rgss_error_class{};
    VALUE rect_class{};
    VALUE table_class{};
    VALUE d3d_error_class{};
    VALUE color_array_class{};
    FontRegistry* font_registry = nullptr;
};

extern RubyApiTable ruby_api;

}  // namespace lvx
