#pragma once

namespace lvx {

// A base for classes that must be able to visit all their objects. It allocates nothing, and has no static
// destructor for an object to outlive.
template <class T>
class Listed {
public:
    Listed(const Listed&) = delete;
    Listed& operator=(const Listed&) = delete;

protected:
    Listed() : next(first) {
        if (next) next->previous = this;
        first = this;
    }

    ~Listed() {
        (previous ? previous->next : first) = next;
        if (next) next->previous = previous;
    }

    // `visit` must neither make nor destroy a T.
    template <class Visit>
    static void for_each(Visit visit) {
        for (Listed* object = first; object; object = object->next) visit(static_cast<T&>(*object));
    }

private:
    static inline Listed* first = nullptr;

    Listed* previous = nullptr;
    Listed* next;
};

}  // namespace lvx
