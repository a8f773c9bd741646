// SPDX-License-Identifier: Zlib
// The GL side of the calls variant: GL and GLU follow the matrices, the
// viewport, the colour and the enabled capabilities, so that every vertex is
// known with the window pixel where it landed, and answer the queries an
// application may make. Every other GL 1.1 and GLU function is generated
// from the headers (makeGlStubs.py) and only records its call.
#include "matrix4.h"
#include "recorder.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

namespace zru {
namespace kit {
namespace {

using detail::record;
using matrix4::Mat4;

// The followed state. `stack` picks which of the three stacks top() and the matrix calls work on.
// Each stack starts with one identity matrix, and glPopMatrix never removes the last one, so
// back() always exists.
struct GlState {
    int stack = 0; // 0 modelview, 1 projection, 2 texture
    std::array<std::vector<Mat4>, 3> stacks = {std::vector<Mat4>{matrix4::identity()},
                                               std::vector<Mat4>{matrix4::identity()},
                                               std::vector<Mat4>{matrix4::identity()}};
    // The viewport stays all zero until glViewport. Until then toWindow multiplies by zero width
    // and height, so every vertex lands at window (0, 0).
    std::array<GLint, 4> viewport = {0, 0, 0, 0};
    double nearDepth = 0.0, farDepth = 1.0;
    std::array<double, 4> color = {1.0, 1.0, 1.0, 1.0};
    // A set, so enabling a capability twice and then disabling it once leaves it off. It starts
    // with the two capabilities that glIsEnabled reports as on before any call.
    std::set<GLenum> enabled = {GL_DITHER, GL_MULTISAMPLE};
    // Names start at 1, so 0 is never handed out. glGenLists returns 0 to mean failure.
    GLuint nextList = 1;
    GLuint nextTexture = 1;
};
// One state for the whole process; glReset replaces it with a fresh GlState.
GlState gl;
// Every vertex in call order, with its object point, window point and colour. It is cleared by
// glReset and glCallsCleared.
std::vector<Vertex> landed;

// Returned by reference, so the load calls overwrite the current matrix in place.
Mat4& top()
{
    return gl.stacks[static_cast<std::size_t>(gl.stack)].back();
}

void multiply(const Mat4& m)
{
    // Post-multiplies, as GL does, so the newest transform reaches the vertex first. For example,
    // glScalef(0.3) followed by glTranslatef(1200, 1000, 0) gives S*T: the point (0, 0) is moved
    // to (1200, 1000) and then scaled to (360, 300).
    top() = top() * m;
}

// GL keeps matrices column by column.
template <class T>
Mat4 fromColumns(const T* m)
{
    // Index column*4+row, so GL's translation entries m[12], m[13] and m[14] land in out[0][3],
    // out[1][3] and out[2][3]. It is a template so that float and double arrays share it.
    Mat4 out{};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            out[row][column] = static_cast<double>(m[column * 4 + row]);
        }
    }
    return out;
}

// Undoes fromColumns for the glGet* answers. The cast to T also serves GLint and GLboolean
// targets, which truncate the values.
template <class T>
void toColumns(const Mat4& m, T* out)
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            out[column * 4 + row] = static_cast<T>(m[row][column]);
        }
    }
}

// A matrix times a column vector: out[i] is row i dotted with v.
std::array<double, 4> apply4(const Mat4& m, const std::array<double, 4>& v)
{
    std::array<double, 4> out{};
    for (int i = 0; i < 4; ++i) {
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2] + m[i][3] * v[3];
    }
    return out;
}

// The glFrustum matrix. m[3][2] = -1 makes clip w equal to minus the eye z, which gives the
// perspective divide. With n=1 and f=3: m[2][2] = -2 and m[2][3] = -3. An eye z of -1 gives clip z
// = 2-3 = -1 and w = 1, so NDC -1 (the near plane). An eye z of -3 gives 3/3 = 1 (the far plane).
Mat4 frustum(double l, double r, double b, double t, double n, double f)
{
    matrix4::Mat4 m{};
    m[0][0] = 2.0 * n / (r - l);
    m[0][2] = (r + l) / (r - l);
    m[1][1] = 2.0 * n / (t - b);
    m[1][2] = (t + b) / (t - b);
    m[2][2] = -(f + n) / (f - n);
    m[2][3] = -2.0 * f * n / (f - n);
    m[3][2] = -1.0;
    return m;
}

