/*
 * Brings up GDI+ and then the extension classes, and takes the process down again.
 */
#include "host/app/services.h"

#include <windows.h>

#include <objidl.h>
// After objidl.h, whose stream types it uses.
#include <gdiplus.h>

#include <utility>

#include "host/app/lvx_module.h"
#include "host/app/private_fonts.h"

namespace lvx {
namespace {

ULONG_PTR gdiplus_token = 0;

void create_renderer() {
    const Gdiplus::GdiplusStartupInput version_1;
    Gdiplus::GdiplusStartup(&gdiplus_token, &version_1, nullptr);
}

void define_extension_classes() { define_lvx_module(); }

}  // namespace

void start_services() {
    create_renderer();
    define_extension_classes();
}

void shut_down() {
    static bool done = false;
    // Several window messages lead here, even for one exit. The flag is set before the teardown,
    // so a repeated or nested call returns at once.
    if (std::exchange(done, true)) return;

    if (gdiplus_token) Gdiplus::GdiplusShutdown(gdiplus_token);
    remove_private_fonts();
    PostQuitMessage(0);
}

}  // namespace lvx
