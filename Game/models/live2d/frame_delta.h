#pragma once

namespace lvx {

// The real time between the last two readings, by which the models advance; 0 after the first.
inline double frame_delta_seconds = 0;

void update_frame_delta();

}  // namespace lvx
