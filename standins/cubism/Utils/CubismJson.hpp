#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>

#include "CubismFramework.hpp"

namespace Live2D::Cubism::Framework::Utils {

// A value of a parsed file. Only its kind is asked of it from outside.
class Value {
public:
    explicit Value(const nlohmann::json& parsed);

    bool IsMap() const { return map; }

private:
    bool map;
};

// A parsed file.
class CubismJson : public Allocated {
public:
    // As lenient as the framework's first release: what comes before the first character that can begin a
    // value is skipped, and what follows that value is not read. So a picture or a line of prose may well
    // parse, as a number, a word or a string. Null, with a log line, when no value is found.
    static CubismJson* Create(const csmByte* bytes, csmSizeInt size);
    static void Delete(CubismJson* json);

    Value& GetRoot() const { return *root_value; }
    const nlohmann::json& root() const { return *parsed; }

private:
    explicit CubismJson(nlohmann::json&& root);
    ~CubismJson();

    std::unique_ptr<nlohmann::json> parsed;
    std::unique_ptr<Value> root_value;
};

}  // namespace Live2D::Cubism::Framework::Utils
