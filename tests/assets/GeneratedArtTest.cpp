// The generated pictures: every symbol of every family, the scene pictures and the toolkit pieces come
// out at the asked size with real content; paths outside the scheme stay missing. The test also writes
// contact sheets into the build folder (test-tmp/art/) to look at the art.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "assets/ContactSheet.h"
#include "assets/FamilyTheme.h"
#include "assets/GeneratedArt.h"
#include "assets/Painter.h"
#include "assets/PngWriter.h"
#include "ArtFixture.h"
#include "engine/Canvas.h"
#include "engine/Log.h"

namespace {
// Fraction of pixels at least this opaque.
double Opaque(const Sprite& s, int threshold = 200) {
    // Counts the pixels whose alpha reaches the threshold, then divides by the picture's area, so
    // the result runs from 0 for an empty picture to 1 for a solid one.
    size_t count = 0;
    // Alpha is the last of a pixel's four bytes, so the walk starts at 3 and steps by 4. A 160x160
    // picture has 102400 bytes and therefore 25600 alphas to test.
    for (size_t i = 3; i < s.pixels.size(); i += 4) count += s.pixels[i] >= threshold;
    return double(count) / double(size_t(s.width) * s.height);
}


// Adds nothing to ArtTest but a suite name; the registration of the generators that LoadSprite
// needs here happens in that base's SetUp.
class GeneratedArtTest : public ArtTest {};

// Builds one path per family and symbol with the families in the outer loop, so a family's symbols
// stay together in the list.
std::vector<std::string> SymbolPaths() {
    std::vector<std::string> paths;
    for (const std::string& family : FamilyTheme::Families())
        for (const std::string& symbol : FamilyTheme::SymbolNames()) paths.push_back("Art/Symbol/" + family + "/" + symbol);
    return paths;
}
}  // namespace

// Pictures are compared in two ways: within a family, all the symbols against each other; between
// families, one symbol against its counterparts.
TEST_F(GeneratedArtTest, EverySymbolOfEveryFamilyIsAFilledDistinctPicture) {
    for (const std::string& family : FamilyTheme::Families()) {
        // A set of whole pixel buffers: two identical pictures collapse into one entry, which
        // leaves the set smaller than the list of symbols.
        std::set<std::vector<uint8_t>> distinct;
        for (const std::string& symbol : FamilyTheme::SymbolNames()) {
            const std::string path = "Art/Symbol/" + family + "/" + symbol;
            SCOPED_TRACE(path);
            SpritePtr sprite = Resources::LoadSprite(path);
            // An assertion rather than an expectation, because the lines below dereference the
            // sprite.
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->width, 160);
            EXPECT_EQ(sprite->height, 160);
            if (symbol == "Null") {
                // The blank shows a faint trace of its cell and nothing more.
                EXPECT_GT(Opaque(*sprite, 10), 0.5);
                // Together the two limits describe a faint picture: over 12800 of the 25600 pixels
                // reach alpha 10, but fewer than 1280 reach 200.
                EXPECT_LT(Opaque(*sprite, 200), 0.05);
            } else {
                // Uses the default threshold: more than 19200 of the 25600 pixels must have an
                // alpha of 200 or above.
                EXPECT_GT(Opaque(*sprite), 0.75);
            }
            distinct.insert(sprite->pixels);
        }
        EXPECT_EQ(distinct.size(), FamilyTheme::SymbolNames().size()) << family;
    }
    // The families look different: the same symbol differs between any two of them.
    std::set<std::vector<uint8_t>> wilds;
    // Wild stands for the whole set here; the other symbols are not compared between families.
    for (const std::string& family : FamilyTheme::Families())
        wilds.insert(Resources::LoadSprite("Art/Symbol/" + family + "/Wild")->pixels);
    EXPECT_EQ(wilds.size(), FamilyTheme::Families().size());
    // Comes last, so a failed assertion above leaves the sheet unwritten, while a failed
    // expectation still lets it be written for a look at the picture at fault.
    ContactSheet::Write((SheetFolder() / "symbols.png").string(), SymbolPaths(), 17 * 170 + 20);
}