// Maps l..r, b..t and -n..-f onto -1..1. For example, with gluOrtho2D(0, 720, 0, 600), m[0][0] =
// 2/720 and m[0][3] = -1, so x = 360 goes to 0.
Mat4 ortho(double l, double r, double b, double t, double n, double f)
{
    matrix4::Mat4 m = matrix4::identity();
    m[0][0] = 2.0 / (r - l);
    m[0][3] = -(r + l) / (r - l);
    m[1][1] = 2.0 / (t - b);
    m[1][3] = -(t + b) / (t - b);
    m[2][2] = -2.0 / (f - n);
    m[2][3] = -(f + n) / (f - n);
    return m;
}

// The right-handed cross product a × b.
std::array<double, 3> cross(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A zero-length vector comes back unchanged instead of being divided by zero.
std::array<double, 3> normalised(const std::array<double, 3>& v)
{
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    return length != 0.0 ? std::array<double, 3>{v[0] / length, v[1] / length, v[2] / length} : v;
}

// Window coordinates of an object point through modelview, projection and viewport.
std::array<double, 3> toWindow(const Mat4& modelview, const Mat4& projection,
                               const std::array<GLint, 4>& viewport, std::array<double, 4> point)
{
    // Object point to clip space, then the divide by w gives NDC in -1..1. NDC is then mapped onto
    // the viewport and the depth range. With viewport (0, 0, 720, 600), NDC x 0 gives 0 + 1*720/2
    // = 360.
    const std::array<double, 4> clip = apply4(projection * modelview, point);
    const double w = clip[3];
    return {viewport[0] + (clip[0] / w + 1.0) * viewport[2] / 2.0,
            viewport[1] + (clip[1] / w + 1.0) * viewport[3] / 2.0,
            gl.nearDepth + (clip[2] / w + 1.0) * (gl.farDepth - gl.nearDepth) / 2.0};
}

// The inverse by Gauss-Jordan elimination; false when m is singular.
bool invert(const Mat4& m, Mat4& inverse)
{
    // Works on a copy. Every row operation on `a` is repeated on `inverse`, so as `a` turns into
    // the identity, `inverse` turns into m⁻¹.
    Mat4 a = m;
    inverse = matrix4::identity();
    for (int column = 0; column < 4; ++column) {
        // Partial pivoting takes the largest magnitude at or below the diagonal. A zero pivot
        // therefore occurs only when the whole rest of the column is zero.
        int pivot = column;
        for (int row = column + 1; row < 4; ++row) {
            if (std::fabs(a[row][column]) > std::fabs(a[pivot][column])) {
                pivot = row;
            }
        }
        // Only an exact zero counts as singular; a nearly singular matrix gives a result with very
        // large entries.
        if (a[pivot][column] == 0.0) {
            return false;
        }
        // The rows are swapped in both matrices so that they stay paired.
        std::swap(a[pivot], a[column]);
        std::swap(inverse[pivot], inverse[column]);
        const double scale = a[column][column];
        // The pivot is divided out after the swap, which makes the diagonal entry 1.
        for (int k = 0; k < 4; ++k) {
            a[column][k] /= scale;
            inverse[column][k] /= scale;
        }
        // Clears the column in every other row, above as well as below, so no back substitution is
        // needed afterwards.
        for (int row = 0; row < 4; ++row) {
            if (row != column) {
                const double factor = a[row][column];
                for (int k = 0; k < 4; ++k) {
                    a[row][k] -= factor * a[column][k];
                    inverse[row][k] -= factor * inverse[column][k];
                }
            }
        }
    }
    return true;
}

} // namespace

