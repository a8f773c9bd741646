// Definitions of the GL, GLU and GLUT entry points that record instead of draw.
#include "glDouble.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <utility>

namespace glDouble {
namespace {

// Every recorded call in order; glutGet and glutGetWindow never reach it, and both reset and
// clearCalls empty it.
std::vector<Call> log;
// The callbacks kept by the glut*Func definitions; reset returns each pointer to nullptr.
Callbacks registered;
// glutGet's answers by state, filled by setGet; a state never set answers 0.
std::map<GLenum, int> answers;
// Every state passed to glutGet, in order, including questions answered from elapsedBeforeInit.
std::vector<GLenum> asked;
// What glutCreateWindow and glutGetWindow return; neither call changes it, and reset puts it back
// to 1.
int window = 1;
bool initialised = false;             // glutInit has been called
// When empty, GLUT_ELAPSED_TIME is answered from answers even before glutInit.
std::optional<int> elapsedBeforeInit; // GLUT_ELAPSED_TIME's answer until then

// Arguments arrive as doubles: floats widen exactly and enums are converted with double(); text
// stays empty for calls without a string argument.
void record(const char* name, std::initializer_list<double> args = {}, std::string text = {})
{
    log.push_back(Call{name, args, std::move(text)});
}

} // namespace

// Clearing initialised matters: it makes an answer set by setElapsedTimeBeforeInit apply again
// until the next glutInit.
void reset()
{
    log.clear();
    registered = Callbacks{};
    answers.clear();
    asked.clear();
    window = 1;
    initialised = false;
    elapsedBeforeInit.reset();
}

const std::vector<Call>& calls()
{
    return log;
}

// Registered callbacks, answers, the window and the initialised flag survive, so a test can forget
// the start-up calls and still drive the same program.
void clearCalls()
{
    log.clear();
    asked.clear();
}

const std::vector<GLenum>& statesAsked()
{
    return asked;
}

// The matches are copies, so calls recorded afterwards leave the returned vector unchanged.
std::vector<Call> callsNamed(const std::string& name)
{
    std::vector<Call> found;
    for (const Call& call : log) {
        if (call.name == name) {
            found.push_back(call);
        }
    }
    return found;
}

std::vector<std::string> callNames()
{
    std::vector<std::string> names;
    names.reserve(log.size());
    for (const Call& call : log) {
        names.push_back(call.name);
    }
    return names;
}

const Callbacks& callbacks()
{
    return registered;
}

// The hook googletest finds by argument lookup to print a Call in a failure message;
// glutReshapeWindow(730, 510) prints as "glutReshapeWindow(730 510 )".
void PrintTo(const Call& call, std::ostream* os)
{
    *os << call.name << "(";
    for (double arg : call.args) {
        *os << arg << " ";
    }
    *os << call.text << ")";
}

void setWindow(int id)
{
    window = id;
}

// A second answer for the same state replaces the first.
void setGet(GLenum state, int value)
{
    answers[state] = value;
}

// Until glutInit runs, this answer wins over any answer setGet gave GLUT_ELAPSED_TIME.
void setElapsedTimeBeforeInit(int value)
{
    elapsedBeforeInit = value;
}

} // namespace glDouble

using glDouble::record;

// GL
void glBegin(GLenum mode)
{
    record("glBegin", {double(mode)});
}
void glEnd()
{
    record("glEnd");
}
void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    record("glVertex3f", {x, y, z});
}
void glNormal3f(GLfloat x, GLfloat y, GLfloat z)
{
    record("glNormal3f", {x, y, z});
}
void glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    record("glColor4f", {r, g, b, a});
}
void glLineWidth(GLfloat width)
{
    record("glLineWidth", {width});
}
void glPointSize(GLfloat size)
{
    record("glPointSize", {size});
}
void glEnable(GLenum cap)
{
    record("glEnable", {double(cap)});
}
void glDisable(GLenum cap)
{
    record("glDisable", {double(cap)});
}
void glBlendFunc(GLenum src, GLenum dst)
{
    record("glBlendFunc", {double(src), double(dst)});
}
void glViewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    record("glViewport", {double(x), double(y), double(w), double(h)});
}
void glMatrixMode(GLenum mode)
{
    record("glMatrixMode", {double(mode)});
}
void glLoadIdentity()
{
    record("glLoadIdentity");
}
void glPushMatrix()
{
    record("glPushMatrix");
}
void glPopMatrix()
{
    record("glPopMatrix");
}
void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    record("glTranslatef", {x, y, z});
}
void glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    record("glRotatef", {angle, x, y, z});
}
void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    record("glScalef", {x, y, z});
}
void glDepthFunc(GLenum func)
{
    record("glDepthFunc", {double(func)});
}
void glShadeModel(GLenum mode)
{
    record("glShadeModel", {double(mode)});
}
void glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a)
{
    record("glClearColor", {r, g, b, a});
}
void glClear(GLbitfield mask)
{
    record("glClear", {double(mask)});
}
void glColorMaterial(GLenum face, GLenum mode)
{
    record("glColorMaterial", {double(face), double(mode)});
}
void glLightfv(GLenum light, GLenum name, const GLfloat* v)
{
    // Reads exactly four values through v, so a position or colour array gives six recorded
    // arguments: light, name and the four values.
    record("glLightfv", {double(light), double(name), v[0], v[1], v[2], v[3]});
}