// Runs a table of paths with the size each must give, covering default sizes as well as sizes
// spelled out in the path.
TEST_F(GeneratedArtTest, PicturesComeOutAtTheirSizeWithContent) {
    struct Case {
        std::string path;
        // A width of 0 means that the width is not checked, as for the title and the banner; the
        // height is checked for every row.
        int width, height;
    };
    // Several kinds appear both without and with a size: "Art/Coin" must give 128x128 and
    // "Art/Coin/48" 48x48. The two emoji rows also show that hex digits are accepted in upper and
    // lower case.
    const Case cases[] = {
        {"Art/Symbol/New3atk/A1/96", 96, 96},
        {"Art/Background/New1Vamo", kCanvasWidth, kCanvasHeight},
        {"Art/Background/Old18200B7", kCanvasWidth, kCanvasHeight},
        {"Art/Background/Lobby", kCanvasWidth, kCanvasHeight},
        {"Art/ReelFrame/New2Fishman", 856, 536},     {"Art/ReelFrame/Old18200B7", 536, 536},
        {"Art/ReelFrame/New4Hexbrea/400x300", 400, 300}, {"Art/ReelBack/New3atk", 800, 480},
        {"Art/ReelBack/Old18200B7", 480, 480},       {"Art/JustMissing", 176, 496},
        {"Art/StickyWild", 160, 160},                {"Art/Light/66ccff", 64, 64},
        {"Art/Icon/New4HexbreaThumbelina", 300, 240}, {"Art/Icon/Old18200B7TinderBox/200x150", 200, 150},
        {"Art/Plate/300x80/2a6fdb", 300, 80},        {"Art/Panel/640x400/3b1a6e", 640, 400},     {"Art/Panel", 640, 420},
        {"Art/Title/Reelwright", 0, 220},           {"Art/Background/Casino", kCanvasWidth, kCanvasHeight},
        {"Art/Button/Green", 320, 110},
        {"Art/Frame/200x120/Silver", 200, 120},      {"Art/Gradient/64x32/ff0000/0000ff", 64, 32},
        {"Art/Radial/50x50/ffffff/000000", 50, 50},  {"Art/Glow/64/ffcc00", 64, 64},
        {"Art/Text/260x70/7e57c2/Daily Bonus", 260, 70}, {"Art/Button/Spin", 190, 190},
        {"Art/Button/Spin/Pressed", 190, 190},       {"Art/Button/Close", 72, 72},
        {"Art/TextButton/240x80/e53935/Normal/GET 3X", 240, 80}, {"Art/Banner/BIG WIN", 0, 160},
        {"Art/Coin", 128, 128},                      {"Art/Coin/48", 48, 48},
        {"Art/Gem", 128, 128},                       {"Art/Gem/Blue/40", 40, 40},
        {"Art/Gem/00ff88", 128, 128},                {"Art/Diamond", 128, 128},
        {"Art/Star/32", 32, 32},                     {"Art/Sparkle", 64, 64},
        {"Art/Particle/Dot", 32, 32},                {"Art/White", 4, 4},
        {"Art/Card/Back", 150, 210},                 {"Art/Card/hong", 150, 210},
        {"Art/Suit/ying", 120, 120},                 {"Art/Wheel/20", 512, 512},
        {"Art/Wheel/8/256", 256, 256},               {"Art/WheelPointer", 80, 110},
        {"Art/Chest/Closed", 200, 180},              {"Art/Chest/Open", 200, 180},
        {"Art/Emoji/1F437", 128, 128},               {"Art/Emoji/1f48e/64", 64, 64},
        {"Bao", 160, 160},                           {"Xiong", 160, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SpritePtr sprite = Resources::LoadSprite(c.path);
        ASSERT_NE(sprite, nullptr);
        if (c.width) {
            EXPECT_EQ(sprite->width, c.width);
        }
        EXPECT_EQ(sprite->height, c.height);
        // Four bytes per pixel, measured against the sprite's own width so that it also holds for
        // the rows that leave the width open.
        EXPECT_EQ(sprite->pixels.size(), size_t(sprite->width) * sprite->height * 4);
        // A low bar that lets sparse pictures through but stops blank ones: a 64x64 picture needs
        // at least 41 of its 4096 pixels at alpha 128 or above.
        EXPECT_GT(Opaque(*sprite, 128), 0.01);
    }
}

// Takes the names from the generators' own lists, so a button, machine or portrait added there is
// tested without a change here, apart from the two fixed counts.
TEST_F(GeneratedArtTest, EveryButtonMachineTileAndPortraitExists) {
    std::vector<std::string> paths;
    for (const std::string& name : GeneratedArt::ButtonNames()) {
        SpritePtr normal = Resources::LoadSprite("Art/Button/" + name);
        SpritePtr pressed = Resources::LoadSprite("Art/Button/" + name + "/Pressed");
        ASSERT_TRUE(normal && pressed) << name;
        // Catches a pressed state that loads but draws the same picture as the normal one, which
        // would give the player no sign of the press.
        EXPECT_NE(normal->pixels, pressed->pixels) << name;
        paths.push_back("Art/Button/" + name);
        paths.push_back("Art/Button/" + name + "/Pressed");
    }
    // The loop below passes for whatever names the list holds, so the fixed count is what notices
    // a machine dropped from it or added to it.
    EXPECT_EQ(GeneratedArt::MachineNames().size(), 12u);
    for (const std::string& machine : GeneratedArt::MachineNames()) {
        EXPECT_NE(Resources::LoadSprite("Art/Icon/" + machine), nullptr) << machine;
        paths.push_back("Art/Icon/" + machine);
    }
    std::set<std::vector<uint8_t>> portraits;
    for (const std::string& name : GeneratedArt::PortraitNames()) {
        // A portrait's name is already its whole path; no "Art/" prefix is put before it.
        SpritePtr sprite = Resources::LoadSprite(name);
        ASSERT_NE(sprite, nullptr) << name;
        portraits.insert(sprite->pixels);
        paths.push_back(name);
    }
    // Counts different pictures, not names: two portraits with the same pixels would leave 5 and
    // fail.
    EXPECT_EQ(portraits.size(), 6u);
    // The larger sheets take a few seconds; they are written when asked for.
    if (std::getenv("REELWRIGHT_ART_SHEETS")) {
        // Setting the variable to anything, even an empty value, turns these sheets on, since only
        // its presence is tested.
        const auto folder = SheetFolder();
        ContactSheet::Write((folder / "buttons-icons.png").string(), paths, 1600);
        std::vector<std::string> scenes;
        for (const std::string& family : FamilyTheme::Families()) scenes.push_back("Art/Background/" + family);
        for (const char* screen : {"Lobby", "Start", "Load"}) scenes.push_back(std::string("Art/Background/") + screen);
        ContactSheet::Write((folder / "backgrounds.png").string(), scenes, 2700, 0.5f);
        std::vector<std::string> pieces;
        // The comma joins both pushes into the single statement of a loop without braces, so each
        // family's frame is followed directly by its back.
        for (const std::string& family : FamilyTheme::Families())
            pieces.push_back("Art/ReelFrame/" + family), pieces.push_back("Art/ReelBack/" + family);
        for (const char* piece : {"Art/JustMissing", "Art/Coin", "Art/Gem", "Art/Gem/Green", "Art/Gem/Blue", "Art/Diamond",
                                  "Art/Star", "Art/Sparkle", "Art/Chest/Closed", "Art/Chest/Open", "Art/Card/Back",
                                  "Art/Card/hei", "Art/Card/hong", "Art/Card/ying", "Art/Card/fang", "Art/Wheel/20",
                                  "Art/WheelPointer", "Art/Panel/500x320/3b1a6e", "Art/Banner/BIG WIN"})
            pieces.push_back(piece);
        ContactSheet::Write((folder / "pieces.png").string(), pieces, 2000, 0.6f);
    }
}

// Sizes of one or two pixels leave no room for borders, corners or lettering, and the long thin
// ones stretch a single side. The sprite must still exist and its buffer must match its own width
// and height.
TEST_F(GeneratedArtTest, TinyAndThinSizesStillGiveTheAskedPicture) {
    for (const char* path : {"Art/Plate/1x1/ffffff", "Art/Panel/2x2/000000", "Art/Frame/1x1/Gold", "Art/Text/1x1/ffffff/A",
                             "Art/TextButton/1x1/ff0000/Normal/A", "Art/ReelFrame/New1Vamo/1x1", "Art/ReelBack/Old18200B7/3x1",
                             "Art/Icon/New1VamoTrodOnTheLoaf/1x1", "Art/Gradient/1x1/ffffff/000000", "Art/Glow/2/ffffff",
                             "Art/Wheel/2/64", "Art/Symbol/New1Vamo/Wild/16", "Art/Plate/4096x2/336699",
                             "Art/Text/2x300/ffffff/Tall"}) {
        SpritePtr sprite = Resources::LoadSprite(path);
        ASSERT_NE(sprite, nullptr) << path;
        EXPECT_EQ(sprite->pixels.size(), size_t(sprite->width) * sprite->height * 4) << path;
    }
    // A width of 4096 is accepted above with a height of 2, so here it is the two sides together
    // that are refused. At four bytes a pixel this picture would take 64 MiB.
    EXPECT_EQ(Resources::LoadSprite("Art/Plate/4096x4096/336699"), nullptr);
}

// Samples single pixels: the centre must be fully transparent, so that what lies behind a frame
// shows through it.
TEST_F(GeneratedArtTest, FramesAreOpenInTheMiddle) {
    SpritePtr frame = Resources::LoadSprite("Art/ReelFrame/New1Vamo");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->At(frame->width / 2, frame->height / 2)[3], 0);
    // Row 14 at mid-width lies on the frame itself, which must be fully solid; without this check
    // an entirely empty picture would pass the line above.
    EXPECT_EQ(frame->At(frame->width / 2, 14)[3], 255);
    SpritePtr metal = Resources::LoadSprite("Art/Frame/200x120/Gold");
    ASSERT_NE(metal, nullptr);
    // The pixel (100, 60) is the centre of the 200x120 frame.
    EXPECT_EQ(metal->At(100, 60)[3], 0);
}