namespace detail {

// Always uses the modelview top and the projection top, whichever stack is selected. It records
// the current colour with the vertex.
void vertex(double x, double y, double z, double w)
{
    const std::array<double, 3> at =
        toWindow(gl.stacks[0].back(), gl.stacks[1].back(), gl.viewport, {x, y, z, w});
    landed.push_back(
        Vertex{x, y, z, at[0], at[1], at[2], {gl.color[0], gl.color[1], gl.color[2], gl.color[3]}});
}

// Only stores the colour; each later vertex copies it into its Vertex.
void color(double red, double green, double blue, double alpha)
{
    gl.color[0] = red;
    gl.color[1] = green;
    gl.color[2] = blue;
    gl.color[3] = alpha;
}

// A rectangle is the polygon of its four corners, counter-clockwise from (x1, y1).
void rect(double x1, double y1, double x2, double y2)
{
    // For example, rect(0, 0, 2, 1) lands (0,0), (2,0), (2,1), (0,1).
    vertex(x1, y1);
    vertex(x2, y1);
    vertex(x2, y2);
    vertex(x1, y2);
}

// Identity stacks, zero viewport, depth 0..1, opaque white, the default capabilities, names from
// 1, and no vertices.
void glReset()
{
    gl = GlState{};
    landed.clear();
}

// Only the vertices are dropped. Matrices, viewport and colour carry over to the next frame.
void glCallsCleared()
{
    landed.clear();
}

// The window size reaches the followed viewport only through glViewport calls.
void glStart(int /*width*/, int /*height*/) {}

void glResize(int /*width*/, int /*height*/) {}

// ADD_FAILURE is non-fatal: the test goes on and gets transparent black.
Rgba glReadPixel(int x, int y)
{
    ADD_FAILURE() << "zru::kit::pixel(" << x << ", " << y
                  << "): pixels are read with the pixel variant; link zru::testing_pixels "
                     "(zru_add_app_test(... PIXELS))";
    return Rgba{0, 0, 0, 0};
}

const char* glVariantName()
{
    return "calls";
}

} // namespace detail

// A copy, so later drawing does not change what the caller holds.
std::vector<Vertex> vertices()
{
    return landed;
}

} // namespace kit
} // namespace zru

using zru::kit::detail::append;
using zru::kit::detail::record;
namespace kit = zru::kit;

// ---------------------------------------------------------------------------
// Matrices and the viewport

