// SPDX-License-Identifier: Zlib
// The GL side of the pixel variant: the real GL (Mesa's llvmpipe) through
// EGL's surfaceless platform, so no X server is needed. Each start gets a
// fresh context (fresh GL state) and a pbuffer of the window's size; a
// reshape gives the window a new pbuffer in the same context.
#include "recorder.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>

namespace zru {
namespace kit {
namespace {

EGLDisplay eglDisplay = EGL_NO_DISPLAY;
EGLConfig config = nullptr;
EGLContext context = EGL_NO_CONTEXT;
EGLSurface surface = EGL_NO_SURFACE;

// A death test's child must not inherit the parent's GL driver threads: it
// runs afresh from the start of the program instead of as a fork.
class FreshDeathTests : public ::testing::Environment {
public:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};
const ::testing::Environment* const freshDeathTests =
    ::testing::AddGlobalTestEnvironment(new FreshDeathTests);

// Without an offscreen GL the test fails, naming what to install; GL calls
// then reach no context and do nothing.
void unavailable(const std::string& what)
{
    detail::misuse("zru::testing_pixels: no offscreen GL (" + what +
                   "); install the Debian packages libegl1, libegl-mesa0 and libgl1-mesa-dri (Mesa's EGL "
                   "and software renderer)");
}

bool openDisplay()
{
    if (eglDisplay != EGL_NO_DISPLAY) {
        return true;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        unavailable("eglGetPlatformDisplayEXT is missing");
        return false;
    }
    EGLDisplay candidate = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (candidate == EGL_NO_DISPLAY || eglInitialize(candidate, nullptr, nullptr) != EGL_TRUE) {
        unavailable("EGL's surfaceless platform did not initialise");
        return false;
    }
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_NONE};
    EGLint count = 0;
    if (eglChooseConfig(candidate, attributes, &config, 1, &count) != EGL_TRUE || count < 1) {
        unavailable("no 8-bit RGBA pbuffer configuration with a depth buffer");
        return false;
    }
    if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
        unavailable("no desktop OpenGL through EGL");
        return false;
    }
    eglDisplay = candidate;
    return true;
}

void makeSurface(int width, int height)
{
    // A pbuffer needs at least one pixel; a 0 x 0 window draws nothing anyway.
    const EGLint attributes[] = {EGL_WIDTH, width > 0 ? width : 1, EGL_HEIGHT, height > 0 ? height : 1,
                                 EGL_NONE};
    EGLSurface fresh = eglCreatePbufferSurface(eglDisplay, config, attributes);
    if (fresh == EGL_NO_SURFACE || eglMakeCurrent(eglDisplay, fresh, fresh, context) != EGL_TRUE) {
        detail::misuse("zru::testing_pixels: no " + std::to_string(width) + " x " + std::to_string(height) +
                       " offscreen buffer (EGL error " + std::to_string(eglGetError()) + ")");
        if (fresh != EGL_NO_SURFACE) {
            eglDestroySurface(eglDisplay, fresh);
        }
        return;
    }
    if (surface != EGL_NO_SURFACE) {
        eglDestroySurface(eglDisplay, surface);
    }
    surface = fresh;
}

} // namespace

namespace detail {

void glReset()
{
    if (context != EGL_NO_CONTEXT) {
        eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroySurface(eglDisplay, surface);
        eglDestroyContext(eglDisplay, context);
        surface = EGL_NO_SURFACE;
        context = EGL_NO_CONTEXT;
    }
}

void glCallsCleared() {}

void glStart(int width, int height)
{
    if (!openDisplay()) {
        return;
    }
    context = eglCreateContext(eglDisplay, config, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        unavailable("no OpenGL context");
        return;
    }
    makeSurface(width, height);
}

void glResize(int width, int height)
{
    if (context != EGL_NO_CONTEXT) {
        makeSurface(width, height);
    }
}

Rgba glReadPixel(int x, int y)
{
    GLubyte rgba[4] = {0, 0, 0, 0};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return Rgba{rgba[0], rgba[1], rgba[2], rgba[3]};
}

const char* glVariantName()
{
    return "pixels";
}

} // namespace detail

std::vector<Vertex> vertices()
{
    ADD_FAILURE() << "zru::kit::vertices: the pixel variant draws with the real GL and records no GL "
                     "calls; link zru::testing to check vertices";
    return {};
}

} // namespace kit
} // namespace zru
