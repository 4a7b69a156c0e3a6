# The web build (Emscripten): the same libraries as the desktop, built for WebAssembly by
# scripts/web-deps.sh into one prefix, found here without the desktop's packages. Sound goes
# through Web Audio (engine/web), so SDL2_mixer is not needed; fonts ship with the page, so
# fontconfig is not either; the remote configuration is fetched by the browser, not libcurl.
if(NOT PROPBOX_WEB_PREFIX)
  message(FATAL_ERROR "The web build needs -DPROPBOX_WEB_PREFIX=DIR, the libraries that scripts/web-deps.sh built")
endif()
if(PROPBOX_TESTS OR PROPBOX_BENCH OR PROPBOX_SANITIZE OR PROPBOX_TSAN)
  message(FATAL_ERROR "The web build has no tests, benchmarks or sanitizers of its own: scripts/web-test runs it in a browser")
endif()
set(PROPBOX_FONTCONFIG OFF CACHE BOOL "" FORCE)
list(APPEND CMAKE_FIND_ROOT_PATH ${PROPBOX_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${PROPBOX_WEB_PREFIX})

# Threads are real (the compositor's bands, the synthesiser, the analytics writer) and so are
# C++ exceptions; every object and the link agree on both. The exceptions are Emscripten's own
# (through JavaScript): with threads, this toolchain's WebAssembly exceptions reach only a
# catch (...), never a handler of their type, so a damaged file's parse error would pass by
# the code that keeps the file aside.
add_compile_options(-pthread -fexceptions -msimd128)
# The standard headers its libc++ lacks (<coroutine>).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/engine/web/compat)
add_link_options(-pthread -fexceptions)

add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${PROPBOX_WEB_PREFIX}/include)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
# Ours, not the SDL2 config of Emscripten's own sysroot (which asks for its downloaded port).
set(web_find PATHS ${PROPBOX_WEB_PREFIX}/lib/cmake NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_package(SDL2 CONFIG REQUIRED ${web_find})
# SDL2_image reads PNG through stb_image and writes it through miniz (no libpng), but its
# config file asks for libpng whenever PNG is on; an empty target stands for it.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED)
endif()
find_package(SDL2_image CONFIG REQUIRED ${web_find})
find_package(SDL2_ttf CONFIG REQUIRED ${web_find})
find_package(Threads REQUIRED)
# The libraries are static only; the desktop's target names stand for them.
foreach(lib SDL2 SDL2_image SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
