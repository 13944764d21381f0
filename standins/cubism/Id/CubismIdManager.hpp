/*
 * Gives equal names one shared handle, the address of a map element, which stays put when the map
 * rehashes.
 */
#pragma once

#include <string>
#include <unordered_map>

#include "CubismFramework.hpp"
#include "Id/CubismId.hpp"

namespace Live2D::Cubism::Framework {

class CubismIdManager : public Allocated {
public:
    CubismIdHandle GetId(const char* name) { return &ids[name]; }

private:
    std::unordered_map<std::string, CubismId> ids;
};

}  // namespace Live2D::Cubism::Framework
