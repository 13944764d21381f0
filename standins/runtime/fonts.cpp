// The font registry: it knows what GDI knows.
#include "standin.h"

namespace {

struct FontEntry {
    bool exists;
};

struct FontRegistry {
    FontEntry present{true};
    FontEntry absent{false};
} registry;

int CALLBACK note_found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration: one match is enough.
    return 0;
}

}  // namespace

void* standin::font_registry() { return &registry; }

extern "C" {

// The result points into the registry itself, to one of two entries that all names share, so the
// caller must not free it.
FontEntry* __thiscall standin_font_registry_find(FontRegistry* self, const wchar_t* name) {
    if (self != &registry) __builtin_trap();
    bool found = false;
    // A face name has at most 31 characters before its closing zero, so a longer name cannot
    // exist. An empty name counts as absent.
    if (*name && wcslen(name) < LF_FACESIZE) {
        const HDC screen = GetDC(nullptr);
        EnumFontFamiliesW(screen, name, note_found, reinterpret_cast<LPARAM>(&found));
        ReleaseDC(nullptr, screen);
    }
    return found ? &self->present : &self->absent;
}

bool __thiscall standin_font_entry_exists(const FontEntry* self) { return self->exists; }
}
