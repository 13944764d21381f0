// A game's files, in its archive or on disk. Names are UTF-8, as scripts give them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/runtime/owners.h"

namespace lvx {

struct ArchiveFile;

using FileBytes = std::vector<std::uint8_t>;

// A file of the game archive, whose bytes stay where they are for as long as this lives.
class ArchivedFile {
public:
    explicit ArchivedFile(std::string_view name);
    ArchivedFile(const ArchivedFile&) = delete;
    ArchivedFile& operator=(const ArchivedFile&) = delete;
    ~ArchivedFile();

    // False when the archive has no such file.
    explicit operator bool() const { return file != nullptr; }
    std::span<const std::uint8_t> bytes() const;

private:
    ArchiveFile* file;
};

// Where the runtime would look on disk: in the game's folder or its run-time package, with the usual
// extensions. Whether the file is there shows only when it is opened.
std::wstring resource_path(std::string_view name);

// Every file of the game that is read from disk is opened by one of these two, for reading. They give null
// when it cannot be opened, and for the name of a device (device_name.h), which is no file.
KernelHandle open_disk_file(const std::wstring& path);
std::FILE* open_disk_stream(const std::wstring& path);

// Each gives the whole file or nothing.
std::optional<FileBytes> read_disk_file(const std::wstring& path);
// A path that is taken as it stands: in the system's code page or, failing that, as UTF-8.
std::optional<FileBytes> read_literal_path(std::string_view path);
// The archive first, then the disk.
std::optional<FileBytes> read_resource_file(std::string_view name);

}  // namespace lvx
