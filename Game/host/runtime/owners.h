// Owners of system resources: each lets go in its destructor.
#pragma once

#include <windows.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace lvx {

// Holds one reference to a COM object.
template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    explicit ComPtr(Interface* adopted) : pointer(adopted) {}
    ComPtr(ComPtr&& other) noexcept : pointer(std::exchange(other.pointer, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(pointer, other.pointer);
        return *this;
    }
    ~ComPtr() { reset(); }

    Interface* get() const { return pointer; }
    Interface* operator->() const { return pointer; }
    explicit operator bool() const { return pointer != nullptr; }

    void reset() {
        if (Interface* old = std::exchange(pointer, nullptr)) old->Release();
    }

    // For the out parameter of a creating call; lets go of what was held.
    Interface** put() {
        reset();
        return &pointer;
    }

private:
    Interface* pointer = nullptr;
};

template <auto Close>
struct Closer {
    template <class Handle>
    void operator()(Handle handle) const {
        Close(handle);
    }
};

// Holds a handle, null for none, and passes it to `Close` in the end.
template <class Handle, auto Close>
using Owned = std::unique_ptr<std::remove_pointer_t<Handle>, Closer<Close>>;

using KernelHandle = Owned<HANDLE, CloseHandle>;

// For the calls that report failure as INVALID_HANDLE_VALUE.
inline HANDLE null_if_invalid(HANDLE handle) { return handle == INVALID_HANDLE_VALUE ? nullptr : handle; }

}  // namespace lvx
