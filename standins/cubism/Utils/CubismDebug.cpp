/*
 * Formats a message as printf does and passes it to the log function, unless there are no options,
 * no function, or the level is too low.
 */
#include "Utils/CubismDebug.hpp"

#include <cstdarg>
#include <cstdio>

namespace Live2D::Cubism::Framework::Utils {

void CubismDebug::Print(CubismFramework::Option::LogLevel level, const char* format, ...) {
    const CubismFramework::Option* option = CubismFramework::option();
    if (!option || !option->LogFunction || level < option->LoggingLevel) return;

    char message[512];
    std::va_list arguments;
    va_start(arguments, format);
    // Longer text is cut to 511 characters and a terminating null.
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    option->LogFunction(message);
}

}  // namespace Live2D::Cubism::Framework::Utils
