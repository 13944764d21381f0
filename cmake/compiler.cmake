set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Werror;-g1;-ffp-contract=off>")
# The linker's warnings are faults too. Among them: the copies of an inline variable differ, because one file
# aligned it more strictly to store it whole. So a global of a record type is defined once, in a source file.
add_link_options(LINKER:--fatal-warnings)

if(WIN32)
    enable_language(ASM RC)
    set(CMAKE_SHARED_LIBRARY_PREFIX "")
    add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
    # The runtime calls in with a stack aligned to 4 bytes only. SSE keeps single precision single.
    # Scripts choose the integers we add, so an overflow must wrap instead of being undefined.
    # The unwind tables of a function's cold part, where a throw usually is, do not describe a stack that the
    # function realigned, and an exception thrown there ends the process: so functions are kept whole.
    add_compile_options(
        "$<$<COMPILE_LANGUAGE:CXX>:-O2;-mincoming-stack-boundary=2;-msse2;-mfpmath=sse;-fwrapv;-fno-reorder-blocks-and-partition>")
    add_link_options(-static)
else()
    add_compile_options(-O1 -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
    # The fuzz targets need clang, and coverage in every library that they link.
    option(LUMENVEX_FUZZ "Build the fuzz targets in place of the unit tests" OFF)
    if(LUMENVEX_FUZZ)
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endif()
