// Texts that shrink to fit their rectangle: the largest font size that fits, never above their own size nor
// below their smallest; measured by the front end's fonts when it draws, estimated from the font headless.
#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

namespace {
class TextFitTest : public EngineTest {
protected:
    void TearDown() override {
        Text::SetMeasure(nullptr);
        EngineTest::TearDown();
    }
    Text* Make(const std::string& words, float fontSize, Vector2 rect) {
        Text* t = GameObject::Create("t")->AddComponent<Text>();
        t->gameObject->size = rect;
        t->text = words;
        t->fontSize = fontSize;
        t->bestFit = true;
        return t;
    }
};
}  // namespace

TEST_F(TextFitTest, ATextShrinksToTheLargestSizeThatFitsItsRectangle) {
    const struct {
        std::string text;
        float fontSize;
        Vector2 rect;
        bool outline;
        bool shrinks;
    } cases[] = {
        {"9,999", 30, {200, 44}, true, false},           // fits: drawn at its own size
        {"9,999,999,999", 30, {200, 44}, true, true},    // a ten-digit balance in the coin counter
        {"9,999,999,999", 30, {200, 44}, false, true},
        {"99,999,999", 30, {140, 44}, true, true},       // the diamond counter
        {"LINE ONE\nLINE TWO\nLINE THREE", 30, {400, 60}, false, true},  // too tall
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = Make(c.text, c.fontSize, c.rect);
        t->outline = c.outline;
        const float drawn = t->DrawnFontSize();
        EXPECT_EQ(drawn < c.fontSize, c.shrinks);
        EXPECT_LE(t->DrawnSize().x, c.rect.x);
        EXPECT_LE(t->DrawnSize().y, c.rect.y);
        // The largest that fits: one point more would not.
        if (c.shrinks) {
            const Vector2 bigger = t->SizeAt(drawn + 1);
            EXPECT_TRUE(bigger.x > c.rect.x || bigger.y > c.rect.y);
        }
    }
}

TEST_F(TextFitTest, WithoutTheFlagOrWrappedTheSizeStays) {
    Text* t = Make("9,999,999,999", 30, {200, 44});
    t->bestFit = false;
    EXPECT_FLOAT_EQ(t->DrawnFontSize(), 30);
    EXPECT_GT(t->DrawnSize().x, 200);  // the fault the flag exists for: a long balance runs out of its frame
    t->bestFit = true;
    t->wrap = true;
    EXPECT_FLOAT_EQ(t->DrawnFontSize(), 30);
    t->wrap = false;
    t->text.clear();
    EXPECT_FLOAT_EQ(t->DrawnFontSize(), 30);
}

TEST_F(TextFitTest, ItNeverShrinksBelowItsSmallestSize) {
    Text* t = Make("A VERY LONG TEXT IN A TINY FRAME", 30, {40, 44});
    t->minFontSize = 12;
    EXPECT_FLOAT_EQ(t->DrawnFontSize(), 12);
}

TEST_F(TextFitTest, TheFrontEndsMeasureDecidesAndAChangeOfTextFitsAgain) {
    Text* t = Make("12345", 40, {100, 60});
    // A font whose letters are exactly as wide as its size.
    Text::SetMeasure([](const std::string& text, int size, bool) { return Vector2{float(text.size() * size), float(size)}; });
    EXPECT_FLOAT_EQ(t->DrawnFontSize(), 20);
    t->text = "1234567890";
    EXPECT_FLOAT_EQ(t->DrawnFontSize(), 10);
    t->gameObject->size = {400, 60};
    EXPECT_FLOAT_EQ(t->DrawnFontSize(), 40);
    // Back to the estimate of the game's font: digits of 0.636 em.
    Text::SetMeasure(nullptr);
    EXPECT_FLOAT_EQ(t->SizeAt(40).x, std::ceil(10 * 0.636f * 40));
}
