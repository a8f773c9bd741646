// SPDX-License-Identifier: Zlib
// The petal picture written straight onto GLUT, with no framework: the same
// window set-up and, every frame, the same GL calls with the same values as
// petalDemo (viewport, matrices, switches, clear, light, perspective and
// look-at, then the scene's scales, rotations, colours and quads, and the
// swap). What petalDemo costs beyond this program is the framework's cost.
#include <GL/glut.h>

#include <cmath>
#include <cstdlib>

namespace {

// Draws the petal scene through GLUT alone, keeping its state in file-scope variables. reshape
// only records the window size; display waits until a nonzero width has arrived, recomputes the
// view whenever the size differs from the last one it used, and redoes all GL state every frame
// before drawing. idle requests a redisplay after each pass, so frames run back to back until Esc
// exits. fieldOfView is the vertical angle in degrees, used both for the eye distance and by
// gluPerspective.
constexpr float fieldOfView = 60.0f;

int windowWidth = 0;
int windowHeight = 0;
// Set once display first sees a nonzero width, and never cleared afterwards.
bool sizeSeen = false;

// The view for the last window size seen.
int viewWidth = 0;
int viewHeight = 0;
float halfWidth = 320.0f;
float halfHeight = 240.0f;
float eyeDistance = 100.0f;
float nearPlane = 10.0f;
float farPlane = 1000.0f;
float aspect = 4.0f / 3.0f;

// GLUT elapsed milliseconds read at set-up; the rotation angle counts from here.
float epoch = 0.0f;

// The seven axes each pass rotates about in turn, after its unrotated first quad, so each pass
// draws eight quads.
constexpr float axes[7][3] = {
    {1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f},
    {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f},
};

void updateView()
{
    constexpr double pi = 3.14159265358979323846;
    halfWidth = static_cast<float>(windowWidth * 0.5);
    halfHeight = static_cast<float>(windowHeight * 0.5);
    // Example: 60 degrees gives a half angle of pi/6 and a tangent of about 0.577. With height
    // 768, halfHeight is 384 and eyeDistance is about 665.1, so the window's height exactly fills
    // the view at z = 0. nearPlane is then about 66.5 and farPlane about 6651.
    const float halfAngle = static_cast<float>(fieldOfView * pi * (1.0 / 360.0));
    const float tangent = static_cast<float>(std::tan(static_cast<double>(halfAngle)));
    eyeDistance = halfHeight / tangent;
    nearPlane = static_cast<float>(eyeDistance * 0.1);
    farPlane = static_cast<float>(eyeDistance * 10.0);
    aspect = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
}

// Hue, saturation, brightness to the current colour (hexcone model).
void colorHsb(float hue, float saturation, float brightness, float alpha)
{
    const double h = hue;
    // Wraps the hue to its fractional part and scales it to [0, 6). The range test is false for
    // NaN or infinity, and the current colour is then left unchanged. Example: hue 1.25 gives h6
    // 1.5, sector 1, f 0.5.
    const float h6 = static_cast<float>((h - std::floor(h)) * 6.0);
    if (!(h6 >= 0.0f && h6 < 6.0f)) {
        return;
    }
    const double s = saturation;
    const double b = brightness;
    const float f = static_cast<float>(h6 - std::floor(static_cast<double>(h6)));
    const float p = static_cast<float>(b * (1.0 - s));
    const float q = static_cast<float>(b * (1.0 - s * f));
    const float t = static_cast<float>(b * (1.0 - s * (1.0 - f)));
    switch (static_cast<int>(h6)) {
    case 0: glColor4f(brightness, t, p, alpha); break;
    case 1: glColor4f(q, brightness, p, alpha); break;
    case 2: glColor4f(p, brightness, t, alpha); break;
    case 3: glColor4f(p, q, brightness, alpha); break;
    case 4: glColor4f(t, p, brightness, alpha); break;
    default: glColor4f(brightness, p, q, alpha); break;
    }
}

void quad(float x)
{
    glVertex3f(x, -15.0f, 15.0f);
    glVertex3f(x, -15.0f, -15.0f);
    glVertex3f(x, 15.0f, -15.0f);
    glVertex3f(x, 15.0f, 15.0f);
}

void display()
{
    if (!sizeSeen) {
        sizeSeen = windowWidth != 0;
        if (!sizeSeen) {
            return;
        }
    }

    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The view is recomputed only when the size has changed since the last frame.
    if (windowWidth != viewWidth || windowHeight != viewHeight) {
        viewWidth = windowWidth;
        viewHeight = windowHeight;
        updateView();
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glDisable(GL_TEXTURE_2D);
    // With w = 0 GL treats the light as directional. It is set while the modelview is identity, so
    // it is fixed in eye space.
    const GLfloat light[4] = {halfWidth, halfHeight, eyeDistance, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glMatrixMode(GL_PROJECTION);
    // Perspective and look-at both go onto the projection matrix, so the scene's transforms start
    // from an identity modelview.
    gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
    gluLookAt(halfWidth, halfHeight, eyeDistance, halfWidth, halfHeight, 0.0, 0.0, 1.0, 0.0);
    glMatrixMode(GL_MODELVIEW);

    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glScalef(0.3f, 0.3f, 0.3f);
    glTranslatef(1200.0f, 1000.0f, 0.0f);
    glScalef(16.0f, 16.0f, 16.0f);
    const int ticks = glutGet(GLUT_ELAPSED_TIME);
    // Degrees at 0.0025 per millisecond: 4000 ms after epoch gives 10 degrees.
    const float t = static_cast<float>((static_cast<double>(ticks) - static_cast<double>(epoch)) *
                                       static_cast<double>(0.0025f));
    glRotatef(t, 1.0f, 0.0f, 0.0f);
    for (int pass = 0; pass < 9; ++pass) {
        const float fuzz = static_cast<float>(pass);
        // Spreads the passes along x: pass 0 at -50, pass 8 at 50, 12.5 apart.
        const float x = fuzz * 100.0f * 0.125f + -100.0f * 0.5f;
        glBegin(GL_QUADS);
        glNormal3f(0.0f, 1.0f, 0.0f);
        // Hue runs from 0.2 up by 0.025 per pass. The colour is current GL state, so the pass's
        // seven rotated quads reuse it.
        colorHsb(static_cast<float>(fuzz * 0.025f + 0.2), 0.8f, 0.8f, 0.15f);
        quad(x);
        glEnd();
        // Nothing resets the modelview inside the loop, so every rotation adds to all earlier
        // ones, across passes too.
        for (const auto& axis : axes) {
            glRotatef(t, axis[0], axis[1], axis[2]);
            glBegin(GL_QUADS);
            glNormal3f(0.0f, 1.0f, 0.0f);
            quad(x);
            glEnd();
        }
    }

    glutSwapBuffers();
}

void reshape(int width, int height)
{
    windowWidth = width;
    windowHeight = height;
}

void idle()
{
    glutPostRedisplay();
}

void keyboard(unsigned char key, int, int)
{
    // 27 is Esc.
    if (key == 27) {
        std::exit(0);
    }
}

void mouse(int, int, int, int) {}
void motion(int, int) {}
void special(int, int, int) {}
void keyboardUp(unsigned char, int, int) {}
void specialUp(int, int, int) {}

} // namespace

int main()
{
    // glutInit takes a mutable argc and argv; this one-entry list also names the window.
    static char name[] = "zru";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow(name);
    glutFullScreen();
    glutReshapeFunc(reshape);
    glEnable(GL_AUTO_NORMAL);
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    epoch = static_cast<float>(glutGet(GLUT_ELAPSED_TIME));

    glutDisplayFunc(display);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutPassiveMotionFunc(motion);
    glutIdleFunc(idle);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(special);
    glutReshapeFunc(reshape);
    glutKeyboardUpFunc(keyboardUp);
    glutSpecialUpFunc(specialUp);
    glutMainLoop();
    return 0;
}
