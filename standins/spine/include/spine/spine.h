// What the player includes. Names in camelCase are the interface that it may use; names in snake_case
// belong to this layer alone (see README.md).
#pragma once

#include "spine/animation_state.h"
#include "spine/readers.h"
