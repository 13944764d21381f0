// A model's files. Their paths are taken as they are: no run-time package, no added extension.
#pragma once

#include "host/runtime/resource_file.h"

namespace lvx {

// Each gives the whole file, or a log line and nothing.
std::optional<FileBytes> read_model_file(const std::string& path);  // the archive first, then the disk
std::optional<FileBytes> read_file_from_disk(const std::string& path);

}  // namespace lvx
