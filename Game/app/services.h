// What the player brings beside the runtime: sound, the renderer, input and the classes the runtime never
// had.
#pragma once

namespace lvx {

void start_services();

// Runs once, whoever asks first: the window going away, Windows ending the session, or the entry point.
void shut_down();
bool has_shut_down();

}  // namespace lvx
