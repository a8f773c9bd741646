/* SPDX-License-Identifier: Zlib */
/* The queries of freeglut's extension header that the framework asks
   glutGet, for emscripten's GLUT, which has no such header. In the browser
   the canvas has no frame: web/glLayer.js answers 0 to the two extents, and
   -1, as to every query it does not know, to the full-screen state. */
#ifndef ZRU_WEB_FREEGLUT_EXT_H
#define ZRU_WEB_FREEGLUT_EXT_H

#define GLUT_WINDOW_BORDER_WIDTH 0x01FA
#define GLUT_WINDOW_HEADER_HEIGHT 0x01FB
#define GLUT_FULL_SCREEN 0x01FF

#endif
