// The small types that the rest of the interface is spelled in.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace spine {

// Text that never changes. Copies share it, so a file that repeats a long name cannot inflate itself.
class String {
public:
    String() = default;
    String(const char* chars) : String(std::string_view(chars)) {}
    explicit String(std::string_view chars) : text(std::make_shared<const std::string>(chars)) {}

    const char* buffer() const { return text ? text->c_str() : nullptr; }  // null for "no text"

    std::string_view view() const { return text ? std::string_view(*text) : std::string_view(); }
    bool is_none() const { return !text; }

private:
    std::shared_ptr<const std::string> text;
};

template <class T>
struct Vector {
    std::size_t size() const { return items.size(); }
    T& operator[](std::size_t index) { return items[index]; }
    T* buffer() { return items.data(); }

    std::vector<T> items;
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

// Each kind of attachment has one of these, whose address tells the kinds apart.
class RTTI {
public:
    RTTI() = default;
    RTTI(const RTTI&) = delete;

    bool isExactly(const RTTI& other) const { return this == &other; }
};

// A pointer for the renderer's use, which is not owned.
class HasRendererObject {
public:
    void* getRendererObject() { return renderer_object; }
    void setRendererObject(void* object) { renderer_object = object; }

private:
    void* renderer_object = nullptr;
};

// The program's hook for allocation and files. This layer needs neither, and never calls it.
class SpineExtension {};
class DefaultSpineExtension : public SpineExtension {};
SpineExtension* getDefaultExtension();

}  // namespace spine
