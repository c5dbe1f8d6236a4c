# The browser build (Emscripten): the libraries that have no WebAssembly
# build of their own are compiled here from the sources scripts/deps-web
# fetched into .cache/web/, once per build folder, under the target names the
# desktop build gets from its packages. Only the game is built.
set(BELLHOP_WEB_SOURCES "${PROJECT_SOURCE_DIR}/.cache/web" CACHE PATH
    "The libraries' sources, as scripts/deps-web left them")
enable_language(C)  # SDL2 and SQLite
set(_web "${BELLHOP_WEB_SOURCES}")
if(NOT EXISTS "${_web}/src/recastjs/recastnavigation" OR NOT EXISTS "${_web}/src/sqlite3/sqlite3.c")
  message(FATAL_ERROR "no library sources in ${_web}: run scripts/deps-web (make web does)")
endif()

set(BELLHOP_TESTS OFF CACHE BOOL "" FORCE)
set(BELLHOP_BENCHMARKS OFF CACHE BOOL "" FORCE)

# The libraries are other people's code: built without our warnings, and
# without their own chatter.
function(bellhop_web_library name)
  add_library(${name} STATIC ${ARGN})
  target_compile_options(${name} PRIVATE -w)
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
endfunction()

# SDL2 as a static library of its sources, configured by the header SDL
# keeps for this platform (SDL_config_emscripten.h, picked by SDL_config.h):
# its own CMake project would spend minutes probing the compiler, and only
# these drivers are wanted: the page's video, input and audio, generic
# threads (there are none), the dummy sensor and haptic back ends.
set(_sdl "${_web}/src/libsdl2")
set(_sdl_globs src/*.c)
foreach(_dir atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
             filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten
             joystick/virtual libm loadso/dlopen locale locale/emscripten misc misc/emscripten
             power power/emscripten render render/opengles2 render/software sensor sensor/dummy
             stdlib thread thread/generic timer timer/unix video video/dummy video/emscripten
             video/yuv2rgb)
  list(APPEND _sdl_globs "src/${_dir}/*.c")
endforeach()
list(TRANSFORM _sdl_globs PREPEND "${_sdl}/")
file(GLOB _sdl_sources ${_sdl_globs})
bellhop_web_library(bellhop_web_sdl2 ${_sdl_sources})
target_include_directories(bellhop_web_sdl2 SYSTEM PUBLIC "${_sdl}/include")
target_include_directories(bellhop_web_sdl2 PRIVATE "${_sdl}/src")
add_library(SDL2::SDL2 ALIAS bellhop_web_sdl2)

# WebGL 2 comes with the linker's -lGL.
add_library(bellhop_web_gl INTERFACE)
target_link_options(bellhop_web_gl INTERFACE -lGL)
add_library(OpenGL::GL ALIAS bellhop_web_gl)

# Header-only libraries from Debian, one folder each.
add_library(bellhop_web_headers INTERFACE)
target_include_directories(bellhop_web_headers SYSTEM INTERFACE "${_web}/include")
add_library(glm::glm ALIAS bellhop_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS bellhop_web_headers)
# stb's image reading and writing, compiled once as Debian's libstb is.
file(WRITE "${CMAKE_BINARY_DIR}/stb/stb.c"
  "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
bellhop_web_library(bellhop_web_stb "${CMAKE_BINARY_DIR}/stb/stb.c")
target_include_directories(bellhop_web_stb SYSTEM PUBLIC "${_web}/include/stb")
add_library(PkgConfig::STB ALIAS bellhop_web_stb)

# SQLite's amalgamation. No write-ahead log: it needs shared memory, and the
# browser's file system keeps the rollback journal beside the database.
bellhop_web_library(bellhop_web_sqlite "${_web}/src/sqlite3/sqlite3.c")
target_compile_definitions(bellhop_web_sqlite PRIVATE
  SQLITE_THREADSAFE=0 SQLITE_OMIT_WAL SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0)
target_include_directories(bellhop_web_sqlite SYSTEM PUBLIC "${_web}/src/sqlite3")
add_library(SQLite::SQLite3 ALIAS bellhop_web_sqlite)

# Recast, Detour and the crowd from the sources recastjs ships.
set(_rn "${_web}/src/recastjs/recastnavigation")
foreach(_part Recast Detour DetourCrowd)
  file(GLOB _part_sources "${_rn}/${_part}/Source/*.cpp")
  bellhop_web_library(bellhop_web_${_part} ${_part_sources})
  target_include_directories(bellhop_web_${_part} SYSTEM PUBLIC "${_rn}/${_part}/Include")
  add_library(RecastNavigation::${_part} ALIAS bellhop_web_${_part})
endforeach()
target_link_libraries(bellhop_web_DetourCrowd PUBLIC bellhop_web_Detour)
target_include_directories(bellhop_web_Recast SYSTEM PUBLIC "${_rn}/Recast/Include"
  "${_rn}/Detour/Include" "${_rn}/DetourCrowd/Include")

# Dear ImGui with its SDL2 and OpenGL 3 (here WebGL 2) back ends.
set(_imgui "${_web}/src/imgui")
bellhop_web_library(bellhop_web_imgui
  "${_imgui}/imgui.cpp" "${_imgui}/imgui_draw.cpp" "${_imgui}/imgui_tables.cpp"
  "${_imgui}/imgui_widgets.cpp" "${_imgui}/backends/imgui_impl_sdl.cpp"
  "${_imgui}/backends/imgui_impl_opengl3.cpp")
target_include_directories(bellhop_web_imgui SYSTEM PUBLIC "${_imgui}")
target_link_libraries(bellhop_web_imgui PRIVATE SDL2::SDL2)
add_library(PkgConfig::IMGUI ALIAS bellhop_web_imgui)

# No fontconfig in a browser: the game's font is preloaded (app/ knows where).
add_library(bellhop_web_none INTERFACE)
add_library(PkgConfig::FONTCONFIG ALIAS bellhop_web_none)

# Every compile and link of the game for the browser. No threads; exceptions
# on (content errors are exceptions).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The game's font, preloaded into the page (Debian's fonts-wqy-microhei).
set(BELLHOP_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "The font file the page preloads")
