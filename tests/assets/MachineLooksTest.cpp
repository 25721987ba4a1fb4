// Every machine wears its own look: its symbols load and read apart from every other machine's, its glyphs
// really draw, its background differs from every other machine's in a clear share of the screen, and a
// machine table row always finds its look (and its free-spin look when it has free-spin pictures).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "assets/ContactSheet.h"
#include "assets/FamilyTheme.h"
#include "assets/GeneratedArt.h"
#include "assets/Glyphs.h"
#include "assets/Painter.h"
#include "core/MachineTable.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "ArtFixture.h"

namespace {
// The tests load generated pictures by path through Resources and compare their raw pixels, taking
// the names from FamilyTheme and the rows from MachineTable. Looks() joins the machine looks with
// the free-spin looks for the tests that must cover both. DifferingShare turns two pictures into a
// number for the pairwise tests, and StoryGlyphs reduces a look to its set of emoji. The pairwise
// loops start the second index after the first, so a pair is compared once and a look is not
// compared with itself. The counts of looks are fixed numbers, so adding a machine or a free-spin
// look means changing them here too.
class MachineLooksTest : public ArtTest {};

std::vector<std::string> Looks() {
    std::vector<std::string> looks = FamilyTheme::Machines();
    // begin() and end() come from two separate calls, so FreeSpinLooks() has to hand out a
    // reference to one lasting list; returned by value, the iterators would belong to two
    // different temporaries.
    looks.insert(looks.end(), FamilyTheme::FreeSpinLooks().begin(), FamilyTheme::FreeSpinLooks().end());
    return looks;
}

// Share of the painted pixels (in either picture) whose colour or cover differs by more than a faint shade.
double DifferingShare(const Sprite& a, const Sprite& b) {
    size_t differing = 0, painted = 0;
    // Steps through four bytes a pixel, with alpha last, and reads b at a's offsets, so both
    // pictures must have the same size.
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        // Pixels empty in both pictures are left out, so wide transparent margins cannot water
        // down the share: 50 differing pixels out of 100 painted give 0.5 however large the canvas
        // is.
        if (a.pixels[i + 3] == 0 && b.pixels[i + 3] == 0) continue;
        ++painted;
        int most = 0;
        // The largest difference of a single channel decides, not the sum. A pixel that is off by
        // 20 in all four channels still counts as equal, while one that is off by 25 in red alone
        // counts as different.
        for (size_t c = 0; c < 4; ++c) most = std::max(most, std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])));
        differing += most > 24;
    }
    // Two fully transparent pictures give 0 instead of a division by zero, so they fail a
    // minimum-share check as if they were identical.
    return painted ? double(differing) / double(painted) : 0.0;
}

// The glyphs of the specials and the high symbols (FreeSpin .. A4) of a look.
std::set<char32_t> StoryGlyphs(const FamilyTheme& theme) {
    std::set<char32_t> glyphs;
    // The bound includes A4 itself and relies on the specials and high symbols standing before it
    // in the symbol order. Being a set, the result counts a glyph used by two symbols once.
    for (size_t i = 0; i <= size_t(FamilyTheme::SymbolIndex("A4")); ++i)
        if (theme.symbols[i].kind == SymbolKind::Emoji) glyphs.insert(theme.symbols[i].glyph);
    return glyphs;
}
}  // namespace

TEST_F(MachineLooksTest, EveryMachineRowFindsItsOwnLook) {
    EXPECT_EQ(FamilyTheme::Machines().size(), 12u);
    for (const MachineInfo& row : MachineTable::All()) {
        SCOPED_TRACE(row.Name());
        const FamilyTheme* look = FamilyTheme::Find(row.Name());
        // Stops the test here, because the next lines read through the pointer.
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->columns, row.columns);
        EXPECT_NE(look->scenery, Scenery::Family);
        const bool freeSpinPictures = row.freeSpinLayout != FreeSpinLayout::None;
        const FamilyTheme* freeLook = FamilyTheme::Find(row.Name() + "FreeSpin");
        // Checked in both directions: a row with a free-spin layout must have the look, and a row
        // without one must not.
        EXPECT_EQ(freeLook != nullptr, freeSpinPictures);
        if (freeLook) {
            EXPECT_TRUE(freeLook->freeSpin);
        }
    }
    // The loop asks only for names built from table rows, so a surplus free-spin look that belongs
    // to no row would go unnoticed without this total.
    EXPECT_EQ(FamilyTheme::FreeSpinLooks().size(), 5u);
}

