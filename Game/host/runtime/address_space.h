// What is left of the process's own address space, which is all that a 32-bit program has.
#pragma once

#include "host/runtime/room_probe.h"

namespace lvx {

// Asked of the system by reserving. Small requests draw on room that was found for a few of them at once, for
// a tenth of a second; large ones look afresh.
bool process_has_room(const RoomAsked& asked);

// So that the next request looks afresh.
void forget_room();

}  // namespace lvx
