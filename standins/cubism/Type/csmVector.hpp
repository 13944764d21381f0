/*
 * A list over `std::vector` that offers only appending at the end and reading.
 */
#pragma once

#include <vector>

namespace Live2D::Cubism::Framework {

template <class T>
class csmVector {
public:
    void PushBack(const T& value) { elements.push_back(value); }

    const std::vector<T>& all() const { return elements; }

private:
    std::vector<T> elements;
};

}  // namespace Live2D::Cubism::Framework