// GLU
void gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar)
{
    record("gluPerspective", {fovy, aspect, zNear, zFar});
}
void gluLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz, GLdouble ux,
               GLdouble uy, GLdouble uz)
{
    record("gluLookAt", {ex, ey, ez, cx, cy, cz, ux, uy, uz});
}

// GLUT
void glutInit(int* argc, char** argv)
{
    // Dereferences argc and argv[0], so a caller must pass a real count and at least one argument;
    // from here on glutGet answers GLUT_ELAPSED_TIME from answers.
    record("glutInit", {double(*argc)}, argv[0]);
    glDouble::initialised = true;
}
void glutInitDisplayMode(unsigned int mode)
{
    record("glutInitDisplayMode", {double(mode)});
}
int glutCreateWindow(const char* title)
{
    record("glutCreateWindow", {}, title);
    return glDouble::window;
}
void glutFullScreen()
{
    record("glutFullScreen");
}
void glutReshapeWindow(int w, int h)
{
    record("glutReshapeWindow", {double(w), double(h)});
}
void glutPositionWindow(int x, int y)
{
    record("glutPositionWindow", {double(x), double(y)});
}
void glutSwapBuffers()
{
    record("glutSwapBuffers");
}
void glutPostRedisplay()
{
    record("glutPostRedisplay");
}
void glutMainLoop()
{
    record("glutMainLoop");
} // returns, so a test can go on
// Unrecorded, unlike the other GLUT calls, so asking for the window leaves calls() as it was.
int glutGetWindow()
{
    return glDouble::window;
}
int glutGet(GLenum state)
{
    // Goes to asked rather than log. For example, with an answer of 5 set before init,
    // GLUT_ELAPSED_TIME returns 5 until glutInit; after that it returns setGet's value, or 0 if
    // none was set.
    glDouble::asked.push_back(state);
    if (state == GLUT_ELAPSED_TIME && !glDouble::initialised && glDouble::elapsedBeforeInit) {
        return *glDouble::elapsedBeforeInit;
    }
    const auto found = glDouble::answers.find(state);
    return found != glDouble::answers.end() ? found->second : 0;
}

// Registration is logged by name and the callback kept.
void glutDisplayFunc(void (*f)())
{
    record("glutDisplayFunc");
    // A later registration replaces the kept pointer; passing nullptr clears it, as the pacing
    // tests expect of the idle callback.
    glDouble::registered.display = f;
}
void glutReshapeFunc(void (*f)(int, int))
{
    record("glutReshapeFunc");
    glDouble::registered.reshape = f;
}
void glutMouseFunc(void (*f)(int, int, int, int))
{
    record("glutMouseFunc");
    glDouble::registered.mouse = f;
}
void glutMotionFunc(void (*f)(int, int))
{
    record("glutMotionFunc");
    glDouble::registered.motion = f;
}
void glutPassiveMotionFunc(void (*f)(int, int))
{
    record("glutPassiveMotionFunc");
    glDouble::registered.passiveMotion = f;
}
void glutIdleFunc(void (*f)())
{
    record("glutIdleFunc");
    glDouble::registered.idle = f;
}
void glutKeyboardFunc(void (*f)(unsigned char, int, int))
{
    record("glutKeyboardFunc");
    glDouble::registered.keyboard = f;
}
void glutSpecialFunc(void (*f)(int, int, int))
{
    record("glutSpecialFunc");
    glDouble::registered.special = f;
}
