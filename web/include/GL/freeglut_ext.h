/* SPDX-License-Identifier: Zlib */
/* What the framework uses of freeglut's extension header, for emscripten's
   GLUT, which has no such header: the two frame-extent queries it asks
   glutGet (in the browser the canvas has no frame: web/glLayer.js answers 0
   to both), and the fonts' heights. */
#ifndef ZRU_WEB_FREEGLUT_EXT_H
#define ZRU_WEB_FREEGLUT_EXT_H

#define GLUT_WINDOW_BORDER_WIDTH 0x01FA
#define GLUT_WINDOW_HEADER_HEIGHT 0x01FB

/* The fonts' heights, in pixels and in font units. The browser's GLUT has no
   fonts: the framework brings GLUT's own (testing/glutFonts.cpp). */
#ifdef __cplusplus
extern "C" {
#endif
int glutBitmapHeight(void* font);
GLfloat glutStrokeHeight(void* font);
#ifdef __cplusplus
}
#endif

#endif
