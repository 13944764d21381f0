#pragma once

#include "CubismFramework.hpp"

namespace Live2D::Cubism::Framework::Utils {

class CubismDebug {
public:
    // Hands one message to the log function of the framework's option record, if its level asks for it.
    [[gnu::format(printf, 2, 3)]] static void Print(CubismFramework::Option::LogLevel level,
                                                    const char* format, ...);
};

}  // namespace Live2D::Cubism::Framework::Utils
