#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace lvx {

// Rewrites the runtime library's code, at offsets from its base. Nothing is ever restored.
// A patch that cannot be written ends the process after a message box: a half-patched runtime cannot run.
class CApiHook {
public:
    static constexpr std::size_t branch_length = 5;

    explicit CApiHook(HMODULE library) : base(reinterpret_cast<std::uintptr_t>(library)) {}

    void write_byte(std::uintptr_t offset, std::uint8_t value) const { write(offset, {&value, 1}); }

    template <class Function>
    void write_address(std::uintptr_t offset, Function* function) const {
        write(offset, {reinterpret_cast<const std::uint8_t*>(&function), sizeof function});
    }

    // Replaces the whole routine that starts at the offset.
    template <class Function>
    void write_jmp(std::uintptr_t offset, Function* destination) const {
        write_branch(0xE9, offset, reinterpret_cast<std::uintptr_t>(destination), branch_length);
    }

    // Replaces `length` bytes of instructions by one call.
    template <class Function>
    void write_call(std::uintptr_t offset, Function* destination, std::size_t length = branch_length) const {
        write_branch(0xE8, offset, reinterpret_cast<std::uintptr_t>(destination), length);
    }

private:
    void write_branch(std::uint8_t opcode, std::uintptr_t offset, std::uintptr_t destination,
                      std::size_t length) const;
    void write(std::uintptr_t offset, std::span<const std::uint8_t> patch) const;

    std::uintptr_t base;
};

}  // namespace lvx
