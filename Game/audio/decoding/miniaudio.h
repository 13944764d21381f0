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

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace lvx {

// The channels of an MS-ADPCM sound, each of whose blocks starts with a header of 7 bytes a channel; 0 for a
// sound of any other kind.
unsigned ms_adpcm_channels(const ma_decoder& decoder);

// miniaudio seeks in an MP3 by decoding it from the start, and with its table of places it lands a frame or
// more late, the bit reservoir being empty there. This index is made by the first seek, from the frame
// headers of the whole file; from then on, a seek decodes only the few frames before the one that holds the
// sample. It takes 8 bytes a frame, some 180 KB for ten minutes of music. It goes with the file, not with a
// decoder, so that each later decoder of the file seeks at once: decoders on several threads may share it.
class Mp3Index {
public:
    // Where the search for a frame starts, and the frame's first sample.
    struct Place {
        ma_uint32 byte, sample;
    };

    // MA_NOT_IMPLEMENTED when the decoder reads another format. A file whose size is not that of the one the
    // index was made from has changed, and is indexed again. An index whose reading `gave_up` cut short is
    // not kept.
    ma_result seek(ma_decoder& decoder, ma_uint64 frame, long file_size,
                   const std::function<bool()>& gave_up);

private:
    std::mutex mutex;
    std::optional<long> made_from;  // the size of the file
    std::vector<Place> places;
};

}  // namespace lvx
