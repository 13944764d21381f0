// The files of the game's folder "Fonts", usable by this process alone. What is no font is ignored.
#pragma once

namespace lvx {

void add_private_fonts();
void remove_private_fonts();

}  // namespace lvx
