// The canvas in windows of other shapes: scaled to fit, centred, and a click mapped back to world units.
#include <gtest/gtest.h>

#include "frontend/Letterbox.h"

TEST(Letterbox, FitsTheCanvasAndCentresIt) {
    struct Case {
        int w, h;
        Letterbox expected;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},   // the reference size
        {2560, 1440, {0, 0, 2560, 1440}}, // twice as big
        {1280, 1024, {0, 152, 1280, 720}}, // taller: bars above and below
        {1920, 720, {320, 0, 1280, 720}}, // wider: bars left and right
        {640, 480, {0, 60, 640, 360}},    // smaller
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(box.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(box.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(box.width, c.expected.width) << c.w << "x" << c.h;
        EXPECT_EQ(box.height, c.expected.height) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, WindowPointsMapToWorldUnits) {
    const Letterbox box = Letterbox::Fit(1920, 720);  // bars of 320 on each side
    EXPECT_EQ(box.ToWorld(960, 360), Vector2(0, 0));
    EXPECT_EQ(box.ToWorld(320, 0), Vector2(-640, 360));
    EXPECT_EQ(box.ToWorld(1600, 720), Vector2(640, -360));
    // On a bar: outside the canvas, so no picture catches it.
    EXPECT_LT(box.ToWorld(100, 360).x, -640);
    const Letterbox small = Letterbox::Fit(640, 360);
    EXPECT_EQ(small.ToWorld(480, 90), Vector2(320, 180));
}
