/* SPDX-License-Identifier: Zlib */
/* What the framework uses of freeglut's extension header, for emscripten's
   GLUT, which has no such header: the frame-extent and full-screen queries
   of glutGet (web/glLayer.js answers them: the canvas has no frame, and it
   is full screen while it fills the page), and the font heights, which the
   web build's own GLUT fonts define. */
#ifndef ZRU_WEB_FREEGLUT_EXT_H
#define ZRU_WEB_FREEGLUT_EXT_H

#include <GL/gl.h>

#define GLUT_WINDOW_BORDER_WIDTH 0x01FA
#define GLUT_WINDOW_HEADER_HEIGHT 0x01FB
#define GLUT_FULL_SCREEN 0x01FF

#ifdef __cplusplus
extern "C" {
#endif
int glutBitmapHeight(void* font);
GLfloat glutStrokeHeight(void* font);
#ifdef __cplusplus
}
#endif

#endif
