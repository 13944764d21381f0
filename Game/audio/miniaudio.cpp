// The one place where the two libraries are compiled.
#define NDEBUG  // a damaged file must not trip one of their assertions
#define MINIAUDIO_IMPLEMENTATION
#include "audio/miniaudio.h"