TEST_F(MachineLooksTest, EverySymbolOfEveryLookLoadsAndEveryGlyphDraws) {
    for (const std::string& look : Looks()) {
        const FamilyTheme* theme = FamilyTheme::Find(look);
        ASSERT_NE(theme, nullptr) << look;
        // Collects the pixel data of one look's symbols. A set drops duplicates, so its size falls
        // short of the number of symbols as soon as two of them are painted exactly alike.
        std::set<std::vector<uint8_t>> distinct;
        for (const std::string& symbol : FamilyTheme::SymbolNames()) {
            const std::string path = "Art/Symbol/" + look + "/" + symbol;
            SCOPED_TRACE(path);
            SpritePtr sprite = Resources::LoadSprite(path);
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->width, 160);
            distinct.insert(sprite->pixels);
            const SymbolDesign& design = theme->symbols[size_t(FamilyTheme::SymbolIndex(symbol))];
            // The remaining checks concern the font glyph, which matters here for emoji designs
            // alone; other kinds have already had their size and pixels checked.
            if (design.kind != SymbolKind::Emoji) continue;
            // A glyph the font lacks, or draws empty, would leave a bare plate.
            auto glyph = Glyphs::Emoji(design.glyph);
            ASSERT_NE(glyph, nullptr);
            size_t inked = 0;
            for (int y = 0; y < glyph->Height(); ++y)
                for (int x = 0; x < glyph->Width(); ++x) inked += glyph->Pixel(x, y)[3] > 0.5f;
            // More than a tenth of the glyph's bitmap must be over half opaque: a 100 by 100 glyph
            // needs more than 1000 such pixels.
            EXPECT_GT(double(inked) / (glyph->Width() * glyph->Height()), 0.1);
        }
        EXPECT_EQ(distinct.size(), FamilyTheme::SymbolNames().size()) << look;
    }
}

TEST_F(MachineLooksTest, NoTwoMachinesShareTheirStoryPictures) {
    const auto& machines = FamilyTheme::Machines();
    // One set of pictures per machine, filled before the pair loops so that a picture is loaded
    // once and not again for each pair it takes part in.
    std::vector<std::set<std::vector<uint8_t>>> pictures(machines.size());
    for (size_t m = 0; m < machines.size(); ++m)
        for (size_t i = 0; i <= size_t(FamilyTheme::SymbolIndex("A4")); ++i)
            pictures[m].insert(Resources::LoadSprite("Art/Symbol/" + machines[m] + "/" + FamilyTheme::SymbolNames()[i])->pixels);
    for (size_t a = 0; a < machines.size(); ++a)
        for (size_t b = a + 1; b < machines.size(); ++b) {
            SCOPED_TRACE(machines[a] + " / " + machines[b]);
            // Not one special or high picture is the same, and the two tales draw on different glyphs: at
            // most a few shared between two machines (a rose in two gardens, a crown on two heads).
            std::vector<std::vector<uint8_t>> shared;
            // set_intersection needs sorted ranges, which iterating a std::set provides. It
            // compares whole pixel buffers, so a single changed byte already makes two pictures
            // distinct; the glyph check below catches the same motif on a different plate.
            std::set_intersection(pictures[a].begin(), pictures[a].end(), pictures[b].begin(), pictures[b].end(),
                                  std::back_inserter(shared));
            EXPECT_TRUE(shared.empty());
            const auto glyphsA = StoryGlyphs(*FamilyTheme::Find(machines[a]));
            const auto glyphsB = StoryGlyphs(*FamilyTheme::Find(machines[b]));
            std::vector<char32_t> common;
            std::set_intersection(glyphsA.begin(), glyphsA.end(), glyphsB.begin(), glyphsB.end(), std::back_inserter(common));
            EXPECT_LE(common.size(), 2u);
        }
}

TEST_F(MachineLooksTest, BackgroundsOfAnyTwoLooksDifferInAClearShareOfTheScreen) {
    const std::vector<std::string> looks = Looks();
    std::vector<SpritePtr> backgrounds;
    for (const std::string& look : looks) {
        // Loaded up front and kept, since the pair loops below use each background many times.
        backgrounds.push_back(Resources::LoadSprite("Art/Background/" + look));
        ASSERT_NE(backgrounds.back(), nullptr) << look;
        // DifferingShare compares by offset, so the equal canvas size checked here is also what
        // makes the shares below meaningful.
        EXPECT_EQ(backgrounds.back()->width, kCanvasWidth);
        EXPECT_EQ(backgrounds.back()->height, kCanvasHeight);
    }
    // Starts at 1, the largest share possible, so the first pair always replaces it or equals it.
    double least = 1;
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b) {
            const double share = DifferingShare(*backgrounds[a], *backgrounds[b]);
            least = std::min(least, share);
            // The list holds free-spin looks as well, so a machine's free-spin background must
            // also stand clearly apart from its ordinary one.
            EXPECT_GT(share, 0.3) << looks[a] << " / " << looks[b];
        }
    RecordProperty("LeastDifferingShare", std::to_string(least));
    // The sheets are for looking at and check nothing. Setting the variable is enough, even to an
    // empty value, because getenv returns null only when it is unset.
    if (std::getenv("REELWRIGHT_ART_SHEETS")) {
        const std::filesystem::path folder = SheetFolder();
        std::vector<std::string> paths;
        for (const std::string& look : looks) paths.push_back("Art/Background/" + look);
        ContactSheet::Write((folder / "machine-backgrounds.png").string(), paths, 2700, 0.5f);
        // The list is reused; without clearing it the backgrounds would appear again in the symbol
        // sheet.
        paths.clear();
        for (const std::string& look : looks)
            for (const std::string& symbol : FamilyTheme::SymbolNames()) paths.push_back("Art/Symbol/" + look + "/" + symbol);
        ContactSheet::Write((folder / "machine-symbols.png").string(), paths, 17 * 170 + 20, 0.7f);
    }
}