void glMatrixMode(GLenum mode)
{
    record("glMatrixMode", {double(mode)});
    // Any other mode, including an invalid one, selects the modelview stack.
    kit::gl.stack = mode == GL_PROJECTION ? 1 : (mode == GL_TEXTURE ? 2 : 0);
}
void glLoadIdentity()
{
    record("glLoadIdentity");
    kit::top() = matrix4::identity();
}
void glLoadMatrixf(const GLfloat* m)
{
    std::vector<double> args;
    append(args, m, 16);
    record("glLoadMatrixf", args);
    // All 16 values are recorded before the top matrix is replaced.
    kit::top() = kit::fromColumns(m);
}
void glLoadMatrixd(const GLdouble* m)
{
    std::vector<double> args;
    append(args, m, 16);
    record("glLoadMatrixd", args);
    kit::top() = kit::fromColumns(m);
}
void glMultMatrixf(const GLfloat* m)
{
    std::vector<double> args;
    append(args, m, 16);
    record("glMultMatrixf", args);
    kit::multiply(kit::fromColumns(m));
}
void glMultMatrixd(const GLdouble* m)
{
    std::vector<double> args;
    append(args, m, 16);
    record("glMultMatrixd", args);
    kit::multiply(kit::fromColumns(m));
}
void glPushMatrix()
{
    record("glPushMatrix");
    // Duplicates the top matrix, so later transforms change the copy and glPopMatrix restores the
    // saved one.
    auto& stack = kit::gl.stacks[static_cast<std::size_t>(kit::gl.stack)];
    stack.push_back(stack.back());
}
void glPopMatrix()
{
    record("glPopMatrix");
    auto& stack = kit::gl.stacks[static_cast<std::size_t>(kit::gl.stack)];
    if (stack.size() > 1) { // GL refuses an underflow with GL_STACK_UNDERFLOW
        stack.pop_back();
    }
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    record("glTranslatef", {x, y, z});
    kit::multiply(matrix4::translation(x, y, z));
}
void glTranslated(GLdouble x, GLdouble y, GLdouble z)
{
    record("glTranslated", {x, y, z});
    kit::multiply(matrix4::translation(x, y, z));
}
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    record("glRotatef", {angle, x, y, z});
    // A zero axis is recorded but leaves the matrix as it is.
    if (x != 0.0f || y != 0.0f || z != 0.0f) {
        kit::multiply(matrix4::rotation(angle, x, y, z));
    }
}
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z)
{
    record("glRotated", {angle, x, y, z});
    if (x != 0.0 || y != 0.0 || z != 0.0) {
        kit::multiply(matrix4::rotation(angle, x, y, z));
    }
}
void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    record("glScalef", {x, y, z});
    kit::multiply(matrix4::scaling(x, y, z));
}
void glScaled(GLdouble x, GLdouble y, GLdouble z)
{
    record("glScaled", {x, y, z});
    kit::multiply(matrix4::scaling(x, y, z));
}
void glFrustum(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar)
{
    record("glFrustum", {left, right, bottom, top, zNear, zFar});
    kit::multiply(kit::frustum(left, right, bottom, top, zNear, zFar));
}
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar)
{
    record("glOrtho", {left, right, bottom, top, zNear, zFar});
    kit::multiply(kit::ortho(left, right, bottom, top, zNear, zFar));
}
void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
{
    record("glViewport", {double(x), double(y), double(width), double(height)});
    // Affects only later vertices; those already landed keep their window points.
    kit::gl.viewport[0] = x;
    kit::gl.viewport[1] = y;
    kit::gl.viewport[2] = width;
    kit::gl.viewport[3] = height;
}
void glDepthRange(GLclampd zNear, GLclampd zFar)
{
    record("glDepthRange", {zNear, zFar});
    // toWindow maps NDC z onto this range.
    kit::gl.nearDepth = zNear;
    kit::gl.farDepth = zFar;
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top)
{
    record("gluOrtho2D", {left, right, bottom, top});
    // Near -1 and far 1 give m[2][2] = -1 and m[2][3] = 0, so z only changes sign.
    kit::multiply(kit::ortho(left, right, bottom, top, -1.0, 1.0));
}
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    record("gluPerspective", {fovy, aspect, zNear, zFar});
    // Half of fovy, in radians.
    const double radians = fovy / 2.0 * 3.14159265358979323846 / 180.0;
    const double sine = std::sin(radians);
    // These cases would divide by zero.
    if (zFar == zNear || sine == 0.0 || aspect == 0.0) { // GLU leaves the matrix alone
        return;
    }
    // cot(fovy/2): fovy 90 gives 1, and with aspect 2, m[0][0] = 0.5.
    const double cotangent = std::cos(radians) / sine;
    matrix4::Mat4 m{};
    m[0][0] = cotangent / aspect;
    m[1][1] = cotangent;
    m[2][2] = -(zFar + zNear) / (zFar - zNear);
    m[2][3] = -2.0 * zNear * zFar / (zFar - zNear);
    m[3][2] = -1.0;
    kit::multiply(m);
}
void gluLookAt(GLdouble eyeX, GLdouble eyeY, GLdouble eyeZ, GLdouble centerX, GLdouble centerY,
               GLdouble centerZ, GLdouble upX, GLdouble upY, GLdouble upZ)
{
    record("gluLookAt", {eyeX, eyeY, eyeZ, centerX, centerY, centerZ, upX, upY, upZ});
    // side is forward × up, normalised. up is then recomputed as side × forward, so the three rows
    // are orthonormal even when the given up is not perpendicular to forward.
    const std::array<double, 3> forward = kit::normalised({centerX - eyeX, centerY - eyeY, centerZ - eyeZ});
    const std::array<double, 3> side = kit::normalised(kit::cross(forward, {upX, upY, upZ}));
    const std::array<double, 3> up = kit::cross(side, forward);
    matrix4::Mat4 m = matrix4::identity();
    for (int i = 0; i < 3; ++i) {
        m[0][i] = side[i];
        m[1][i] = up[i];
        m[2][i] = -forward[i];
    }
    // The rows side, up and -forward, after a translation by -eye: the eye moves to the origin,
    // looking down -z.
    kit::multiply(m * matrix4::translation(-eyeX, -eyeY, -eyeZ));
}
void gluPickMatrix(GLdouble x, GLdouble y, GLdouble width, GLdouble height, GLint* viewport)
{
    record("gluPickMatrix", {x, y, width, height});
    // Invalid input leaves the matrix unchanged.
    if (width <= 0.0 || height <= 0.0 || viewport == nullptr) {
        return;
    }
    // Stretches the pick box over clip space. With viewport (0, 0, 720, 600), x=360, y=300 and a
    // 10×10 box, the translation is (0, 0) and the scale is (72, 60).
    kit::multiply(matrix4::translation((viewport[2] - 2.0 * (x - viewport[0])) / width,
                                       (viewport[3] - 2.0 * (y - viewport[1])) / height, 0.0) *
                  matrix4::scaling(viewport[2] / width, viewport[3] / height, 1.0));
}
GLint gluProject(GLdouble objX, GLdouble objY, GLdouble objZ, const GLdouble* model, const GLdouble* proj,
                 const GLint* view, GLdouble* winX, GLdouble* winY, GLdouble* winZ)
{
    record("gluProject", {objX, objY, objZ});
    // Uses the matrices passed in, not the followed state. winZ is always in 0..1, whatever
    // glDepthRange says.
    const std::array<double, 4> clip =
        kit::apply4(kit::fromColumns(proj) * kit::fromColumns(model), {objX, objY, objZ, 1.0});
    if (clip[3] == 0.0) {
        return GL_FALSE;
    }
    *winX = view[0] + (clip[0] / clip[3] + 1.0) * view[2] / 2.0;
    *winY = view[1] + (clip[1] / clip[3] + 1.0) * view[3] / 2.0;
    *winZ = (clip[2] / clip[3] + 1.0) / 2.0;
    return GL_TRUE;
}
GLint gluUnProject(GLdouble winX, GLdouble winY, GLdouble winZ, const GLdouble* model, const GLdouble* proj,
                   const GLint* view, GLdouble* objX, GLdouble* objY, GLdouble* objZ)
{
    record("gluUnProject", {winX, winY, winZ});
    matrix4::Mat4 inverse;
    // Fails on a singular proj*model or a zero-size viewport, before anything is divided.
    if (!kit::invert(kit::fromColumns(proj) * kit::fromColumns(model), inverse) || view[2] == 0 ||
        view[3] == 0) {
        return GL_FALSE;
    }
    // The window point goes back to NDC in -1..1, then through the inverse.
    const std::array<double, 4> object =
        kit::apply4(inverse, {(winX - view[0]) / view[2] * 2.0 - 1.0, (winY - view[1]) / view[3] * 2.0 - 1.0,
                              winZ * 2.0 - 1.0, 1.0});
    // w = 0 has no finite object point.
    if (object[3] == 0.0) {
        return GL_FALSE;
    }
    *objX = object[0] / object[3];
    *objY = object[1] / object[3];
    *objZ = object[2] / object[3];
    return GL_TRUE;
}

