// What a model's file must be before the framework is given it. Some releases of the framework trust their
// files, so each is checked here first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lvx {

// The framework's parser takes almost anything, a picture or plain text among them, and its loaders trust
// what it gives them. So only a file whose root is an object is handed on.
bool is_json_object(const std::uint8_t* bytes, std::size_t size);

// Whether the Core revives the moc and makes a model of it. Some releases of the framework check neither in
// `LoadModel`, nor the moc in the user model's destructor, so no user model is made before this holds.
bool revives(const std::uint8_t* bytes, std::size_t size);

}  // namespace lvx
