// The window's size as --window gives it: a plain WIDTHxHEIGHT within the window's bounds, or a reason.
#include <gtest/gtest.h>

#include "frontend/WindowSize.h"

TEST(WindowSize, ParsesSizesWithinTheBounds) {
    struct Case {
        const char* text;
        WindowSize expected;
    };
    const Case cases[] = {
        {"1600x900", {1600, 900}},   {"1280X720", {1280, 720}}, {"320x180", {320, 180}},  // the smallest window
        {"8192x8192", {8192, 8192}},                                                      // the largest
        {"1080x1920", {1080, 1920}},                                                      // a portrait screen
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<WindowSize> size = WindowSize::Parse(c.text, &error);
        ASSERT_TRUE(size) << c.text << ": " << error;
        EXPECT_EQ(*size, c.expected) << c.text;
    }
}

TEST(WindowSize, RefusesWhatIsNotASizeInBounds) {
    struct Case {
        const char* text;
        const char* reason;  // a piece of the message
    };
    const Case cases[] = {
        {"319x180", "outside 320x180 to 8192x8192"},
        {"320x179", "outside"},
        {"8193x900", "outside"},
        {"0x0", "outside"},
        {"99999999x900", "not a size"},  // too many digits to be a window
        {"1600", "not a size"},
        {"1600x", "not a size"},
        {"x900", "not a size"},
        {"-1600x900", "not a size"},
        {"+1600x900", "not a size"},
        {"1600x900x2", "not a size"},
        {" 1600x900", "not a size"},
        {"1600.5x900", "not a size"},
        {"1600*900", "not a size"},
        {"", "not a size"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WindowSize::Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << ": " << error;
    }
}

TEST(WindowSize, ClampsIntoTheBounds) {
    EXPECT_EQ(WindowSize::Clamped(100, 50), (WindowSize{320, 180}));
    EXPECT_EQ(WindowSize::Clamped(20000, 900), (WindowSize{8192, 900}));
    EXPECT_EQ(WindowSize::Clamped(1600, 900), (WindowSize{1600, 900}));
}
