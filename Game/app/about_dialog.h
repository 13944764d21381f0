#pragma once

namespace lvx {

// Modal: the game stands still until the dialog is closed.
void show_about_dialog();

}  // namespace lvx
