// Calls a C++ function with script values, as its signature asks. binding.h is the face of this.
#pragma once

#include <functional>
#include <tuple>
#include <type_traits>

#include "host/runtime/argument.h"
#include "host/runtime/guard.h"

namespace lvx::detail {

template <class>
inline constexpr bool is_optional = false;
template <class T>
inline constexpr bool is_optional<std::optional<T>> = true;

// The parameters that come from a call's arguments.
template <class... Parameter>
struct Parameters {
    static constexpr int most = sizeof...(Parameter);
    static constexpr int least = (0 + ... + !is_optional<Parameter>);
    static constexpr int argc = least == most ? most : -1;

    // Converts from left to right, then calls `function`. `receiver` gives what goes before the arguments;
    // it is asked last, because a conversion may have disposed it.
    template <class Function, class... Receiver>
    static decltype(auto) call(Arguments given, Function function, Receiver... receiver) {
        return [&]<std::size_t... Index>(std::index_sequence<Index...>)->decltype(auto) {
            check_arity(given.size(), least, most);
            const KeptAlive held{{hold<Parameter>(given, Index)...}};
            return std::invoke(function, receiver()...,
                               Argument<Parameter>::get(std::get<Index>(held.values))...);
        }
        (std::index_sequence_for<Parameter...>{});
    }

private:
    static_assert((std::is_trivially_destructible_v<typename Argument<Parameter>::Held> && ...));

    // A converted String may have no other reference than this.
    struct KeptAlive {
        ~KeptAlive() { keep_alive(values); }
        std::tuple<typename Argument<Parameter>::Held...> values;
    };

    template <class P>
    static typename Argument<P>::Held hold(Arguments given, std::size_t index) {
        if constexpr (is_optional<P>) {
            if (index >= given.size()) return std::nullopt;
        }
        return Argument<P>::hold(given[index]);
    }
};

template <>
struct Parameters<Arguments> {
    static constexpr int argc = -1;

    template <class Function, class... Receiver>
    static decltype(auto) call(Arguments given, Function function, Receiver... receiver) {
        return std::invoke(function, receiver()..., given);
    }
};

// A signature read as a module function's (`All`) or as a method's (`Self`, then `Rest`).
template <class... Parameter>
struct SplitSignature {
    using All = Parameters<>;
};

template <class First, class... Other>
struct SplitSignature<First, Other...> {
    using All = Parameters<std::remove_cvref_t<First>, std::remove_cvref_t<Other>...>;
    using Self = std::remove_cvref_t<First>;
    using Rest = Parameters<std::remove_cvref_t<Other>...>;
};

template <class R, class... P>
SplitSignature<P...> signature_of(R (*)(P...));
template <class R, class C, class... P>
SplitSignature<C, P...> signature_of(R (C::*)(P...));
template <class R, class C, class... P>
SplitSignature<C, P...> signature_of(R (C::*)(P...) const);
template <class Lambda>
auto signature_of(Lambda lambda) -> decltype(signature_of(+lambda));

template <auto Function>
using Signature = decltype(signature_of(Function));

// What a function without a result gives the script.
enum class Answer { nil, argument, self };

template <Answer answer, class Call>
VALUE answer_of(VALUE self, Arguments given, Call call) {
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        return answer == Answer::self ? self : answer == Answer::argument ? given[0] : Qnil;
    } else {
        return to_script(call());
    }
}

template <class T, auto Function, Answer answer>
struct MethodCall {
    using Self = typename Signature<Function>::Self;
    static constexpr int argc = Signature<Function>::Rest::argc;

    static VALUE run(VALUE self, Arguments given) {
        const auto receiver = [object = Object<T>{self}]() -> decltype(auto) {
            if constexpr (std::is_same_v<Self, Object<T>>) {
                return Object<T>{object};
            } else if constexpr (std::is_same_v<Self, Live<T>>) {
                return Argument<Live<T>>::get(object);
            } else {
                return object.live();
            }
        };
        ruby_api.rb_check_type(self, T_DATA);
        receiver();  // "disposed ..." comes before any complaint about the arguments
        return answer_of<answer>(self, given, [&]() -> decltype(auto) {
            return Signature<Function>::Rest::call(given, Function, receiver);
        });
    }
};

template <auto Function, Answer answer>
struct FunctionCall {
    static constexpr int argc = Signature<Function>::All::argc;

    static VALUE run(VALUE self, Arguments given) {
        return answer_of<answer>(
            self, given, [&]() -> decltype(auto) { return Signature<Function>::All::call(given, Function); });
    }
};

// A module function that takes the module or class it was called on as its first parameter.
template <auto Function>
struct SingletonCall {
    static constexpr int argc = Signature<Function>::Rest::argc;

    static VALUE run(VALUE self, Arguments given) {
        return answer_of<Answer::nil>(self, given, [&]() -> decltype(auto) {
            return Signature<Function>::Rest::call(given, Function, [self] { return self; });
        });
    }
};

template <class Call>
VALUE variadic_entry(int argc, const VALUE* argv, VALUE self) {
    return guarded([&] { return Call::run(self, Arguments(argv, argc)); });
}

template <std::size_t>
using OneValue = VALUE;

template <class Call, std::size_t... Index>
VALUE fixed_entry(VALUE self, OneValue<Index>... argument) {
    const VALUE argv[] = {argument..., Qnil};
    return variadic_entry<Call>(sizeof...(argument), argv, self);
}

// The function that the runtime calls, in its convention for `Call::argc`.
template <class Call>
RubyApiTable::Method entry_of() {
    if constexpr (Call::argc < 0) {
        return reinterpret_cast<RubyApiTable::Method>(&variadic_entry<Call>);
    } else {
        return []<std::size_t... Index>(std::index_sequence<Index...>) {
            return reinterpret_cast<RubyApiTable::Method>(&fixed_entry<Call, Index...>);
        }
        (std::make_index_sequence<Call::argc>{});
    }
}

}  // namespace lvx::detail
