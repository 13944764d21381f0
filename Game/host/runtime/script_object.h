// Script objects and the native records behind them.
//
// An object shares its record through a std::shared_ptr, and so does every native user of that record.
// The collector may therefore free objects in any order: a record lives as long as anything points at it.
#pragma once

#include <memory>
#include <utility>

#include "host/runtime/script_error.h"
#include "host/runtime/script_value.h"

namespace lvx {

// How scripts know a native type. Each binding specialises `script_type` for its own.
struct ScriptType {
    VALUE& klass;
    const char* name;
    const char* disposed_message = nullptr;  // for records with a `disposed` flag
};

template <class T>
inline constexpr auto script_type = nullptr;

template <class T>
concept Scripted = std::is_same_v<decltype(script_type<T>), const ScriptType>;

// The type under which objects hold a T. A family that shares a base class names that base here.
template <class T>
struct StoredAs {
    using Type = T;
};

// What the data pointer of one of our objects points at.
template <class Stored>
class Holder {
public:
    virtual ~Holder() = default;
    virtual Stored& get() = 0;
    virtual std::shared_ptr<Stored> share() = 0;
    // After a script changed the record through `get`: a holder whose record stands for something else
    // passes the change on.
    virtual void written() {}
};

template <class Stored>
class Owner final : public Holder<Stored> {
public:
    explicit Owner(std::shared_ptr<Stored> record) : record(std::move(record)) {}
    Stored& get() override { return *record; }
    std::shared_ptr<Stored> share() override { return record; }

private:
    std::shared_ptr<Stored> record;
};

inline void* data_of(VALUE object) {
    void* const data = rdata_ptr(object);
    if (!data) throw TypeError("uninitialized object");
    return data;
}

// From an object to its record. Specialised for the runtime's own classes.
template <class T>
struct Access {
    using Stored = typename StoredAs<T>::Type;
    static Holder<Stored>& holder(VALUE object) { return *static_cast<Holder<Stored>*>(data_of(object)); }
    static T& get(VALUE object) { return static_cast<T&>(holder(object).get()); }
    static std::shared_ptr<T> share(VALUE object) {
        return std::static_pointer_cast<T>(holder(object).share());
    }
};

// A script object that is known to wrap a T, disposed or not.
template <class T>
struct Object {
    // Throws the type error for an object of another class.
    static Object checked(VALUE value) {
        check_kind_of(value, script_type<T>.klass);
        return {value};
    }

    T& operator*() const { return Access<T>::get(value); }
    T* operator->() const { return &**this; }
    std::shared_ptr<T> share() const { return Access<T>::share(value); }
    void written() const { Access<T>::holder(value).written(); }

    // The record, or the "disposed ..." error.
    T& live() const {
        T& record = **this;
        if constexpr (requires { record.disposed; }) {
            if (record.disposed) throw RgssError(script_type<T>.disposed_message);
        }
        return record;
    }

    // Instance variables whose names lack the at sign, which scripts cannot reach.
    // `keep` raises for a frozen object, so call it before changing the record.
    VALUE hidden(const char* name) const { return ruby_api.rb_iv_get(value, name); }
    void keep(const char* name, VALUE kept) const { ruby_api.rb_iv_set(value, name, kept); }

    VALUE value;
};

// An object that was not disposed when the method began.
template <class T>
struct Live : Object<T> {};

// An object, or nil.
template <class T>
struct NilOr {
    T* get() const { return value == Qnil ? nullptr : &Access<T>::get(value); }
    std::shared_ptr<T> share() const { return value == Qnil ? nullptr : Access<T>::share(value); }

    VALUE value = Qnil;
};

template <class T>
VALUE to_script(const Object<T>& object) {
    return object.value;
}

// A new object of `klass` whose holder comes from `make_holder`, which runs once nothing can raise any more.
template <class T, class MakeHolder>
Object<T> wrap_holder(VALUE klass, MakeHolder make_holder) {
    using Base = Holder<typename StoredAs<T>::Type>;
    const auto free_holder = [](void* holder) { delete static_cast<Base*>(holder); };
    const VALUE object = ruby_api.rb_data_object_alloc(klass, nullptr, nullptr, free_holder);
    rdata_ptr(object) = std::unique_ptr<Base>(make_holder()).release();
    return {object};
}

// A new object of `klass` around a T made from `arguments`.
template <class T, class... Arguments>
Object<T> new_object_of(VALUE klass, Arguments&&... arguments) {
    return wrap_holder<T>(klass, [&] {
        auto record = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        return std::make_unique<Owner<typename StoredAs<T>::Type>>(std::move(record));
    });
}

template <Scripted T, class... Arguments>
Object<T> new_object(Arguments&&... arguments) {
    return new_object_of<T>(script_type<T>.klass, std::forward<Arguments>(arguments)...);
}

// A new object around a record that exists already, and shares it.
template <Scripted T>
Object<T> wrap(const std::shared_ptr<T>& record) {
    return wrap_holder<T>(script_type<T>.klass,
                          [&] { return std::make_unique<Owner<typename StoredAs<T>::Type>>(record); });
}

// The checks of `initialize_copy`. False when an object is copied onto itself, which does nothing.
inline bool check_copy(VALUE self, VALUE source) {
    if (self == source) return false;
    ruby_api.rb_check_frozen(self);
    if (ruby_api.rb_obj_is_instance_of(source, ruby_api.rb_obj_class(self)) == Qfalse) {
        throw TypeError("wrong argument class");
    }
    return true;
}

}  // namespace lvx
