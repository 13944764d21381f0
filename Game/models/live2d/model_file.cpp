#include "models/live2d/model_file.h"

#include "host/runtime/text_encoding.h"
#include "models/live2d/debug_print.h"

namespace lvx {

std::optional<FileBytes> read_model_file(const std::string& path) {
    debug_print("[APP]create buffer: %s ", path.c_str());
    if (const ArchivedFile file{path}) return FileBytes(file.bytes().begin(), file.bytes().end());
    return read_file_from_disk(path);
}

std::optional<FileBytes> read_file_from_disk(const std::string& path) {
    // A script may give a path in the system's code page, but its own text and a setting's names are UTF-8.
    std::optional<FileBytes> bytes = read_disk_file(ansi_to_utf16(path));
    if (!bytes) bytes = read_disk_file(utf8_to_utf16(path));
    if (!bytes) debug_print("file open error");
    return bytes;
}

}  // namespace lvx
