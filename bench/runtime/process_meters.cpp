// What the whole process holds. Each is counted the long way, since Wine answers the direct questions
// (GetProcessHandleCount, GetGuiResources) with 0.
#include <windows.h>

#include <tlhelp32.h>
#include <winternl.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "host/runtime/owners.h"
#include "runtime/bench.h"
#include "runtime/intercept.h"

namespace bench {
namespace {

std::atomic<int> files_opened;
std::atomic<DWORD> last_file_opener;

// The processor time that a thread of the process has taken, in seconds; below zero when there is no such
// thread.
double seconds_of_thread(DWORD id) {
    const lvx::KernelHandle thread(OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, id));
    FILETIME created, ended, kernel, user;
    if (!thread || !GetThreadTimes(thread.get(), &created, &ended, &kernel, &user)) return -1;
    const auto ticks = [](FILETIME time) {
        return std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
    };
    return (ticks(kernel) + ticks(user)) / 1e7;
}

VALUE thread_time(VALUE, VALUE id) {
    const double seconds = seconds_of_thread(NUM2ULONG(id));
    if (seconds < 0) rb_raise(rb_eRuntimeError, "no times for thread %lu", NUM2ULONG(id));
    return DBL2NUM(seconds);
}

std::int64_t committed_private_bytes() {
    std::int64_t total = 0;
    MEMORY_BASIC_INFORMATION region;
    for (char* address = nullptr; VirtualQuery(address, &region, sizeof region);
         address += region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    }
    return total;
}

int count_handles() {
    std::vector<std::byte> buffer;
    ULONG size = sizeof(SYSTEM_HANDLE_INFORMATION);
    do {
        buffer.resize(size);
    } while (NtQuerySystemInformation(SystemHandleInformation, buffer.data(), size, &size) < 0 &&
             size > buffer.size());
    const auto* const all = reinterpret_cast<SYSTEM_HANDLE_INFORMATION*>(buffer.data());
    return std::count_if(all->Handle, all->Handle + all->Count,
                         [](const auto& handle) { return handle.OwnerPid == GetCurrentProcessId(); });
}

int count_gdi_objects() {
    // The low word of a handle is enough to name an object.
    int count = 0;
    for (std::uintptr_t index = 1; index <= 0xFFFF; ++index) {
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    }
    return count;
}

int count_threads() {
    const lvx::KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
    THREADENTRY32 thread{};
    thread.dwSize = sizeof thread;
    int count = 0;
    for (bool more = Thread32First(snapshot.get(), &thread); more;
         more = Thread32Next(snapshot.get(), &thread)) {
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    }
    return count;
}

const Extension extension([](VALUE module) {
    // CreateFile, and with it fopen, ends up here whichever module calls it.
    observe(import_slot<decltype(NtCreateFile)>(L"kernelbase.dll", "NtCreateFile"), [](auto...) {
        ++files_opened;
        last_file_opener = GetCurrentThreadId();
    });
    define_meter(module, "files_opened", [] { return files_opened.load(); });
    define_meter(module, "last_file_opener", [] { return last_file_opener.load(); });
    rb_define_module_function(module, "thread_time", thread_time, 1);
    define_meter(module, "memory", [] { return committed_private_bytes(); });
    define_meter(module, "handles", [] { return count_handles(); });
    define_meter(module, "gdi_objects", [] { return count_gdi_objects(); });
    define_meter(module, "threads", [] { return count_threads(); });
});

}  // namespace
}  // namespace bench
