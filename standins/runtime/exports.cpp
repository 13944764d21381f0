/*
 * Runs a game's scripts in an embedded Ruby interpreter, behind the calls that the player makes.
 * RGSSSetupRTP keeps the ini path that RGSSExInitialize reads, and RGSSInitialize3 starts the
 * interpreter, which the calls that touch Ruby need. RGSSGameMain then opens the archive, fills
 * the remaining classes, and evaluates the script file while the pump runs. A failed expectation
 * ends the process with status 3.
 */
#include <cstdio>

#include "standin.h"

namespace {

std::wstring ini_path;

void expect(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "stand-in runtime: %s\n", what);
    standin_exit_process(3);
}

// The globals lie among the code, which is not writable.
void set_global(VALUE& global, VALUE value) {
    DWORD protection;
    // Execution stays allowed, since code on the same page must still run after the write.
    VirtualProtect(&global, sizeof global, PAGE_EXECUTE_READWRITE, &protection);
    global = value;
}

void start_interpreter() {
    // "-e;" is an empty script; without one, Ruby would read its script from standard input.
    static char program[] = "game", no_gems[] = "--disable-gems", utf8[] = "-Eutf-8", no_script[] = "-e;";
    static char* options[] = {program, no_gems, utf8, no_script, nullptr};
    // ruby_sysinit may replace both variables, so it gets its own, and ruby_options gets the fixed
    // list.
    int argc = 0;
    char** argv = options;
    ruby_sysinit(&argc, &argv);
    ruby_init();
    ruby_options(4, options);
    // Binary mode keeps line ends as they are written, and sync leaves nothing in Ruby's buffers.
    // A stream that cannot be used is skipped.
    rb_eval_string("[STDOUT, STDERR].each { |stream| stream.binmode.sync = true rescue nil }");
    // Ruby 1.9's collector does not time itself. This one would read the process's clock at each of its
    // steps, which under Wine is a call into the system each time.
    rb_eval_string("GC.measure_total_time = false");
}

void set_up_window() {
    site_first_jump();
    site_second_jump();
    site_install_window_proc();
    site_load_accelerators();
    site_add_system_menu();
    site_disabled_routine();
    expect(site_set_foreground(), "the foreground routine did not report success");
    // Tried with a key that exists and with one that does not, so that a routine with the same
    // answer for both is noticed.
    expect(site_open_registry_key(L"Software") == ERROR_SUCCESS, "an existing registry key did not open");
    expect(site_open_registry_key(L"Software\\No such key") != ERROR_SUCCESS,
           "a missing registry key opened");
}

struct Script {
    const wchar_t* path;
    VALUE source;
};

// Called through rb_protect, so a missing file or an error in the script unwinds to RGSSGameMain.
// Evaluating at the top-level binding with the file's name makes backtraces point into the script.
VALUE run_script(VALUE argument) {
    const Script& script = *reinterpret_cast<Script*>(argument);
    // A UTF-16 unit takes at most three bytes in UTF-8. The last byte is held back and stays zero.
    char name[3 * MAX_PATH]{};
    WideCharToMultiByte(CP_UTF8, 0, script.path, -1, name, sizeof name - 1, nullptr, nullptr);
    if (NIL_P(script.source)) rb_syserr_fail(ENOENT, name);
    const VALUE top_level = rb_const_get(rb_cObject, rb_intern("TOPLEVEL_BINDING"));
    return rb_funcall(top_level, rb_intern("eval"), 2, script.source, rb_utf8_str_new_cstr(name));
}

}  // namespace

extern "C" {

// The runtime's own Audio, in place unless the player replaces it.
void standin_define_audio() {
    rb_eval_string(R"(
        module Audio
          %w[setup_midi bgm_play bgm_stop bgm_fade bgs_play bgs_stop bgs_fade me_play me_stop me_fade
             se_play se_stop __reset__].each { |name| define_singleton_method(name) { |*| } }
          def self.bgm_pos = 0
          def self.bgs_pos = 0
        end)");
}

// True when the ini file names no RTP, or when the named folder exists. Otherwise `missing` holds
// the name that was not found.
__declspec(dllexport) int RGSSSetupRTP(const wchar_t* ini, wchar_t* missing, int capacity) {
    ini_path = ini;
    if (GetPrivateProfileStringW(L"Game", L"RTP", L"", missing, capacity, ini) == 0) return TRUE;
    standin::set_rtp_folder(missing);
    return GetFileAttributesW(missing) != INVALID_FILE_ATTRIBUTES;
}

__declspec(dllexport) void RGSSInitialize3(HMODULE library) {
    // A module handle is the module's base address, so looking up the module at that address shows
    // whether it is loaded. The flag leaves its reference count alone.
    expect(GetModuleHandleExW(
               GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
               reinterpret_cast<const wchar_t*>(library), &library),
           "RGSSInitialize3 got no library");
    start_interpreter();
    // rb_cObject has a value only once the interpreter has started.
    set_global(global_object_class, rb_cObject);
    site_first_class_set_up();
    set_up_window();
}

__declspec(dllexport) int RGSSExInitialize(HWND window) {
    expect(IsWindow(window), "RGSSExInitialize got no window");
    // 1 unless the ini file says otherwise, so a test can have this call report another result.
    return GetPrivateProfileIntW(L"Standin", L"ExInitialize", 1, ini_path.c_str());
}

__declspec(dllexport) void RGSSSetupFonts() {
    set_global(global_font_registry, reinterpret_cast<VALUE>(standin::font_registry()));
}

// An exception does not leave this call: it gives a nonzero state, and success gives 0.
__declspec(dllexport) int RGSSEval(const char* script) {
    int state = 0;
    rb_eval_string_protect(script, &state);
    return state;
}

__declspec(dllexport) void RGSSGameMain(HWND window, const wchar_t* scripts, const wchar_t* archive) {
    expect(IsWindow(window), "RGSSGameMain got no window");
    standin::open_archive(archive);

    // These globals are filled as late as the player may count on.
    set_global(global_type_error_class, rb_eTypeError);
    set_global(global_error_class, rb_define_class("RGSSError", rb_eStandardError));
    set_global(global_rect_class, standin::rect_class());
    set_global(global_table_class, standin::define_table());
    site_second_class_set_up();

    // The source stays nil when the file cannot be read; run_script then raises the error where
    // rb_protect catches it.
    Script script{scripts, Qnil};
    if (const auto source = standin::read_game_file(scripts)) {
        script.source = rb_utf8_str_new(source->data(), source->size());
    }
    int state = 0;
    standin::start_pumping();
    rb_protect(run_script, reinterpret_cast<VALUE>(&script), &state);
    // Waits for the ticker thread to end, so that it cannot queue a job while ruby_cleanup takes
    // the interpreter down.
    standin::stop_pumping();

    // Prints an uncaught error, and frees every object that is left, in no particular order.
    if (const int status = ruby_cleanup(state)) standin_exit_process(status);
}
}
