#pragma once

// The OpenGL calls the renderer makes: the 3.3 core profile on the desktop,
// OpenGL ES 3.0 (WebGL 2) in the browser. The renderer keeps to what both have.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif
