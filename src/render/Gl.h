#pragma once
// OpenGL for the front end: libepoxy's loader on the desktop (GL 3.3 core or GLES 3.0), WebGL2 in
// the browser, whose API is GLES 3.0. The renderer keeps to what both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