TEST_F(GeneratedArtTest, SoftEdgesKeepTheirColour) {
    // Straight alpha: a faint pixel of a red glow is still red, not darkened toward black.
    SpritePtr glow = Resources::LoadSprite("Art/Glow/64/ff0000");
    ASSERT_NE(glow, nullptr);
    // Records that at least one pixel was faint enough to be judged.
    bool checked = false;
    // Walks along the middle row from the centre of the 64x64 glow to its right edge, where the
    // alpha fades.
    for (int x = 32; x < 64; ++x) {
        const uint8_t* p = glow->At(x, 32);
        // Looks at alphas from 6 to 79 only. A red darkened by its alpha would be stored as about
        // 40 at alpha 40, far below the 250 asked for, whereas near full opacity the two forms
        // look almost alike.
        if (p[3] > 5 && p[3] < 80) {
            EXPECT_GE(p[0], 250) << x;
            EXPECT_LE(p[1], 5) << x;
            checked = true;
        }
    }
    // Without this, a glow with no pixel in the faint range would pass with nothing examined.
    EXPECT_TRUE(checked);
}

// The paths break the scheme in different ways: unknown names, a zero or oversized side, half a
// size, bad hex, a part too many, counts just out of range and wrong letter case ("bao" against
// "Bao"). Each must give null and be reported by its full path.
TEST_F(GeneratedArtTest, PathsOutsideTheSchemeStayMissing) {
    for (const char* path :
         {"Art/Symbol/New9/A1", "Art/Symbol/New1Vamo/A9", "Art/Symbol/New1Vamo/None", "Art/Symbol/New1Vamo",
          "Art/Symbol/New1Vamo/A1/5", "Art/Symbol/New1Vamo/A1/160/x", "Art/Symbol/Old2Money/A1", "Art/Plate/0x10/ffffff",
          "Art/Plate/100x100/zzzzzz", "Art/Plate/5000x10/ffffff", "Art/Plate/100x/ffffff", "Art/Plate/100x100",
          "Art/Frame/100x100/Tin", "Art/Button/Nope", "Art/Button/Spin/Down", "Art/Icon/LobbyScene",
          "Art/Background/Nowhere", "Art/Wheel/1", "Art/Wheel/65", "Art/Emoji/110000", "Art/Emoji/xyz", "Art/Coin/abc",
          "Art/Coin/4", "Art/Gem/Tartan", "Art/Card/Joker", "Art/Suit/", "Art/Chest/Ajar", "Art/Text/100x40/ffffff/",
          "Art/Nothing", "Art", "Art/", "Baozi", "bao", "Art/Particle/Smoke"}) {
        // A new capture for each path, made before the load, so the report looked for belongs to
        // this path.
        LogCapture log;
        EXPECT_EQ(Resources::LoadSprite(path), nullptr) << path;
        EXPECT_TRUE(log.Contains(std::string("Resource not found: ") + path)) << path;
    }
}

