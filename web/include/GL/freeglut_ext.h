/* SPDX-License-Identifier: Zlib */
/* The two frame-extent queries of freeglut's extension header that the
   framework asks glutGet, for emscripten's GLUT, which has no such header.
   In the browser the canvas has no frame: web/glLayer.js answers 0 to both. */
#ifndef ZRU_WEB_FREEGLUT_EXT_H
#define ZRU_WEB_FREEGLUT_EXT_H

#define GLUT_WINDOW_BORDER_WIDTH 0x01FA
#define GLUT_WINDOW_HEADER_HEIGHT 0x01FB

#endif
