#include "host/runtime/capi_hook.h"

#include <cstring>
#include <vector>

namespace lvx {

void CApiHook::write_branch(std::uint8_t opcode, std::uintptr_t offset, std::uintptr_t destination,
                            std::size_t length) const {
    constexpr std::uint8_t no_operation = 0x90;
    const std::uint32_t displacement = destination - (base + offset) - branch_length;
    std::vector<std::uint8_t> patch{opcode, 0, 0, 0, 0};
    std::memcpy(&patch[1], &displacement, sizeof displacement);
    patch.resize(length, no_operation);
    write(offset, patch);
}

void CApiHook::write(std::uintptr_t offset, std::span<const std::uint8_t> patch) const {
    const HANDLE process = GetCurrentProcess();
    void* const target = reinterpret_cast<void*>(base + offset);
    std::vector<std::uint8_t> saved(patch.size());
    if (!ReadProcessMemory(process, target, saved.data(), saved.size(), nullptr) ||
        !WriteProcessMemory(process, target, patch.data(), patch.size(), nullptr)) {
        MessageBoxW(nullptr, L"无法正确启动游戏，请关闭调试器", L"提示", MB_ICONERROR);
        ExitProcess(0);
    }
    FlushInstructionCache(process, target, patch.size());
}

}  // namespace lvx