// ---------------------------------------------------------------------------
// Capabilities and queries

void glEnable(GLenum cap)
{
    record("glEnable", {double(cap)});
    kit::gl.enabled.insert(cap);
}
void glDisable(GLenum cap)
{
    record("glDisable", {double(cap)});
    kit::gl.enabled.erase(cap);
}
GLboolean glIsEnabled(GLenum cap)
{
    record("glIsEnabled", {double(cap)});
    // Answers from the followed set, so the result matches the earlier glEnable and glDisable
    // calls.
    return kit::gl.enabled.count(cap) != 0 ? GL_TRUE : GL_FALSE;
}
GLenum glGetError()
{
    record("glGetError");
    // Errors are not modelled, so every call succeeds.
    return GL_NO_ERROR;
}
const GLubyte* glGetString(GLenum name)
{
    record("glGetString", {double(name)});
    // String literals have static storage, so the returned pointer stays valid.
    const char* text = name == GL_VENDOR     ? "zru"
                       : name == GL_RENDERER ? "zru::kit recording double"
                       : name == GL_VERSION  ? "1.1"
                                             : "";
    return reinterpret_cast<const GLubyte*>(text);
}

namespace {

// The queries the double follows; any other name answers a single 0.
template <class T>
void answer(const char* name, GLenum pname, T* params)
{
    // A null params is still recorded, but nothing is written.
    record(name, {double(pname)});
    if (params == nullptr) {
        return;
    }
    // Matrices are written in GL's column order. GL_MATRIX_MODE turns the stack index back into
    // its enum.
    switch (pname) {
    case GL_VIEWPORT:
        for (int i = 0; i < 4; ++i) {
            params[i] = static_cast<T>(kit::gl.viewport[i]);
        }
        break;
    case GL_MODELVIEW_MATRIX: kit::toColumns(kit::gl.stacks[0].back(), params); break;
    case GL_PROJECTION_MATRIX: kit::toColumns(kit::gl.stacks[1].back(), params); break;
    case GL_TEXTURE_MATRIX: kit::toColumns(kit::gl.stacks[2].back(), params); break;
    case GL_MATRIX_MODE:
        params[0] = static_cast<T>(kit::gl.stack == 1 ? GL_PROJECTION
                                                      : (kit::gl.stack == 2 ? GL_TEXTURE : GL_MODELVIEW));
        break;
    case GL_CURRENT_COLOR:
        for (int i = 0; i < 4; ++i) {
            params[i] = static_cast<T>(kit::gl.color[i]);
        }
        break;
    // Writes only params[0]; for GLboolean that is GL_FALSE.
    default: params[0] = T{}; break;
    }
}

} // namespace

