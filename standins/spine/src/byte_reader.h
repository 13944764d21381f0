// The fields of the binary skeleton file, read as the kit reads them; the player's checks read them the same
// way. Reading past the end throws BadFile.
#pragma once

#include "bad_file.h"
#include "models/spine_format/byte_reader.h"
#include "spine/basics.h"
#include "spine/geometry.h"

namespace spine {

class ByteReader : public lvx::spine_format::ByteReader {
public:
    using lvx::spine_format::ByteReader::ByteReader;

    Point point() { return {real(), real()}; }

    String string() {
        const auto read = text();
        return read ? String(*read) : String();
    }
};

}  // namespace spine
