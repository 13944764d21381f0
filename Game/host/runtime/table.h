// The runtime's class Table, usable in bindings like one of our own.
#pragma once

#include "host/runtime/script_object.h"
#include "host/runtime/table_data.h"

namespace lvx {

template <>
inline constexpr ScriptType script_type<TableData>{ruby_api.table_class, "Table"};

template <>
struct Access<TableData> {
    static TableData& get(VALUE table) { return *static_cast<TableData*>(data_of(table)); }
};

// The bodies of `Table#[]` and `Table#[]=`, which are patched in so that a write leaves a mark.
VALUE table_get(int argc, const VALUE* argv, VALUE self);
VALUE table_set(int argc, const VALUE* argv, VALUE self);

}  // namespace lvx
