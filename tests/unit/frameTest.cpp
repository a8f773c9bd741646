// SPDX-License-Identifier: Zlib
// Drawing frames: nesting, the Tela view and its cache.
#include "matrix4.h"
#include "testSupport.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

using glDouble::Call;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

namespace {

class Frames : public testing::Test {
protected:
    void SetUp() override { openFramework(); }
    void TearDown() override
    {
        while (frameDepth > 0) {
            zruCloseTelaFrame();
        }
        zruWindowClear = true;
        zruScreenFov = 60.0f;
    }

    // Opens a top-level frame at the given window size, after a frame at
    // another size, so that the view constants are computed for this one.
    static void openTopLevelAt(int width, int height)
    {
        zruWindowWidth = width + 1;
        zruWindowHeight = height;
        zruOpenTelaFrame();
        zruCloseTelaFrame();
        zruWindowWidth = width;
        glDouble::clearCalls();
        zruOpenTelaFrame();
    }
};

std::vector<double> args(const Call& call)
{
    return call.args;
}

// Where the point (x, y, z) lands in the window, in pixels from the lower
// left corner, and its depth (0 near to 1 far), after the projection,
// the look-at and the viewport recorded since the last clearCalls(), taken
// as GLU and GL define them.
std::array<double, 3> whereItLands(double x, double y, double z)
{
    const std::vector<double> p = glDouble::callsNamed("gluPerspective").at(0).args;
    const std::vector<double> l = glDouble::callsNamed("gluLookAt").at(0).args;
    const std::vector<double> v = glDouble::callsNamed("glViewport").at(0).args;
    const double pi = 3.14159265358979323846;

    const double f = 1.0 / std::tan(p[0] * pi / 360.0);
    const double aspect = p[1], nearPlane = p[2], farPlane = p[3];
    matrix4::Mat4 projection{};
    projection[0][0] = f / aspect;
    projection[1][1] = f;
    projection[2][2] = (farPlane + nearPlane) / (nearPlane - farPlane);
    projection[2][3] = 2.0 * farPlane * nearPlane / (nearPlane - farPlane);
    projection[3][2] = -1.0;

    auto normalised = [](std::array<double, 3> a) {
        const double n = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        return std::array<double, 3>{a[0] / n, a[1] / n, a[2] / n};
    };
    auto cross = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::array<double, 3>{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                                     a[0] * b[1] - a[1] * b[0]};
    };
    const std::array<double, 3> forward = normalised({l[3] - l[0], l[4] - l[1], l[5] - l[2]});
    const std::array<double, 3> side = normalised(cross(forward, {l[6], l[7], l[8]}));
    const std::array<double, 3> up = cross(side, forward);
    matrix4::Mat4 lookAt = matrix4::identity();
    for (size_t c = 0; c < 3; ++c) {
        lookAt[0][c] = side[c];
        lookAt[1][c] = up[c];
        lookAt[2][c] = -forward[c];
    }
    const matrix4::Mat4 m = projection * lookAt * matrix4::translation(-l[0], -l[1], -l[2]);

    const std::array<double, 3> clip = matrix4::apply(m, x, y, z);
    const double w = m[3][0] * x + m[3][1] * y + m[3][2] * z + m[3][3];
    return {v[0] + v[2] * (clip[0] / w + 1.0) / 2.0, v[1] + v[3] * (clip[1] / w + 1.0) / 2.0,
            (clip[2] / w + 1.0) / 2.0};
}

