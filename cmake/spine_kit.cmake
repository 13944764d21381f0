# The library `spine_kit` from spine-cpp 3.8 in LUMENVEX_SPINE_KIT, in place of standins/spine.
file(GLOB_RECURSE sources ${LUMENVEX_SPINE_KIT}/src/*.cpp)
if(NOT sources OR NOT EXISTS ${LUMENVEX_SPINE_KIT}/include/spine/spine.h)
    message(FATAL_ERROR "LUMENVEX_SPINE_KIT must hold include/spine/spine.h and src/: ${LUMENVEX_SPINE_KIT}")
endif()

add_library(spine_kit STATIC ${sources})
target_include_directories(spine_kit SYSTEM PUBLIC ${LUMENVEX_SPINE_KIT}/include)
target_compile_options(spine_kit PRIVATE -w)

# Scripts choose the names that the kit is given, empty ones too, and no assertion may end the game for that.
target_compile_definitions(spine_kit PRIVATE NDEBUG)
