# The browser build of `minibus`: build-web/minibus.html with its .js, .wasm and .data (the content
# folder and the two fonts, preloaded before main). The page itself is web/shell.html; web/page.js
# runs inside the module before main (storage, query options, the page's side of PageBridge).
target_sources(minibus PRIVATE WebLoop.cpp PageBridge.cpp)
set(_web ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(_fonts /usr/share/fonts/truetype/dejavu)
set_target_properties(minibus PROPERTIES
  SUFFIX ".html"
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(minibus PRIVATE
  "-sMIN_WEBGL_VERSION=2" "-sMAX_WEBGL_VERSION=2"
  "-sALLOW_MEMORY_GROWTH=1" "-sINITIAL_MEMORY=67108864"
  "-sENVIRONMENT=web" "-sEXIT_RUNTIME=0" "-lidbfs.js"
  # Debian's emscripten calls its HTML minifier wrongly; the page is small as it is.
  "-sMINIFY_HTML=0"
  # SDL's Web Audio backend starts its audio context at the first key, click or touch, with these
  # two runtime functions (named in a file: CMake's link step would double the $ of their names).
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web}/library-funcs.json"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free','_minibus_page_text','_minibus_page_backspace','_minibus_probe']"
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  "--shell-file=${_web}/shell.html"
  "--pre-js=${_web}/page.js"
  "--preload-file=${PROJECT_SOURCE_DIR}/content@/content"
  "--preload-file=${_fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "--preload-file=${_fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
# The page is relinked when its shell, script or the content change.
file(GLOB_RECURSE _content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET minibus APPEND PROPERTY LINK_DEPENDS ${_web}/shell.html ${_web}/page.js ${_content})
configure_file(${_web}/favicon.svg ${CMAKE_BINARY_DIR}/favicon.svg COPYONLY)
