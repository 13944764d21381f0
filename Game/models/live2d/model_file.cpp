/*
 * Reads a whole file into memory for the Live2D code, trying the archive first and falling back on
 * the disk, with an empty optional when neither gives it.
 */
#include "models/live2d/model_file.h"

#include "models/live2d/debug_print.h"

namespace lvx {

std::optional<FileBytes> read_model_file(const std::string& path) {
    debug_print("[APP]create buffer: %s ", path.c_str());
    if (const ArchivedFile file{path}) return FileBytes(file.bytes().begin(), file.bytes().end());
    return read_file_from_disk(path);
}

std::optional<FileBytes> read_file_from_disk(const std::string& path) {
    std::optional<FileBytes> bytes = read_literal_path(path);
    if (!bytes) debug_print("file open error");
    return bytes;
}

}  // namespace lvx
