# The library `cubism` from the Cubism 4 SDK for Native in LUMENVEX_CUBISM_KIT, in place of standins/cubism.
set(framework ${LUMENVEX_CUBISM_KIT}/Framework/src)
set(core_dll ${LUMENVEX_CUBISM_KIT}/Core/dll/windows/x86/Live2DCubismCore.dll)
foreach(needed ${framework}/CubismFramework.hpp ${core_dll})
    if(NOT EXISTS ${needed})
        message(FATAL_ERROR "LUMENVEX_CUBISM_KIT is not the folder of the SDK: ${needed} is missing")
    endif()
endforeach()

# Of the renderers, only the one for Direct3D 9.
file(GLOB_RECURSE sources RELATIVE ${framework} ${framework}/*.cpp)
list(FILTER sources EXCLUDE REGEX "^Rendering/[^/]+/")
list(TRANSFORM sources PREPEND ${framework}/)
file(GLOB renderer_sources ${framework}/Rendering/D3D9/*.cpp)

add_library(cubism STATIC ${sources} ${renderer_sources})
target_include_directories(cubism SYSTEM PUBLIC ${framework} ${LUMENVEX_CUBISM_KIT}/Core/include)
target_compile_options(cubism PRIVATE -w)

# The Core's static libraries are for another compiler, so its DLL is linked, and goes beside the player.
target_compile_definitions(cubism PUBLIC CSM_CORE_WIN32_DLL=1)
target_link_libraries(cubism PUBLIC ${core_dll} d3d9 d3dx9_43)
target_link_options(cubism INTERFACE LINKER:--enable-stdcall-fixup)
file(COPY ${core_dll} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
