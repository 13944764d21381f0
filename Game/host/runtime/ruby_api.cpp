/*
 * Defines the one table; its entry addresses are worked out from module_base, declared before
 * them.
 */
#include "host/runtime/ruby_api.h"

#include "host/runtime/launch_config.h"

namespace lvx {

RubyApiTable ruby_api;

RubyApiTable::RubyApiTable(LaunchConfig& config)
    : module_base(reinterpret_cast<std::uintptr_t>(config.library_module)), launch_config(&config) {}

}  // namespace lvx
