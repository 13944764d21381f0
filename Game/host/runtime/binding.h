// The one place through which script classes and modules are declared.
//
// A bound function is an ordinary function, member function or lambda; its signature says the rest.
// Parameters are the types of argument.h. A method's first parameter is its receiver:
//     T& or Live<T>   raises "disposed ..." for a disposed object, before anything else
//     Object<T>       takes the object in any state
// The result goes through `to_script`; without one, a method answers nil and a setter its argument.
// Errors are thrown (script_error.h).
#pragma once

#include <string>

#include "host/runtime/invoke.h"

namespace lvx {

// A string as a template argument.
template <std::size_t Size>
struct Text {
    constexpr Text(const char (&literal)[Size]) { std::copy_n(literal, Size, chars); }
    char chars[Size];
};

// Whether a getter still answers after `dispose`.
enum class When { live, always };

namespace detail {

template <class C, class Field>
Field field_type_of(Field C::*);
template <class Field>
Field field_type_of(Field*);

template <auto Pointer>
using FieldType = decltype(field_type_of(Pointer));

// What a getter answers for a field that is set through the parameter type `As`.
template <class As>
using Shown = std::conditional_t<std::is_arithmetic_v<As>, As, int>;

inline std::string setter_name(const char* name) { return std::string(name) + '='; }

}  // namespace detail

// The functions of a module, or the class methods of a class.
class ScriptModule {
public:
    explicit ScriptModule(VALUE value) : value(value) {}

    template <auto Function>
    void function(const char* name) const {
        define_singleton<detail::FunctionCall<Function, detail::Answer::nil>>(name);
    }

    // As `function`, with the module or class that it is called on as the first parameter.
    template <auto Function>
    void singleton_method(const char* name) const {
        define_singleton<detail::SingletonCall<Function>>(name);
    }

    // Defines `name` and `name=`.
    template <auto Getter, auto Setter>
    void function_pair(const char* name) const {
        function<Getter>(name);
        define_singleton<detail::FunctionCall<Setter, detail::Answer::argument>>(
            detail::setter_name(name).c_str());
    }

    // Defines `name` and `name=` for a variable.
    template <auto Variable>
    void variable(const char* name) const {
        function_pair<&get_variable<Variable>, &set_variable<Variable>>(name);
    }

    const VALUE value;

private:
    template <class Call>
    void define_singleton(const char* name) const {
        ruby_api.rb_define_singleton_method(value, name, detail::entry_of<Call>(), Call::argc);
    }

    template <auto Variable>
    static auto get_variable() {
        return *Variable;
    }

    template <auto Variable>
    static void set_variable(detail::FieldType<Variable> assigned) {
        *Variable = assigned;
    }
};

inline ScriptModule define_module(const char* name) { return ScriptModule(ruby_api.rb_define_module(name)); }

// A class whose objects each wrap a T. The allocator makes a default T, which must be harmless to use.
template <class T>
class ScriptClass : public ScriptModule {
public:
    // Defines the class at the top level.
    ScriptClass() : ScriptClass(ruby_api.rb_define_class(script_type<T>.name, ruby_api.rb_cObject)) {}

    explicit ScriptClass(VALUE klass) : ScriptModule(klass) {
        script_type<T>.klass = klass;
        ruby_api.rb_define_alloc_func(klass, allocate);
    }

    template <auto Function>
    void method(const char* name) const {
        define<Function, detail::Answer::nil>(name);
    }

    // A method that answers its receiver, as `initialize` does.
    template <auto Function>
    void chaining_method(const char* name) const {
        define<Function, detail::Answer::self>(name);
    }

    // Defines `name=`.
    template <auto Function>
    void setter(const char* name) const {
        define<Function, detail::Answer::argument>(detail::setter_name(name).c_str());
    }

    template <auto Field, class As = detail::FieldType<Field>>
    void getter(const char* name) const {
        method<&get_field<Field, As>>(name);
    }

    // Defines `name` and `name=` for a field, which is set through the parameter type `As`.
    template <auto Field, class As = detail::FieldType<Field>>
    void property(const char* name) const {
        getter<Field, As>(name);
        setter<&set_field<Field, As>>(name);
    }

    // A getter for the object in a hidden instance variable.
    template <Text Variable, When when = When::live>
    void hidden_getter(const char* name) const {
        method<&get_hidden<Variable, std::conditional_t<when == When::live, Live<T>, Object<T>>>>(name);
    }

    // For a std::shared_ptr field whose script object is in a hidden variable. The setter takes over the
    // argument itself, so later changes of it show.
    template <auto Field, Text Variable, When when = When::live>
    void shared_property(const char* name) const {
        hidden_getter<Variable, when>(name);
        setter<&share_field<Field, Variable>>(name);
    }

    // The same, but the setter copies the argument's value and keeps nothing of it.
    template <auto Field, Text Variable, When when = When::live>
    void copied_property(const char* name) const {
        hidden_getter<Variable, when>(name);
        setter<&copy_field<Field>>(name);
    }

    // `clone` and `dup` raise "can't clone NAME" and "can't dup NAME".
    void uncopyable() const {
        method<&refuse<"clone">>("clone");
        method<&refuse<"dup">>("dup");
    }

    void disposable() const {
        method<&dispose>("dispose");
        method<&is_disposed>("disposed?");
    }

private:
    template <auto Field>
    using Pointee = typename detail::FieldType<Field>::element_type;

    template <auto Function, detail::Answer answer>
    void define(const char* name) const {
        using Call = detail::MethodCall<T, Function, answer>;
        ruby_api.rb_define_method(value, name, detail::entry_of<Call>(), Call::argc);
    }

    static VALUE allocate(VALUE klass) {
        return guarded([klass] { return new_object_of<T>(klass).value; });
    }

    template <auto Field, class As>
    static auto get_field(const T& self) {
        return static_cast<detail::Shown<As>>(self.*Field);
    }

    template <auto Field, class As>
    static void set_field(T& self, As assigned) {
        self.*Field = static_cast<detail::Shown<As>>(assigned);
    }

    template <Text Variable, class Self>
    static VALUE get_hidden(Self self) {
        return self.hidden(Variable.chars);
    }

    template <auto Field, Text Variable>
    static void share_field(Live<T> self, Live<Pointee<Field>> assigned) {
        self.keep(Variable.chars, assigned.value);
        (*self).*Field = assigned.share();
    }

    template <auto Field>
    static void copy_field(T& self, const Pointee<Field>& assigned) {
        *(self.*Field) = assigned;
    }

    template <Text Verb>
    static void refuse(Object<T>) {
        throw RgssError(std::string("can't ") + Verb.chars + ' ' + script_type<T>.name);
    }

    static void dispose(Object<T> self) { self->dispose(); }
    static bool is_disposed(Object<T> self) { return self->disposed; }
};

// Hands the arguments of a method with several forms on to the function for one of them.
template <auto Form, class Self>
decltype(auto) call_form(Live<Self> self, Arguments given) {
    return detail::Signature<Form>::Rest::call(given, Form, [self]() -> Self& { return self.live(); });
}

}  // namespace lvx
