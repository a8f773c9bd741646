// SPDX-License-Identifier: Zlib
// The raster position and glBitmap of GL 1.1 for the browser, whose GL
// emulation has neither: enough for text (GLUT's bitmap fonts). The raster
// position is kept in window pixels; a bitmap is drawn as one pixel-sized
// quad per set bit in the current colour (taken when the bitmap is drawn,
// not when the position was set), through an orthographic view of the
// viewport. Leaves the modelview matrix current, as the framework keeps it.
#include <GL/gl.h>

#include <cmath>

namespace {

bool rasterValid = false;
double rasterX = 0.0, rasterY = 0.0; // window pixels

// column-major 4 x 4 times (x, y, z, w)
void transform(const GLfloat* m, const double in[4], double out[4])
{
    for (int row = 0; row < 4; ++row) {
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * in[3];
    }
}

} // namespace

extern "C" void glRasterPos2i(GLint x, GLint y)
{
    GLfloat modelview[16];
    GLfloat projection[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double object[4] = {static_cast<double>(x), static_cast<double>(y), 0.0, 1.0};
    double eye[4];
    double clip[4];
    transform(modelview, object, eye);
    transform(projection, eye, clip);
    // Outside the view volume the position is invalid and bitmaps draw nothing.
    rasterValid = clip[3] > 0.0 && std::fabs(clip[0]) <= clip[3] && std::fabs(clip[1]) <= clip[3] &&
                  std::fabs(clip[2]) <= clip[3];
    if (rasterValid) {
        rasterX = viewport[0] + (clip[0] / clip[3] + 1.0) * 0.5 * viewport[2];
        rasterY = viewport[1] + (clip[1] / clip[3] + 1.0) * 0.5 * viewport[3];
    }
}

extern "C" void glBitmap(GLsizei width, GLsizei height, GLfloat xorig, GLfloat yorig, GLfloat xmove,
                         GLfloat ymove, const GLubyte* bitmap)
{
    if (!rasterValid) {
        return;
    }
    if (bitmap != nullptr && width > 0 && height > 0) {
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        const double left = std::floor(rasterX - xorig);
        const double bottom = std::floor(rasterY - yorig);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(viewport[0], viewport[0] + viewport[2], viewport[1], viewport[1] + viewport[3], -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        const int rowBytes = (width + 7) / 8;
        glBegin(GL_QUADS);
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                if ((bitmap[row * rowBytes + column / 8] & (0x80 >> (column % 8))) == 0) {
                    continue;
                }
                const float x = static_cast<float>(left + column);
                const float y = static_cast<float>(bottom + row);
                glVertex2f(x, y);
                glVertex2f(x + 1.0f, y);
                glVertex2f(x + 1.0f, y + 1.0f);
                glVertex2f(x, y + 1.0f);
            }
        }
        glEnd();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    rasterX += xmove;
    rasterY += ymove;
}
