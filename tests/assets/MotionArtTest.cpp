// The motion-blurred copies of pictures: a streaked copy has the picture's size, is smeared along its height
// only, is made once and kept, and a path that names no picture stays missing. The test writes a contact
// sheet of sharp and streaked symbols into the build folder (test-tmp/art/motion.png) to look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "assets/ContactSheet.h"
#include "assets/FamilyTheme.h"
#include "assets/GeneratedArt.h"
#include "assets/MotionArt.h"
#include "ArtFixture.h"
#include "engine/Log.h"

namespace {
class MotionArtTest : public ArtTest {
protected:
    void SetUp() override {
        ArtTest::SetUp();
        RegisterMotionArt();
    }
};

// A transparent picture with one opaque red row in the middle.
Sprite OneRow(int width, int height, int row) {
    Sprite s("row", width, height);
    for (int x = 0; x < width; ++x) {
        uint8_t* p = s.At(x, row);
        p[0] = 255;
        p[3] = 255;
    }
    return s;
}

// Summed alpha of a row.
int RowAlpha(const Sprite& s, int y) {
    int sum = 0;
    for (int x = 0; x < s.width; ++x) sum += s.At(x, y)[3];
    return sum;
}

// Mean absolute difference of two pictures of one size, over every channel.
double Difference(const Sprite& a, const Sprite& b) {
    double sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) sum += std::abs(int(a.pixels[i]) - int(b.pixels[i]));
    return sum / double(a.pixels.size());
}
}  // namespace

TEST_F(MotionArtTest, BlurSpreadsARowAlongTheHeightOnlyAndKeepsItsColour) {
    const Sprite row = OneRow(8, 40, 20);
    SpritePtr blurred = MotionArt::Blur(row, 16, "blurred");
    ASSERT_NE(blurred, nullptr);
    EXPECT_EQ(blurred->name, "blurred");
    EXPECT_EQ(blurred->width, 8);
    EXPECT_EQ(blurred->height, 40);
    // The row's cover spreads over the streak and nowhere else; what is covered keeps the row's pure red
    // (premultiplied: the transparent black around it does not darken the streak).
    EXPECT_GT(RowAlpha(*blurred, 13), 0);
    EXPECT_GT(RowAlpha(*blurred, 27), 0);
    EXPECT_EQ(RowAlpha(*blurred, 5), 0);
    EXPECT_EQ(RowAlpha(*blurred, 35), 0);
    EXPECT_LT(RowAlpha(*blurred, 20), RowAlpha(row, 20));
    for (int y = 0; y < 40; ++y)
        if (blurred->At(3, y)[3] > 0) {
            EXPECT_EQ(blurred->At(3, y)[0], 255) << "row " << y;
            EXPECT_EQ(blurred->At(3, y)[1], 0) << "row " << y;
        }
    // Every column is smeared alike: nothing moves sideways.
    for (int y = 0; y < 40; ++y) EXPECT_EQ(blurred->At(0, y)[3], blurred->At(7, y)[3]) << "row " << y;
}

TEST_F(MotionArtTest, AStreakOfOnePixelOrLessIsAnUnblurredCopy) {
    const Sprite row = OneRow(4, 10, 3);
    for (int length : {-3, 0, 1}) {
        SpritePtr copy = MotionArt::Blur(row, length, "copy");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->pixels, row.pixels) << length;
    }
}

TEST_F(MotionArtTest, TheLoaderMakesAStreakedCopyOfAnyPictureOnceAndTheSlowStreakIsShorter) {
    const std::string symbol = "Art/Symbol/New3atk/Wild";
    SpritePtr sharp = Resources::LoadSprite(symbol);
    ASSERT_NE(sharp, nullptr);
    SpritePtr full = Resources::LoadSprite(std::string(MotionArt::kPrefix) + symbol);
    SpritePtr slow = Resources::LoadSprite(std::string(MotionArt::kSlowPrefix) + symbol);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(full->name, "Art/Motion/" + symbol);
    EXPECT_EQ(full->width, sharp->width);
    EXPECT_EQ(full->height, sharp->height);
    EXPECT_EQ(Resources::LoadSprite("Art/Motion/" + symbol), full) << "made once, then kept";
    // The full streak departs further from the sharp picture than the slow one, and both do.
    const double slowChange = Difference(*sharp, *slow);
    const double fullChange = Difference(*sharp, *full);
    EXPECT_GT(slowChange, 2.0);
    EXPECT_GT(fullChange, slowChange * 1.3);
    // Any picture of the loader, not only symbols.
    EXPECT_NE(Resources::LoadSprite("Art/Motion/Art/Coin"), nullptr);
}

TEST_F(MotionArtTest, APathThatNamesNoPictureStaysMissing) {
    for (const std::string path : {"Art/Motion/", "Art/Motion/Slow/", "Art/Motion/Art/Symbol/NoSuchFamily/Wild",
                                   "Art/Motion/NoSuchPicture", "Art/Motion/Slow/Art/Nothing/Here"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Resources::Exists(path));
        EXPECT_EQ(Resources::LoadSprite(path), nullptr);
    }
}

TEST_F(MotionArtTest, ContactSheetOfSharpAndStreakedSymbols) {
    std::vector<std::string> paths;
    for (const std::string& family : {std::string("New3atk"), std::string("New1Vamo"), std::string("Old18200B7")})
        for (const std::string& symbol : FamilyTheme::SymbolNames()) {
            const std::string path = "Art/Symbol/" + family + "/" + symbol;
            if (!Resources::Exists(path)) continue;
            for (const std::string& prefix : {std::string(), std::string(MotionArt::kSlowPrefix), std::string(MotionArt::kPrefix)})
                paths.push_back(prefix + path);
        }
    EXPECT_TRUE(ContactSheet::Write((SheetFolder() / "motion.png").string(), paths, 9 * 170 + 20));
}
