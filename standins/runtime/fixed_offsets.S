// Everything that the player reaches by offset. The linker puts .init first, at offset 0x1000 of the library.
// All gaps, and all sites until they are patched, hold int3.

.intel_syntax noprefix
.section .init, "x"

.macro at offset
    .org \offset - 0x1000, 0xCC
.endm

.macro export name
    .globl _\name
_\name:
.endm

// An entry point that is implemented elsewhere.
.macro entry offset, function
    at \offset
    jmp _\function
.endm

// A routine that is nothing but `length` bytes for the player to replace by a call.
.macro call_site offset, name, length=5
    at \offset
    export \name
    .fill \length, 1, 0xCC
    ret
.endm

// A conditional jump that is never taken, unless the player makes it unconditional.
.macro jump_site offset, name
    at \offset-2
    export \name
    xor eax, eax
    jnz 1f
    int3
1:  ret
.endm

// A routine that returns the word at `offset`.
.macro word_site offset, name
    at \offset-1
    export \name
    mov eax, 0
    ret
.endm

.macro variable offset, name
    at \offset
    export \name
    .long 0
.endm

call_site 0x166A, site_install_window_proc, 23
call_site 0x170B, site_load_accelerators, 6
jump_site 0x1937, site_first_jump
call_site 0x1B09, site_add_system_menu, 129

at 0x1BB1
export site_open_registry_key
    push [esp + 4]
    .fill 5, 1, 0xCC            // 0x1BB5
    add esp, 4
    ret

at 0x1EB0
export site_disabled_routine

entry 0xAC60, standin_type
entry 0xAD10, standin_font_registry_find
entry 0xC580, rb_str_new_cstr
entry 0xCAE0, standin_archive_file_open
entry 0xCC00, standin_raise_arity_error

at 0xCD8A
export site_first_class_set_up
    call _standin_define_audio
    call _standin_define_rect
    .fill 2 * 5, 1, 0xCC        // 0xCD94: Color, Tone
    ret

// Graphics, Bitmap, Viewport, Sprite, Tilemap, Plane, Window, Font, Input
call_site 0xCFF6, site_second_class_set_up, 9*5

entry 0xDB20, standin_resolve_resource_path
entry 0xF190, standin_class_of
entry 0x12130, standin_rect_new
word_site 0x14125, site_table_get
word_site 0x14140, site_table_set
entry 0x19390, rb_num2long
entry 0x19C30, standin_font_entry_exists
entry 0x1C3D0, standin_archive_file_release
jump_site 0x1F455, site_second_jump
entry 0x26440, standin_raise
entry 0x265D0, rb_sys_fail
entry 0x26730, rb_check_frozen
entry 0x27090, standin_check_type
call_site 0x2F984, site_first_pump

at 0x2FE80                      // the fingerprint
    .byte 0x55, 0x8B, 0xEC, 0x81, 0xEC, 0x84, 0x00, 0x00, 0x00, 0x8B, 0x4D, 0x18

entry 0x30410, rb_eval_string
entry 0x30440, rb_eval_string_protect
call_site 0x3073A, site_second_pump
entry 0x30D80, rb_yield
entry 0x32E20, rb_define_alloc_func
entry 0x32F70, rb_obj_class
entry 0x334A0, rb_obj_is_instance_of
entry 0x334F0, rb_obj_is_kind_of
entry 0x34DD0, rb_num2dbl
entry 0x364C0, rb_str_new
entry 0x36E70, rb_obj_as_string
entry 0x37C70, rb_string_value
entry 0x37CA0, rb_string_value_ptr
entry 0x40910, rb_sym_to_s
entry 0x48400, rb_intern
entry 0x59360, rb_data_object_wrap
entry 0x5A250, rb_float_new
entry 0x5E740, rb_define_class
entry 0x5E840, rb_define_class_id_under
entry 0x5E990, rb_define_module
entry 0x5EF70, rb_define_method
entry 0x5F1E0, rb_define_singleton_method
entry 0x5F380, rb_scan_args
entry 0x5F6E0, rb_define_module_under
entry 0x682A0, rb_define_const
entry 0x683B0, rb_iv_get
entry 0x683D0, rb_iv_set
entry 0x68600, rb_class2name
entry 0x6A030, rb_block_given_p
entry 0x6A420, rb_frame_this_func
entry 0x88F50, rb_ary_new_capa
entry 0x88F70, rb_ary_new
entry 0x8D450, rb_ary_push
entry 0x93D30, rb_thread_wait_for
entry 0xACF00, rb_enumeratorize

at 0x10DC30
export site_set_foreground

entry 0x17F1FE, standin_exit_process
entry 0x17F59D, standin_errno_location

variable 0x25EB00, global_font_registry
variable 0x263018, global_error_class
variable 0x26A088, global_rect_class
variable 0x26A0AC, global_table_class
variable 0x2AC098, global_object_class
variable 0x2AC120, global_type_error_class
