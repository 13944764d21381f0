// The game's files: the archive, and path resolution on disk.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include "standin.h"

namespace {

// The empty extension comes first, so a file with exactly the given name wins.
constexpr const wchar_t* usual_extensions[] = {L"",     L".png", L".jpg",  L".bmp", L".ogg",
                                               L".wav", L".mp3", L".flac", L".mid", L".wmv"};

std::wstring rtp_folder;
std::map<std::wstring, std::string> archive;

std::wstring widen(std::string_view text) {
    // UTF-16 never needs more units than UTF-8 has bytes, so this is room enough; the string then
    // shrinks to what was written.
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), text.size(), wide.data(), wide.size()));
    return wide;
}

// Names that differ only in case or in the kind of slash share a key: "Graphics\Title" becomes
// "graphics/title". Storing and finding must both go through here.
std::wstring archive_key(std::wstring name) {
    std::ranges::replace(name, L'\\', L'/');
    CharLowerBuffW(name.data(), name.size());
    return name;
}

const std::string* find_in_archive(const std::wstring& name) {
    for (const wchar_t* extension : usual_extensions) {
        const auto found = archive.find(archive_key(name + extension));
        if (found != archive.end()) return &found->second;
    }
    return nullptr;
}

// The name itself when there is no such file.
std::wstring find_on_disk(const std::wstring& name) {
    // The bare name comes before the RTP folder, so the game's own file wins, whatever its
    // extension.
    for (const std::wstring& folder : {std::wstring(), rtp_folder}) {
        for (const wchar_t* extension : usual_extensions) {
            const std::wstring path = folder + name + extension;
            // A missing file has every attribute.
            if (!(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_DIRECTORY)) return path;
        }
    }
    return name;
}

// A file that cannot be opened gives nullopt; an empty one gives an empty string.
std::optional<std::string> read_file(const std::wstring& path) {
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Takes a length and that many bytes off the front; as many as there are, when the archive is cut short.
std::string_view take_counted(std::string_view& rest) {
    // Zero at first, so that a length field cut short still gives a defined number. The bytes 3,
    // 0, 0, 0, "abc" give "abc", and `rest` goes on behind them.
    std::uint32_t size = 0;
    rest.remove_prefix(rest.copy(reinterpret_cast<char*>(&size), sizeof size));
    const std::string_view bytes = rest.substr(0, size);
    rest.remove_prefix(bytes.size());
    return bytes;
}

// The caller reads this by its layout: the second word points to a record whose sixth and seventh
// words are the size and address of the bytes. Both pointers lead into the object or its own
// string, so it must not be copied or moved.
struct ArchiveFile {
    explicit ArchiveFile(const std::string& contents) : copy(contents) {
        record[5] = copy.size();
        record[6] = reinterpret_cast<std::uintptr_t>(copy.data());
    }

    std::uintptr_t first_word = 0;
    std::uintptr_t* second_word = record;
    std::uintptr_t record[7]{};
    std::string copy;
};

}  // namespace

namespace standin {

// The added backslash lets find_on_disk put a name straight behind the folder.
void set_rtp_folder(std::wstring folder) { rtp_folder = std::move(folder) + L'\\'; }

void open_archive(const wchar_t* path) {
    const std::optional<std::string> contents = *path ? read_file(path) : std::nullopt;
    if (!contents || !contents->starts_with("LVXA")) return;
    // After the four-byte mark come pairs of name and contents. Each pass takes at least one byte,
    // so the loop ends on a cut archive too. A repeated name replaces the earlier contents.
    for (std::string_view rest = std::string_view(*contents).substr(4); !rest.empty();) {
        const std::wstring name = archive_key(widen(take_counted(rest)));
        archive[name] = take_counted(rest);
    }
}

// The archive wins over the disk. Only the archive search tries the usual extensions; the disk
// needs the exact name.
std::optional<std::string> read_game_file(const std::wstring& name) {
    if (const std::string* contents = find_in_archive(name)) return *contents;
    return read_file(name);
}

}  // namespace standin

extern "C" {

void standin_resolve_resource_path(const char* name, wchar_t* path) {
    // The caller must give room for MAX_PATH characters; a longer path is cut to leave space for
    // the zero.
    path[find_on_disk(widen(name)).copy(path, MAX_PATH - 1)] = L'\0';
}

// Null when the archive lacks the name. Otherwise the caller owns the object and gives it back
// through standin_archive_file_release.
ArchiveFile* standin_archive_file_open(const char* name) {
    const std::string* contents = find_in_archive(widen(name));
    return contents ? new ArchiveFile(*contents) : nullptr;
}

void __thiscall standin_archive_file_release(ArchiveFile* self, int one) {
    if (one != 1) __builtin_trap();
    // Works on the object's own copy, so the archive's contents stay intact for the next opening.
    standin::spoil(self->copy.data(), self->copy.size());
    delete self;
}
}
