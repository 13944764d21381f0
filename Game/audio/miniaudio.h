// miniaudio and stb_vorbis, with only the parts that we use. Their structures depend on these switches,
// so nothing includes them but through here.
#pragma once

#define MA_ENABLE_ONLY_SPECIFIC_BACKENDS
#define MA_ENABLE_WINMM
#define MA_NO_ENCODING
#define MA_NO_ENGINE
#define MA_NO_GENERATION
#define MA_NO_NODE_GRAPH
#define MA_NO_RESOURCE_MANAGER
#include <miniaudio/miniaudio.h>

#ifndef MINIAUDIO_IMPLEMENTATION
#define STB_VORBIS_HEADER_ONLY
#endif
#define STB_VORBIS_NO_INTEGER_CONVERSION
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