void glGetIntegerv(GLenum pname, GLint* params)
{
    answer("glGetIntegerv", pname, params);
}
void glGetFloatv(GLenum pname, GLfloat* params)
{
    answer("glGetFloatv", pname, params);
}
void glGetDoublev(GLenum pname, GLdouble* params)
{
    answer("glGetDoublev", pname, params);
}
void glGetBooleanv(GLenum pname, GLboolean* params)
{
    answer("glGetBooleanv", pname, params);
}
GLuint glGenLists(GLsizei range)
{
    record("glGenLists", {double(range)});
    // range ≤ 0 returns 0 and uses no names. From a fresh state, glGenLists(3) returns 1 and the
    // next list name becomes 4.
    const GLuint first = kit::gl.nextList;
    kit::gl.nextList += static_cast<GLuint>(range > 0 ? range : 0);
    return range > 0 ? first : 0;
}
void glGenTextures(GLsizei n, GLuint* textures)
{
    record("glGenTextures", {double(n)});
    // Writes n consecutive names; n ≤ 0 writes none.
    for (GLsizei i = 0; i < n; ++i) {
        textures[i] = kit::gl.nextTexture++;
    }
}
GLint glRenderMode(GLenum mode)
{
    record("glRenderMode", {double(mode)});
    // Always 0, whatever the mode.
    return 0;
}

// ---------------------------------------------------------------------------
// GLU objects and strings: the objects are tokens that the other GLU
// functions only record.

namespace {
// Three distinct non-null addresses, so each kind of object is told apart. Every call returns the
// same address, and nothing is allocated.
char quadricToken, tessToken, nurbsToken;
}

GLUquadric* gluNewQuadric()
{
    record("gluNewQuadric");
    return reinterpret_cast<GLUquadric*>(&quadricToken);
}
GLUtesselator* gluNewTess()
{
    record("gluNewTess");
    return reinterpret_cast<GLUtesselator*>(&tessToken);
}
GLUnurbs* gluNewNurbsRenderer()
{
    record("gluNewNurbsRenderer");
    return reinterpret_cast<GLUnurbs*>(&nurbsToken);
}
const GLubyte* gluErrorString(GLenum error)
{
    record("gluErrorString", {double(error)});
    // Any error other than GL_NO_ERROR gets the same text.
    return reinterpret_cast<const GLubyte*>(error == GL_NO_ERROR ? "no error" : "error");
}
const GLubyte* gluGetString(GLenum name)
{
    record("gluGetString", {double(name)});
    // Only GLU_VERSION is answered.
    return reinterpret_cast<const GLubyte*>(name == GLU_VERSION ? "1.3" : "");
}
