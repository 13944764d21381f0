// What the stand-in's files share.
#pragma once

#include <ruby.h>
// After ruby.h.
#include <ruby/encoding.h>

#include <cstring>
#include <optional>
#include <string>

extern "C" {

// In fixed_offsets.S.
void site_install_window_proc();
void site_load_accelerators();
void site_add_system_menu();
void site_first_jump();
void site_second_jump();
void site_disabled_routine();
bool site_set_foreground();
LSTATUS site_open_registry_key(const wchar_t* sub_key);
void site_first_class_set_up();
void site_second_class_set_up();
void site_first_pump();
void site_second_pump();

using VariadicMethod = VALUE (*)(int argc, VALUE* argv, VALUE self);
VariadicMethod site_table_get();
VariadicMethod site_table_set();

extern VALUE global_font_registry;
extern VALUE global_error_class;
extern VALUE global_rect_class;
extern VALUE global_table_class;
extern VALUE global_object_class;
extern VALUE global_type_error_class;

void standin_raise_arity_error(int expected, int given);
[[noreturn]] void standin_exit_process(int status);
}

namespace standin {

VALUE rect_class();
bool is_rect(VALUE object);
VALUE define_table();
void* font_registry();

void set_rtp_folder(std::wstring folder);
void open_archive(const wchar_t* path);
std::optional<std::string> read_game_file(const std::wstring& name);

// Calls the two pump sites every few milliseconds, between the steps of the main thread's script.
void start_pumping();
void stop_pumping();

// Overwrites memory that is about to be freed, so that whoever still reads it is found out.
inline void spoil(void* memory, std::size_t size) {
    std::memset(memory, 0x5A, size);
    asm volatile("" : : "r"(memory) : "memory");
}

}  // namespace standin
