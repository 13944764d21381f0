// Listening in on calls that go through a table: a module's imports, or a COM object's methods.
#pragma once

#include <windows.h>

#include <bit>
#include <cstddef>

namespace bench {

// Where a loaded module (null for the player) keeps the address of a function; null if it does not import it.
void** find_import(const wchar_t* module, const char* name);

template <class Function>
Function** import_slot(const wchar_t* module, const char* name) {
    return reinterpret_cast<Function**>(find_import(module, name));
}

// Where an object's class keeps the address of a method.
template <class Object, class Interface, class Result, class... Arguments>
auto method_slot(Object* object, Result (WINAPI Interface::*method)(Arguments...)) {
    // How the compiler represents a pointer to a virtual function.
    struct Representation {
        std::size_t offset_plus_one, this_adjustment;
    };
    using Function = Result WINAPI(Object*, Arguments...);
    return *reinterpret_cast<Function***>(object) +
           std::bit_cast<Representation>(method).offset_plus_one / sizeof(void*);
}

// Puts `Replacement` into a slot, if there is one, and leaves what was there in `original<Replacement>`.
template <auto Replacement>
decltype(Replacement) original = nullptr;

template <auto Replacement>
void intercept(decltype(Replacement)* slot) {
    if (!slot || *slot == Replacement) return;
    original<Replacement> = *slot;
    DWORD protection;
    VirtualProtect(slot, sizeof *slot, PAGE_EXECUTE_READWRITE, &protection);
    *slot = Replacement;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

template <class Observer, class Result, class... Arguments>
Result WINAPI call_and_report(Arguments... arguments) {
    const Result result = original<call_and_report<Observer, Result, Arguments...>>(arguments...);
    Observer{}(result, arguments...);
    return result;
}

// After each call through the slot, hands its result and its arguments to a lambda without captures.
// Each lambda serves one function.
template <class Observer, class Result, class... Arguments>
void observe(Result(WINAPI** slot)(Arguments...), Observer) {
    intercept<call_and_report<Observer, Result, Arguments...>>(slot);
}

}  // namespace bench