// Reads the encoded bytes at fixed offsets, which works because the stored blocks are uncompressed
// and the picture is tiny.
TEST(PngWriter, WritesAPngWhoseStoredBlocksHoldThePixels) {
    Sprite sprite("tiny", 3, 2);
    // The 24 bytes become 0, 9, 18 up to 207, all different and none wrapping past 255, so a
    // swapped or shifted byte shows up.
    for (size_t i = 0; i < sprite.pixels.size(); ++i) sprite.pixels[i] = uint8_t(i * 9);
    const std::vector<uint8_t> png = PngWriter::Encode(sprite);
    const uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    ASSERT_GT(png.size(), 8u);
    EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
    // Reads four bytes with the highest first, the order PNG uses for its lengths and dimensions.
    auto u32 = [&](size_t at) { return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 | png[at + 3]; };
    // The 8 signature bytes and a 4-byte chunk length come first, so the chunk's name starts at
    // 12, the width at 16 and the height at 20.
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(u32(16), 3u);
    EXPECT_EQ(u32(20), 2u);
    // IDAT: zlib header, one stored block of the two filtered rows.
    const size_t idat = 8 + 12 + 13;
    // IHDR takes 12 bytes of length, name and checksum plus 13 of data, so the second chunk starts
    // at 33 and its name at 37.
    EXPECT_EQ(std::string(png.begin() + long(idat) + 4, png.begin() + long(idat) + 8), "IDAT");
    // Skips the chunk's length and name (8) and the two-byte zlib header, which lands on byte 43.
    const size_t block = idat + 8 + 2;
    EXPECT_EQ(png[block], 1);  // final stored block
    // A stored block gives its length with the low byte first, unlike PNG's own numbers.
    const size_t length = png[block + 1] | size_t(png[block + 2]) << 8;
    // Two rows of one filter byte and twelve pixel bytes make 26. The test stops here if that is
    // wrong, because the offsets below depend on it.
    ASSERT_EQ(length, 2u * (1 + 3 * 4));
    // The data begins 5 bytes into the block, after the flag byte, the length and the length's
    // complement; each row then takes 13 bytes.
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(png[block + 5 + row * 13], 0);  // no filter
        for (int k = 0; k < 12; ++k) EXPECT_EQ(png[block + 5 + row * 13 + 1 + k], sprite.pixels[size_t(row * 12 + k)]);
    }
    // The closing chunk has no data, so its name sits just before the final 4-byte checksum.
    EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
    // A folder that does not exist makes Write return false.
    EXPECT_FALSE(PngWriter::Write("/nonexistent-folder/x.png", sprite));
}

