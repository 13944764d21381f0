// The frame loop. `renderer` is read afresh after everything that handles a message or runs script code.
#include "host/runtime/game_window.h"
#include "host/runtime/launch_config.h"
#include "render/renderer.h"

namespace lvx {
namespace {

// Waits for a message when there is none.
void dispatch_next_message() {
    MSG message;
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) return;
    if (!TranslateAcceleratorW(game_window, ruby_api.launch_config->accelerators, &message)) {
        TranslateMessage(&message);
    }
    DispatchMessageW(&message);  // an accelerator's key too, because scripts can ask for F1 and F2
}

void run_callback(const char* source) {
    int ignored_failure = 0;
    ruby_api.rb_eval_string_protect(source, &ignored_failure);
}

}  // namespace

void Renderer::pump_one_message() {
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE)) dispatch_next_message();
}

void Renderer::set_active(bool active) {
    inactive = !active;
    focus_event_sent = false;
    // Activation is handled inside GetMessage, which would go on waiting until something is posted.
    if (active) PostMessageW(game_window, WM_NULL, 0, 0);
}

void Renderer::update() {
    if (!renderer) return;
    if (renderer->toggle_requested && on_window_thread()) return renderer->toggle_fullscreen();

    while (renderer && renderer->inactive) {
        if (!std::exchange(renderer->focus_event_sent, true)) {
            run_callback("LVX.focus_out if LVX.respond_to?(:focus_out)");
        } else if (renderer->background_exec || !on_window_thread()) {
            break;
        } else {
            dispatch_next_message();
        }
    }
    if (renderer && !std::exchange(renderer->focus_event_sent, true)) {
        run_callback("LVX.focus_in if LVX.respond_to?(:focus_in)");
    }

    if (!renderer) return;
    ++renderer->frame_count;
    frame_timer.wait_next_frame();
    if (renderer) renderer->render_frame(true);
}

void Renderer::wait(int frames) {
    for (; frames > 0 && renderer; --frames) {
        pump_one_message();
        update();
    }
}

}  // namespace lvx