TEST_F(MachineLooksTest, FramesDrumsAndTilesComeInTheMachinesShape) {
    struct Case {
        std::string path;
        int width, height;
    };
    // A path that ends in a size must give exactly that size, as 896x536 or 64 for a square
    // symbol; without one, the size goes with the machine. In these figures a frame is 56 pixels
    // larger than a drum back both ways: 856x536 against 800x480, and 536 against 480.
    const Case cases[] = {
        {"Art/ReelFrame/New3atkTheLittleMermaid", 856, 536},       {"Art/ReelFrame/Old18200B7TinderBox", 536, 536},
        {"Art/ReelBack/New4HexbreaThumbelina", 800, 480},          {"Art/ReelBack/Old18200B7PeaPrincess", 480, 480},
        {"Art/ReelFrame/New1VamoTheElfOfTheRoseFreeSpin/896x536", 896, 536},
        {"Art/ReelBack/New3atkTheSnowManFreeSpin/840x480", 840, 480}, {"Art/Icon/New2FishmanTheNightingale", 300, 240},
        {"Art/Symbol/Old18200B7TheUglyDuckling/Wild/64", 64, 64},
    };
    for (const Case& c : cases) {
        SpritePtr sprite = Resources::LoadSprite(c.path);
        ASSERT_NE(sprite, nullptr) << c.path;
        EXPECT_EQ(sprite->width, c.width) << c.path;
        EXPECT_EQ(sprite->height, c.height) << c.path;
    }
    // Machines of one family wear different metal, drums and tiles.
    for (auto [a, b] : {std::pair{"New3atkTheLittleMermaid", "New3atkTheSnowMan"}, {"Old18200B7PeaPrincess", "Old18200B7TinderBox"},
                        {"New1VamoTheElfOfTheRose", "New1VamoTrodOnTheLoaf"}})
        for (const char* kind : {"Art/ReelFrame/", "Art/ReelBack/", "Art/Icon/"}) {
            SpritePtr x = Resources::LoadSprite(std::string(kind) + a), y = Resources::LoadSprite(std::string(kind) + b);
            // DifferingShare takes references, so both pictures must exist before they are
            // dereferenced.
            ASSERT_TRUE(x && y);
            EXPECT_GT(DifferingShare(*x, *y), 0.2) << kind << a << " / " << b;
        }
}

TEST_F(MachineLooksTest, MisspelledOrUnknownLooksStayMissing) {
    // The paths cover an extra letter, a missing prefix, wrong letter case, free-spin looks that
    // do not exist, a doubled suffix, a zero width, an icon asked of a free-spin look and an
    // unknown symbol. None may fall back to a similar picture.
    for (const char* path :
         {"Art/Symbol/New3atkTheLittleMermaidX/A1", "Art/Symbol/TheLittleMermaid/A1", "Art/Background/New3atkthelittlemermaid",
          "Art/Symbol/New2FishmanTheNightingaleFreeSpin/A1", "Art/Background/New4HexbreaThumbelinaFreeSpin",
          "Art/ReelFrame/New3atkTheLittleMermaidFreeSpinFreeSpin", "Art/ReelBack/Old18200B7TinderBox/0x10",
          "Art/Icon/New3atkTheLittleMermaidFreeSpin", "Art/Symbol/New3atkTheLittleMermaid/A5"}) {
        // Made anew for each path, so the check below sees what this load logged.
        LogCapture log;
        EXPECT_EQ(Resources::LoadSprite(path), nullptr) << path;
        EXPECT_TRUE(log.Contains(std::string("Resource not found: ") + path)) << path;
    }
}

// The three-reel machines show mostly bars: each tale paints its own (its colour, its motif), so their
// reels do not look alike.
TEST_F(MachineLooksTest, TheThreeReelMachinesPaintTheirOwnBars) {
    std::vector<std::string> threeReel;
    for (const std::string& machine : FamilyTheme::Machines())
        if (FamilyTheme::Find(machine)->columns == 3) threeReel.push_back(machine);
    // With an empty list the loops below would pass without comparing anything. Three machines
    // make three pairs, so nine comparisons over the three bars.
    ASSERT_EQ(threeReel.size(), 3u);
    for (const char* bar : {"B1", "B2", "B3"})
        for (size_t a = 0; a < threeReel.size(); ++a)
            for (size_t b = a + 1; b < threeReel.size(); ++b) {
                const SpritePtr x = Resources::LoadSprite("Art/Symbol/" + threeReel[a] + "/" + bar);
                const SpritePtr y = Resources::LoadSprite("Art/Symbol/" + threeReel[b] + "/" + bar);
                ASSERT_TRUE(x && y);
                EXPECT_GT(DifferingShare(*x, *y), 0.3) << bar << " " << threeReel[a] << " / " << threeReel[b];
            }
}