// The frame's promise: a vertex at (x, y, 0) is drawn on the pixel (x, y)
// counted from the lower left corner, for every point of the window, and
// lies inside the depth range; a vertex nearer the eye (z > 0) is nearer in
// depth. Checked at the corners, the middle and a point off the axes.
void expectPixelsLandOnThemselves(int width, int height)
{
    const double tolerance = 0.01; // pixels; a wrong view is off by many
    const std::array<double, 2> points[] = {{0, 0},
                                            {double(width), 0},
                                            {0, double(height)},
                                            {double(width), double(height)},
                                            {width / 2.0, height / 2.0},
                                            {width * 0.3, height * 0.8}};
    for (const auto& [x, y] : points) {
        const std::array<double, 3> at = whereItLands(x, y, 0.0);
        EXPECT_NEAR(at[0], x, tolerance) << width << "x" << height << " at (" << x << ", " << y << ")";
        EXPECT_NEAR(at[1], y, tolerance) << width << "x" << height << " at (" << x << ", " << y << ")";
        EXPECT_GT(at[2], 0.0) << width << "x" << height;
        EXPECT_LT(at[2], 1.0) << width << "x" << height;
        EXPECT_LT(whereItLands(x, y, 50.0)[2], at[2]) << width << "x" << height;
    }
}

} // namespace

TEST(TelaView, ConstantsForTheUsualWindowSizes)
{
    struct Case {
        int width, height;
        float halfWidth, halfHeight, eyeDistance, nearPlane, aspect;
    };
    // The half angle and its tangent are rounded to float on the way; without
    // that the eye would sit at 665.10751.
    const Case cases[] = {
        {1024, 768, 512.0f, 384.0f, 665.10754f, 66.510757f, 1.3333334f},
        {640, 480, 320.0f, 240.0f, 415.6922f, 41.569221f, 1.3333334f},
    };
    for (const Case& c : cases) {
        const TelaView view = computeTelaView(c.width, c.height, 60.0f);
        EXPECT_EQ(view.halfWidth, c.halfWidth);
        EXPECT_EQ(view.halfHeight, c.halfHeight);
        EXPECT_EQ(view.eyeDistance, c.eyeDistance) << c.width; // bit for bit
        EXPECT_EQ(view.nearPlane, c.nearPlane);
        EXPECT_EQ(view.farPlane, static_cast<float>(static_cast<double>(c.eyeDistance) * 10.0));
        EXPECT_EQ(view.aspect, c.aspect);
    }
}

TEST(TelaView, DegenerateSizesAndAnglesDivideByNothing)
{
    struct Case {
        int width, height;
        float fov;
    };
    const Case cases[] = {{800, 0, 60.0f}, {0, 0, 60.0f}, {800, 600, 0.0f}};
    for (const Case& c : cases) {
        const TelaView view = computeTelaView(c.width, c.height, c.fov);
        EXPECT_TRUE(std::isfinite(view.eyeDistance) && std::isfinite(view.aspect))
            << c.width << "x" << c.height;
        EXPECT_EQ(view.nearPlane, view.farPlane) << "an empty depth range leaves the projection alone";
    }
    EXPECT_EQ(computeTelaView(800, 0, 60.0f).halfWidth, 400.0f);
}

