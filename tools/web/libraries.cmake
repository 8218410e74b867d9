# The libraries of the web build (included by CMakeLists.txt when building with emcmake):
# SDL2, Bullet, Recast/Detour and Google Benchmark built for wasm by tools/web/build-deps
# (HORDA_WEB_DEPS is its prefix), the header-only glm, nlohmann-json, stb and tinygltf from
# the host. Defines the same targets and variables as the native finds, so the rest of
# CMakeLists.txt reads the same for both.
set(HORDA_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for wasm (tools/web/build-deps)")
if(NOT EXISTS "${HORDA_WEB_DEPS}/done")
  message(FATAL_ERROR "HORDA_WEB_DEPS (${HORDA_WEB_DEPS}) is not a finished tools/web/build-deps prefix")
endif()
set(web_lib ${HORDA_WEB_DEPS}/lib)

# Host headers one folder at a time: /usr/include itself would bring the host's libc.
set(HORDA_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${HORDA_HOST_INCLUDE})
foreach(entry glm nlohmann tiny_gltf.h)
  if(NOT EXISTS /usr/include/${entry})
    message(FATAL_ERROR "/usr/include/${entry} is missing (tools/install-deps installs it)")
  endif()
  file(CREATE_LINK /usr/include/${entry} ${HORDA_HOST_INCLUDE}/${entry} SYMBOLIC)
endforeach()

add_library(SDL2::SDL2 INTERFACE IMPORTED)
target_include_directories(SDL2::SDL2 SYSTEM INTERFACE ${HORDA_WEB_DEPS}/include/SDL2)
target_link_libraries(SDL2::SDL2 INTERFACE ${web_lib}/libSDL2.a)
add_library(OpenAL::OpenAL INTERFACE IMPORTED)   # emscripten's own (Web Audio underneath)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
add_library(PkgConfig::GLES INTERFACE IMPORTED)  # WebGL 2 through emscripten's GLES 3
add_library(PkgConfig::EGL INTERFACE IMPORTED)
add_library(Threads::Threads INTERFACE IMPORTED) # one thread: no pthreads in the page
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${HORDA_HOST_INCLUDE})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${HORDA_HOST_INCLUDE})
# Debian's tinygltf is a shared library; here its implementation is compiled into the game
# (platform/web/TinyGltf.cpp), using the project's own stb implementations.
add_library(TinyGLTF::TinyGLTF INTERFACE IMPORTED)
target_include_directories(TinyGLTF::TinyGLTF SYSTEM INTERFACE ${HORDA_HOST_INCLUDE} /usr/include/stb)
add_library(benchmark::benchmark INTERFACE IMPORTED)
target_include_directories(benchmark::benchmark SYSTEM INTERFACE ${HORDA_WEB_DEPS}/include)
target_link_libraries(benchmark::benchmark INTERFACE ${web_lib}/libbenchmark.a)

set(BULLET_INCLUDE_DIRS ${HORDA_WEB_DEPS}/include/bullet)
set(BULLET_LIBRARIES ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
set(RECAST_INCLUDE_DIR ${HORDA_WEB_DEPS}/include/recastnavigation)
set(RECAST_LIB ${web_lib}/libRecast.a)
set(DETOUR_LIB ${web_lib}/libDetour.a)
set(DETOUR_CROWD_LIB ${web_lib}/libDetourCrowd.a)

# Every object (the libraries too, tools/web/build-deps) with wasm SIMD and wasm exceptions.
set(HORDA_WEB_FLAGS -msimd128 -fwasm-exceptions CACHE STRING "Code generation flags of the web build")
add_compile_options(${HORDA_WEB_FLAGS})
add_link_options(${HORDA_WEB_FLAGS})
# GCC-only warning groups named in pragmas are unknown to clang; clang 14 warns that
# it finds coroutines in std::experimental (the only place libc++ 13 has them).
add_compile_options(-Wno-unknown-warning-option -Wno-deprecated-experimental-coroutine)
# Headers the web build's libc++ lacks (platform/web/include: <coroutine>).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/platform/web/include)