TEST(Painter, ShapesCoverTheirAreaWithSmoothEdges) {
    Painter p(40, 40);
    // The fractional radius keeps the rim off whole coordinates, so the edge has to cover some
    // pixel in part.
    p.Fill(Shapes::Circle(20, 20, 10.3f), Color::white());
    EXPECT_FLOAT_EQ(p.ColorAt(20, 20).a, 1.0f);
    EXPECT_FLOAT_EQ(p.ColorAt(2, 2).a, 0.0f);
    // Somewhere on the rim a pixel is partly covered.
    bool partial = false;
    // Along the middle row the rim lies near x = 30.3, well inside the range searched.
    for (int x = 25; x < 35; ++x) partial |= p.ColorAt(x, 20).a > 0.05f && p.ColorAt(x, 20).a < 0.95f;
    EXPECT_TRUE(partial);
    Painter q(10, 10);
    q.Fill(Shapes::RoundedRect(5, 5, 10, 10, 0), Color(1, 0, 0, 1));
    // Half-transparent blue over solid red: red keeps 1 x (1 - 0.5) = 0.5, blue gains 0.5, and
    // alpha stays 0.5 + 1 x 0.5 = 1.
    q.Fill(Shapes::RoundedRect(5, 5, 10, 10, 0), Color(0, 0, 1, 0.5f));
    const Color mixed = q.ColorAt(5, 5);
    EXPECT_NEAR(mixed.r, 0.5f, 1e-4f);
    EXPECT_NEAR(mixed.b, 0.5f, 1e-4f);
    EXPECT_NEAR(mixed.a, 1.0f, 1e-4f);
}