TEST_F(Frames, TopLevelFrameSetsTheWholeViewAndCloseSwaps)
{
    openTopLevelAt(1024, 768);
    const std::vector<Call> expected = {
        {"glViewport", {0, 0, 1024, 768}, ""},
        {"glMatrixMode", {GL_PROJECTION}, ""},
        {"glLoadIdentity", {}, ""},
        {"glMatrixMode", {GL_MODELVIEW}, ""},
        {"glLoadIdentity", {}, ""},
        {"glEnable", {GL_LIGHTING}, ""},
        {"glEnable", {GL_LIGHT0}, ""},
        {"glEnable", {GL_DEPTH_TEST}, ""},
        {"glDepthFunc", {GL_LEQUAL}, ""},
        {"glShadeModel", {GL_SMOOTH}, ""},
        {"glClearColor", {0, 0, 0, 1}, ""},
        {"glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT}, ""},
        {"glEnable", {GL_COLOR_MATERIAL}, ""},
        {"glColorMaterial", {GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE}, ""},
        {"glDisable", {GL_TEXTURE_2D}, ""},
        {"glLightfv", {}, ""},
        {"glMatrixMode", {GL_PROJECTION}, ""},
        {"gluPerspective", {}, ""},
        {"gluLookAt", {}, ""},
        {"glMatrixMode", {GL_MODELVIEW}, ""},
    };
    ASSERT_EQ(glDouble::calls().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(glDouble::calls()[i].name, expected[i].name) << i;
        if (!expected[i].args.empty() || expected[i].name == "glLoadIdentity") {
            EXPECT_EQ(glDouble::calls()[i].args, expected[i].args) << i << " " << expected[i].name;
        }
    }
    // The view: judged by where points land, at the field of view asked for.
    EXPECT_EQ(glDouble::callsNamed("gluPerspective").at(0).args.at(0), 60.0);
    expectPixelsLandOnThemselves(1024, 768);
    // The light comes from where the eye is, as a direction (w = 0).
    const std::vector<double> eye = glDouble::callsNamed("gluLookAt").at(0).args;
    EXPECT_EQ(glDouble::callsNamed("glLightfv").at(0).args,
              (std::vector<double>{GL_LIGHT0, GL_POSITION, eye[0], eye[1], eye[2], 0}));
    EXPECT_EQ(frameDepth, 1);

    glDouble::clearCalls();
    zruCloseTelaFrame();
    EXPECT_EQ(glDouble::callNames(), std::vector<std::string>{"glutSwapBuffers"});
    EXPECT_EQ(frameDepth, 0);
}

TEST_F(Frames, ClearFollowsTheSettings)
{
    zruWindowBgColor[0] = 0.25f;
    zruWindowBgColor[1] = 0.5f;
    zruWindowBgColor[2] = 1.0f;
    openTopLevelAt(640, 480);
    EXPECT_EQ(args(glDouble::callsNamed("glClearColor").at(0)), (std::vector<double>{0.25, 0.5, 1.0, 1.0}));
    zruCloseTelaFrame();

    zruWindowClear = false;
    glDouble::clearCalls();
    zruOpenTelaFrame();
    EXPECT_TRUE(glDouble::callsNamed("glClearColor").empty());
    EXPECT_TRUE(glDouble::callsNamed("glClear").empty());
    zruWindowBgColor[0] = zruWindowBgColor[1] = zruWindowBgColor[2] = 0.0f;
}

TEST_F(Frames, NestedFramePushesAndPopsWithoutClearingOrProjecting)
{
    openTopLevelAt(640, 480);
    glDouble::clearCalls();
    zruOpenTelaFrame();
    const std::vector<std::string> nestedOpen = {
        "glMatrixMode", "glPushMatrix", "glMatrixMode", "glPushMatrix", "glEnable",        "glEnable",
        "glEnable",     "glDepthFunc",  "glShadeModel", "glEnable",     "glColorMaterial", "glDisable",
    };
    EXPECT_EQ(glDouble::callNames(), nestedOpen);
    EXPECT_EQ(args(glDouble::calls()[0]), std::vector<double>{GL_PROJECTION});
    EXPECT_EQ(args(glDouble::calls()[2]), std::vector<double>{GL_MODELVIEW});
    EXPECT_EQ(frameDepth, 2);

    glDouble::clearCalls();
    zruCloseTelaFrame();
    EXPECT_EQ(glDouble::callNames(),
              (std::vector<std::string>{"glMatrixMode", "glPopMatrix", "glMatrixMode", "glPopMatrix"}));
    EXPECT_EQ(args(glDouble::calls()[0]), std::vector<double>{GL_PROJECTION});
    EXPECT_EQ(args(glDouble::calls()[2]), std::vector<double>{GL_MODELVIEW});
    EXPECT_EQ(frameDepth, 1);

    glDouble::clearCalls();
    zruCloseTelaFrame();
    EXPECT_EQ(glDouble::callNames(), std::vector<std::string>{"glutSwapBuffers"});
}

TEST_F(Frames, WarnsBeyondTenOpenFramesAndOpensAllTheSame)
{
    openTopLevelAt(640, 480);
    while (frameDepth < 10) {
        zruOpenTelaFrame();
    }
    CaptureStderr();
    zruOpenTelaFrame(); // at 10: quiet
    EXPECT_EQ(GetCapturedStderr(), "");
    EXPECT_EQ(frameDepth, 11);

    CaptureStderr();
    zruOpenTelaFrame();
    EXPECT_EQ(GetCapturedStderr(), "Warning, frameDepth already at 11\n\n");
    EXPECT_EQ(frameDepth, 12);
}

TEST_F(Frames, ClosingWithNoFrameOpenReportsAndChangesNothing)
{
    ASSERT_EQ(frameDepth, 0);
    CaptureStderr();
    zruCloseTelaFrame();
    EXPECT_EQ(GetCapturedStderr(), "Warning, frame closed with no frame open\n");
    EXPECT_EQ(frameDepth, 0);
    EXPECT_TRUE(glDouble::calls().empty());

    // The next frame is still a top-level one.
    zruOpenTelaFrame();
    EXPECT_EQ(glDouble::calls().at(0).name, "glViewport");
}

TEST_F(Frames, ViewConstantsFollowTheWindowSizeOnlyAtTopLevel)
{
    openTopLevelAt(1024, 768);
    const std::vector<double> lookAt60 = args(glDouble::callsNamed("gluLookAt").at(0));
    const std::vector<double> perspective60 = args(glDouble::callsNamed("gluPerspective").at(0));
    zruCloseTelaFrame();

    // A new field of view alone reaches gluPerspective but not the eye.
    zruScreenFov = 45.0f;
    glDouble::clearCalls();
    zruOpenTelaFrame();
    EXPECT_EQ(args(glDouble::callsNamed("gluPerspective").at(0)),
              (std::vector<double>{45, perspective60[1], perspective60[2], perspective60[3]}));
    EXPECT_EQ(args(glDouble::callsNamed("gluLookAt").at(0)), lookAt60);

    // A size change inside a nested frame is not looked at.
    zruWindowWidth = 800;
    zruWindowHeight = 600;
    glDouble::clearCalls();
    zruOpenTelaFrame();
    zruCloseTelaFrame();
    zruCloseTelaFrame();
    EXPECT_TRUE(glDouble::callsNamed("gluPerspective").empty());

    // The next top-level frame recomputes for the new size and angle.
    glDouble::clearCalls();
    zruOpenTelaFrame();
    EXPECT_EQ(args(glDouble::callsNamed("gluPerspective").at(0)).at(0), 45.0);
    EXPECT_EQ(args(glDouble::callsNamed("glViewport").at(0)), (std::vector<double>{0, 0, 800, 600}));
    expectPixelsLandOnThemselves(800, 600);
}

TEST_F(Frames, ViewFollowsEverySizeChangeOfTheWindow)
{
    // From 1024 x 768, one side at a time, then both.
    const std::pair<int, int> sizes[] = {{1024, 768}, {1024, 600}, {800, 600}, {640, 480}, {640, 480}};
    for (const auto& [width, height] : sizes) {
        zruWindowWidth = width;
        zruWindowHeight = height;
        glDouble::clearCalls();
        zruOpenTelaFrame();
        EXPECT_EQ(args(glDouble::callsNamed("glViewport").at(0)),
                  (std::vector<double>{0, 0, double(width), double(height)}));
        expectPixelsLandOnThemselves(width, height);
        zruCloseTelaFrame();
    }
}

TEST(TelaFrame, FirstFrameAtZeroSizeUsesTheInitialConstants)
{
    expectInFreshProcess([] {
        zruOpen();
        glDouble::clearCalls();
        zruOpenTelaFrame();
        EXPECT_EQ(glDouble::callsNamed("glLightfv").at(0).args,
                  (std::vector<double>{GL_LIGHT0, GL_POSITION, 320, 240, 100, 0}));
        EXPECT_EQ(glDouble::callsNamed("gluPerspective").at(0).args,
                  (std::vector<double>{60, 4.0f / 3.0f, 10, 1000}));
        EXPECT_EQ(glDouble::callsNamed("gluLookAt").at(0).args,
                  (std::vector<double>{320, 240, 100, 320, 240, 0, 0, 1, 0}));
    });
}
