# Imported targets of the browser build, under the same names as the desktop's Dependencies.cmake,
# so every layer links the same way on both. The compiled libraries come from scripts/web-deps
# (build-web/deps); the header-only ones from the native Debian packages' headers, linked one by
# one into deps/native-headers; OpenGL from emscripten's WebGL2 library.
set(MINIBUS_WEB_DEPS "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Where scripts/web-deps put the wasm libraries")
set(_deps "${MINIBUS_WEB_DEPS}")
foreach(lib SDL2 imgui BulletDynamics BulletCollision LinearMath crypto)
  if(NOT EXISTS "${_deps}/lib/lib${lib}.a")
    message(FATAL_ERROR "${_deps}/lib/lib${lib}.a is missing: run scripts/web-deps ${CMAKE_BINARY_DIR} first (make web does)")
  endif()
endforeach()

function(minibus_web_import name)
  cmake_parse_arguments(I "" "" "INCLUDES;LIBS;DEPS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(I_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${I_INCLUDES}")
  endif()
  set(libs)
  foreach(l IN LISTS I_LIBS)
    list(APPEND libs "${_deps}/lib/lib${l}.a")
  endforeach()
  list(APPEND libs ${I_DEPS})
  if(libs)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}")
  endif()
endfunction()

set(_native "${_deps}/native-headers")
# No threads in the page: the game's own threads (HTTP, sound) have web stand-ins.
minibus_web_import(Threads::Threads)
minibus_web_import(PkgConfig::SDL2 INCLUDES "${_deps}/include/SDL2" LIBS SDL2)
minibus_web_import(PkgConfig::IMGUI INCLUDES "${_deps}/include/imgui" LIBS imgui DEPS PkgConfig::SDL2)
minibus_web_import(PkgConfig::BULLET INCLUDES "${_deps}/include/bullet" LIBS BulletDynamics BulletCollision LinearMath)
minibus_web_import(PkgConfig::EPOXY)
minibus_web_import(PkgConfig::STB INCLUDES "${_native}/stb")
minibus_web_import(OpenSSL::Crypto INCLUDES "${_deps}/include" LIBS crypto)
minibus_web_import(nlohmann_json::nlohmann_json INCLUDES "${_native}")
minibus_web_import(glm::glm INCLUDES "${_native}")
minibus_web_import(CLI11::CLI11 INCLUDES "${_native}")
set(STB_INCLUDE_DIR "${_native}/stb")

# Debian's emscripten has coroutines only as <experimental/coroutine>; cmake/web/include has the
# <coroutine> that brings them into std.
include_directories(BEFORE "${PROJECT_SOURCE_DIR}/cmake/web/include")
# The game throws across the file and parse boundary; emscripten leaves catching off unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
