if(DEFINED ENV{LUMENVEX_CACHE})
    set(default_cache $ENV{LUMENVEX_CACHE})
elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(default_cache $ENV{XDG_CACHE_HOME}/lumenvex)
else()
    set(default_cache $ENV{HOME}/.cache/lumenvex)
endif()
set(LUMENVEX_CACHE ${default_cache} CACHE PATH "Where tools/setup keeps what it downloads and builds")

# A header-only library, reached as <NAME/...>. The cross compiler must never see all of /usr/include,
# so each library's folder is linked into the build tree on its own.
function(lumenvex_headers name folder)
    set(include_dir ${PROJECT_BINARY_DIR}/include/${name})
    file(MAKE_DIRECTORY ${include_dir})
    file(CREATE_LINK ${folder} ${include_dir}/${name} SYMBOLIC)
    add_library(${name} INTERFACE)
    target_include_directories(${name} SYSTEM INTERFACE ${include_dir})
endfunction()

lumenvex_headers(doctest /usr/include/doctest)
lumenvex_headers(kissfft /usr/include/kissfft)
lumenvex_headers(miniaudio ${LUMENVEX_CACHE}/miniaudio)
lumenvex_headers(nlohmann /usr/include/nlohmann)
lumenvex_headers(stb /usr/include/stb)

# A static library of ours.
#   INCLUDE      the folder that its headers are included from
#   PORTABLE     sources without a Windows header; these are also built natively, for the unit tests
#   WINDOWS      all other sources
#   USES         the libraries below it
#   WINDOWS_USES libraries that only the Windows build has
function(lumenvex_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "INCLUDE" "PORTABLE;WINDOWS;USES;WINDOWS_USES")
    if(WIN32)
        list(APPEND arg_PORTABLE ${arg_WINDOWS})
        list(APPEND arg_USES ${arg_WINDOWS_USES})
    endif()
    if(arg_PORTABLE)
        add_library(${name} STATIC ${arg_PORTABLE})
        set(scope PUBLIC)
    else()
        add_library(${name} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${name} ${scope} ${arg_INCLUDE})
    target_link_libraries(${name} ${scope} ${arg_USES})
    set_property(GLOBAL APPEND PROPERTY LUMENVEX_LIBRARIES ${name})
endfunction()

# A small 64-bit Windows program from one source file; further arguments go to the compiler.
function(lumenvex_win64_program name source)
    set(program ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${name}.exe)
    add_custom_command(
        OUTPUT ${program}
        COMMAND x86_64-w64-mingw32-g++-posix -std=c++20 -O1 -Wall -Wextra -Werror -Wl,--fatal-warnings -static -s
                -mwindows
                ${CMAKE_CURRENT_SOURCE_DIR}/${source} -o ${program} ${ARGN}
        DEPENDS ${source})
    add_custom_target(${name} ALL DEPENDS ${program})
endfunction()
