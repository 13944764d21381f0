#include "host/runtime/resource_file.h"

#include <windows.h>

#include "host/runtime/device_name.h"
#include "host/runtime/ruby_api.h"
#include "host/runtime/text_encoding.h"

namespace lvx {

struct ArchiveFile {
    struct Contents {
        std::uintptr_t reserved[5];
        std::uint32_t size;
        const std::uint8_t* bytes;
    };

    std::uintptr_t reserved;
    const Contents* contents;
};

ArchivedFile::ArchivedFile(std::string_view name)
    : file(ruby_api.archive_file_open(std::string(name).c_str())) {}

ArchivedFile::~ArchivedFile() {
    if (file) ruby_api.archive_file_release(file, 1);
}

std::span<const std::uint8_t> ArchivedFile::bytes() const {
    return {file->contents->bytes, file->contents->size};
}

std::wstring resource_path(std::string_view name) {
    wchar_t path[MAX_PATH + 1]{};
    ruby_api.resolve_resource_path(std::string(name).c_str(), path);
    return path;
}

KernelHandle open_disk_file(const std::wstring& path) {
    if (is_device_name(path)) return {};
    return KernelHandle(null_if_invalid(CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)));
}

std::FILE* open_disk_stream(const std::wstring& path) {
    return is_device_name(path) ? nullptr : _wfopen(path.c_str(), L"rb");
}

std::optional<FileBytes> read_disk_file(const std::wstring& path) {
    const KernelHandle file = open_disk_file(path);
    LARGE_INTEGER size;
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > PTRDIFF_MAX) return std::nullopt;

    FileBytes bytes(size.LowPart);
    DWORD count = 0;
    if (!ReadFile(file.get(), bytes.data(), bytes.size(), &count, nullptr) || count != bytes.size()) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<FileBytes> read_literal_path(std::string_view path) {
    std::optional<FileBytes> bytes = read_disk_file(ansi_to_utf16(path));
    return bytes ? std::move(bytes) : read_disk_file(utf8_to_utf16(path));
}

std::optional<FileBytes> read_resource_file(std::string_view name) {
    if (const ArchivedFile file{name}) return FileBytes(file.bytes().begin(), file.bytes().end());
    return read_disk_file(resource_path(name));
}

}  // namespace lvx
