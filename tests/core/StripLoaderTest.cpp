// The strip loader: the text format, its errors, the modes' reel lengths and the strips shipped for every mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "core/CardsMultipleSetting.h"
#include "machine/CardsTypeSetting.h"
#include "core/LevelData.h"
#include "core/MachineTable.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {
// Joins n copies of name with the separator between them and none at either end; n of 0 gives an
// empty text. Repeat("A1", 3) is "A1,A1,A1", and an empty separator runs the copies together.
std::string Repeat(const std::string& name, int n, const std::string& separator = ",") {
    std::string text;
    for (int i = 0; i < n; ++i) text += (i ? separator : "") + name;
    return text;
}

// Puts the captured log into one text, a line each, so that a failed check can print what was
// logged.
std::string AllLines(const LogCapture& log) {
    std::string text;
    for (const auto& line : log.Lines()) text += line.text + "\n";
    return text;
}

// Texts given to Resources::AddText outlive the test that added them. TearDown removes them by
// name, so a later test that reads the same mode from a folder does not get a leftover text.
class StripLoaderTest : public ::testing::Test {
protected:
    // The tests below provoke error lines on purpose. They are read through LogCapture, so
    // standard error is switched off here and on again in TearDown.
    void SetUp() override { Debug::SetStdErr(false); }
    void TearDown() override {
        Resources::RemoveText("CardTypeData/New3atk");
        Resources::RemoveText("CardTypeData/Old18200B7");
        Resources::RemoveText("CardTypeData/New2Fishman");
        Debug::SetStdErr(true);
    }
    const LevelData& data = LevelData::instance();
};

// Five reels of 32 positions use 160 names. What follows here is an unknown name, an empty one and
// one with a blank inside; looking up any of them would fail the load.
TEST_F(StripLoaderTest, NamesBeyondTheReelsAreNeverLookedUp) {
    Resources::AddText("CardTypeData/New3atk", Repeat("A1", 160) + ",NoSuchSymbol,,x y");
    LogCapture log;
    auto strips = data.ReadCardsType(GameMode::New3atk);
    ASSERT_TRUE(strips);
    // The result has six slots whatever the mode's reel count; with five reels the sixth stays
    // empty.
    ASSERT_EQ(strips->size(), 6u);
    for (int j = 0; j < 5; ++j) {
        ASSERT_EQ((*strips)[j].size(), 32u);
        EXPECT_EQ((*strips)[j][31], CardType::A1);
    }
    EXPECT_TRUE((*strips)[5].empty());
    EXPECT_EQ(log.Count("not a symbol"), 0);
}

// Names fill the reels one after the other: 70 is 32 + 32 + 6, so the third reel has symbols at
// indexes 0 to 5 and None from index 6 on. A short text is still a successful load.
TEST_F(StripLoaderTest, FewerNamesLeaveTheLastPositionsAtNone) {
    Resources::AddText("CardTypeData/New3atk", Repeat("B2", 70));
    auto strips = data.ReadCardsType(GameMode::New3atk);
    ASSERT_TRUE(strips);
    EXPECT_EQ((*strips)[0][31], CardType::B2);
    EXPECT_EQ((*strips)[2][5], CardType::B2);   // name 70 is reel 3, position 6
    EXPECT_EQ((*strips)[2][6], CardType::None);
    EXPECT_EQ((*strips)[4][31], CardType::None);
}

TEST_F(StripLoaderTest, AnUnknownNameInAUsedPositionStopsTheStripsAndNamesTheSpot) {
    // The expected spot counts reels and positions from 1, while the strips are indexed from 0.
    struct Case { std::string text; std::string where; };
    // The count of good names before the bad one gives its spot. After 37 names the bad one has
    // index 37: 37 / 32 is 1 and 37 % 32 is 5, hence reel 2, position 6. Index 159 is the last
    // used position, reel 5, position 32.
    const Case cases[] = {
        {Repeat("A1", 37) + ",A7," + Repeat("A1", 122), "reel 2, position 6"},
        {Repeat("A1", 31) + ",wild," + Repeat("A1", 128), "reel 1, position 32"},   // names are case-sensitive
        {Repeat("A1", 64) + ", A1," + Repeat("A1", 95), "reel 3, position 1"},     // and not trimmed
        {Repeat("A1", 100) + ",\nA1," + Repeat("A1", 59), "reel 4, position 5"},   // a line break between names
        {Repeat("A1", 159) + ",A1 \nA1", "reel 5, position 32"},                   // is part of a name
    };
    for (const Case& c : cases) {
        Resources::AddText("CardTypeData/New3atk", c.text);
        LogCapture log;
        // One bad name refuses the whole text: the result is empty, with no partly filled strips.
        EXPECT_FALSE(data.ReadCardsType(GameMode::New3atk)) << c.where;
        EXPECT_TRUE(log.Contains("CardTypeData/New3atk: " + c.where)) << c.where;
    }
}

// Editors end a file with a line break, "\r\n" on some systems, and may leave blank lines or blanks after it.
TEST_F(StripLoaderTest, BlanksAndLineBreaksAtTheEndOfTheTextAreNoPartOfTheLastName) {
    // Wild is the 160th name and sits right before the ending, so a "\r" or blank left on it would
    // make it an unknown symbol in a used position.
    for (const char* end : {"\n", "\r\n", "\n\n\n", "\r\n\r\n", " \t \n", "\n  \n\t"}) {
        Resources::AddText("CardTypeData/New3atk", Repeat("B1", 159) + ",Wild" + end);
        LogCapture log;
        auto strips = data.ReadCardsType(GameMode::New3atk);
        ASSERT_TRUE(strips) << testing::PrintToString(end);
        EXPECT_EQ((*strips)[4][31], CardType::Wild);
        // Trimming the end is normal reading, so it must not log anything, not even a warning.
        EXPECT_TRUE(log.Lines().empty()) << AllLines(log);
    }
    // With fewer names the last one is read the same.
    Resources::AddText("CardTypeData/New3atk", Repeat("B2", 70) + "\r\n");
    // This time the name before the line break is number 70, not the last position of the last
    // reel, so the trimming cannot depend on the reels being full.
    auto strips = data.ReadCardsType(GameMode::New3atk);
    ASSERT_TRUE(strips);
    EXPECT_EQ((*strips)[2][5], CardType::B2);
    EXPECT_EQ((*strips)[2][6], CardType::None);
}

// Whatever a broken text holds, its error line quotes a short printable excerpt of the word at fault.
TEST_F(StripLoaderTest, ErrorLinesQuoteAShortPrintableExcerpt) {
    struct Case { std::string word; std::string shown; };
    // The excerpt is limited to 40 characters as shown, not 40 bytes of the word: a zero byte is
    // shown as four characters, so ten of them fill it. Only a cut word gets the dots and its full
    // byte count. The string of control bytes needs its explicit length 4, because a plain literal
    // would end at its leading zero byte.
    const Case cases[] = {
        {"A1\r\nB1", "\"A1\\r\\nB1\" is not"},
        {std::string("\x00\x01\x7f\xff", 4), "\"\\x00\\x01\\x7F\\xFF\" is not"},
        {"say \"A1\"", "\"say \\\"A1\\\"\" is not"},
        {std::string(1 << 20, 'Q'), "\"" + std::string(40, 'Q') + "...\" (1048576 bytes) is not"},
        {std::string(5000, '\0'), "\"" + Repeat("\\x00", 10, "") + "...\" (5000 bytes) is not"},
    };
    for (const Case& c : cases) {
        // Two good names come first, so the word at fault is at reel 1, position 3.
        Resources::AddText("CardTypeData/New3atk", "A1,A1," + c.word);
        LogCapture log;
        EXPECT_FALSE(data.ReadCardsType(GameMode::New3atk));
        // Exactly one line per failure: a line break inside the word must be escaped and must not
        // split the message.
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find("CardTypeData/New3atk: reel 1, position 3: " + c.shown), std::string::npos) << line;
        EXPECT_LT(line.size(), 150u) << line;
        for (char ch : line) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << line;
    }
}

// Text resources are read up to 1 MB; a larger file, or an endless one, is refused with its path named.
TEST_F(StripLoaderTest, StripFilesLargerThan1MBAreRefused) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "CardTypeData");
    const std::string file = folder.File("CardTypeData/New3atk");
    // Writes a file of exactly size bytes. The 160 names and their commas take 480 bytes, and the
    // rest is one long filler name. The stream is a temporary, so the file is flushed and closed
    // before the loader opens it; binary mode keeps the byte count exact.
    auto write = [&](size_t size) {
        const std::string names = Repeat("A4", 160) + ",";  // filler past the reels is never looked up
        std::ofstream(file, std::ios::binary) << names << std::string(size - names.size(), 'x');
    };
    // Saves the root when it is constructed, so it must stand before SetRoot. Its destructor puts
    // the root back even when a failed ASSERT leaves the test early, and it runs before the
    // folder's own.
    struct RootBack {
        std::string root = Resources::Root();
        ~RootBack() { Resources::SetRoot(root); }
    } rootBack;
    Resources::SetRoot(folder.path().string());
    {
        // Exactly 1 MB, 1048576 bytes, is still accepted; one byte more is the first size refused.
        write(size_t{1} << 20);
        LogCapture log;
        auto strips = data.ReadCardsType(GameMode::New3atk);
        ASSERT_TRUE(strips);
        EXPECT_EQ((*strips)[4][31], CardType::A4);
    }
    {
        write((size_t{1} << 20) + 1);
        LogCapture log;
        EXPECT_FALSE(data.ReadCardsType(GameMode::New3atk));
        EXPECT_TRUE(log.Contains(file + " is larger than 1 MB")) << AllLines(log);
        // A file that is too large must not be reported as a missing one as well.
        EXPECT_FALSE(log.Contains("not found"));
    }
    {
        // The regular file has to go first, since a link cannot be created over an existing path.
        // /dev/zero never reaches an end, so the reader has to stop by the bytes it has read.
        std::filesystem::remove(file);
        std::filesystem::create_symlink("/dev/zero", file);
        LogCapture log;
        EXPECT_FALSE(data.ReadCardsType(GameMode::New3atk));
        EXPECT_TRUE(log.Contains(file + " is larger than 1 MB")) << AllLines(log);
    }
}

// Both refusals return nothing and log a line, the first naming the resource and the second the
// mode.
TEST_F(StripLoaderTest, AMissingTextOrAModeWithoutReelsIsRefused) {
    const std::string root = Resources::Root();
    Resources::SetRoot("/nonexistent-folder");
    {
        LogCapture log;
        EXPECT_FALSE(data.ReadCardsType(GameMode::New2Fishman));
        EXPECT_TRUE(log.Contains("CardTypeData/New2Fishman"));
    }
    // With the usual root back, the refusal that follows cannot come from the nonexistent folder.
    Resources::SetRoot(root);
    LogCapture log;
    EXPECT_FALSE(data.ReadCardsType(GameMode::Old2Money));
    EXPECT_TRUE(log.Contains("Old2Money"));
}

// Only the text of New3atk is added. Reel 5 takes names 129 to 160, which all lie in the Wild
// part, so the last check shows that the free spins got this text.
TEST_F(StripLoaderTest, New3atkFreeSpinReadsTheStripsOfNew3atk) {
    Resources::AddText("CardTypeData/New3atk", Repeat("B1", 100) + "," + Repeat("Wild", 60));
    auto base = data.ReadCardsType(GameMode::New3atk);
    auto free = data.ReadCardsType(GameMode::New3atkFreeSpin);
    ASSERT_TRUE(base && free);
    EXPECT_EQ(*base, *free);
    EXPECT_EQ((*free)[4][31], CardType::Wild);
}

// Three reels of 72 use 216 names. Null is a symbol with a name of its own, unlike None, which
// marks an unfilled position.
TEST_F(StripLoaderTest, TheThreeReelModeHasThreeStripsOf72) {
    Resources::AddText("CardTypeData/Old18200B7", Repeat("Null", 216));
    auto strips = data.ReadCardsType(GameMode::Old18200B7);
    ASSERT_TRUE(strips);
    for (int j = 0; j < 6; ++j) EXPECT_EQ((*strips)[j].size(), j < 3 ? 72u : 0u);
}

// Walks over every symbol index, so a symbol newly counted as special fails here until this list
// has it too.
TEST(SymbolsTest, SpecialSymbolsAreExactlyTheCountedOnes) {
    for (int i = 0; i < kCardTypeCount; ++i) {
        const CardType t = CardTypeFromIndex(i);
        const bool special = t == CardType::FreeSpin || t == CardType::Bonus || t == CardType::BonusB ||
                             t == CardType::Jackpot || t == CardType::Scatter;
        EXPECT_EQ(CardsTypeSetting::IsSpecialType(t), special) << CardTypeName(t);
    }
    EXPECT_EQ(LevelData::instance().StringToCardType.size(), 18u);
    EXPECT_EQ(LevelData::instance().StringToCardType.at("Null"), CardType::Null);
}

// A machine's name begins with its mode's name. New3atkFreeSpin also begins with New3atk, so the
// longer mode name has to win. Upper and lower case matter.
TEST(SymbolsTest, MachineNamesMeanTheirModes) {
    EXPECT_EQ(GameModeFromName("New3atkTheSnowMan"), GameMode::New3atk);
    EXPECT_EQ(GameModeFromName("New3atkFreeSpin"), GameMode::New3atkFreeSpin);
    EXPECT_EQ(GameModeFromName("Old18200B7TheUglyDuckling"), GameMode::Old18200B7);
    EXPECT_EQ(GameModeFromName("New4HexbreaThumbelina"), GameMode::New4Hexbrea);
    EXPECT_FALSE(GameModeFromName("new3atk"));
    EXPECT_EQ(MachineTable::All().size(), 12u);
}

// The strips shipped with the game load for every mode and keep the placement rules the evaluation relies on.
TEST(ShippedStripsTest, EveryModeLoadsAndKeepsThePlacementRules) {
    // Nothing is added to Resources here, so the strips come from the game's own texts.
    for (GameMode mode : {GameMode::New1Vamo, GameMode::New1VamoFreeSpin, GameMode::New2Fishman, GameMode::New3atk,
                          GameMode::New3atkFreeSpin, GameMode::New4Hexbrea, GameMode::Old18200B7}) {
        auto strips = LevelData::instance().ReadCardsType(mode);
        ASSERT_TRUE(strips) << GameModeName(mode);
        CardsMultipleSetting pays(mode);
        for (int j = 0; j < ReelCountOf(mode); ++j) {
            for (CardType x : (*strips)[j]) {
                // None is what a short text leaves behind, so this also proves that each shipped
                // text has enough names for its reels.
                ASSERT_NE(x, CardType::None) << GameModeName(mode) << " reel " << j + 1;
                if (x == CardType::Scatter) {
                    EXPECT_FALSE(pays.mul_Scatter.empty()) << GameModeName(mode);
                }
                if (x == CardType::Wild) {
                    EXPECT_FALSE(pays.mul_Wild.empty()) << GameModeName(mode);
                }
                // A symbol that belongs to a class, and Null, must have multiples in this mode's
                // pay table.
                if (ClassOf(x) || x == CardType::Null) {
                    EXPECT_FALSE(pays.GetMultiple(x).empty()) << GameModeName(mode) << " " << CardTypeName(x);
                }
                // The three-reel mode is stricter: Jackpot may stand on the third reel only, and
                // each class symbol or Null has exactly two multiples.
                if (mode == GameMode::Old18200B7) {
                    if (j < 2) {
                        EXPECT_TRUE(ClassOf(x) || x == CardType::Null) << "reel " << j + 1 << " " << CardTypeName(x);
                    } else {
                        EXPECT_TRUE(ClassOf(x) || x == CardType::Null || x == CardType::Jackpot) << CardTypeName(x);
                    }
                    if (ClassOf(x) || x == CardType::Null) {
                        EXPECT_EQ(pays.GetMultiple(x).size(), 2u);
                    }
                }
            }
        }
    }
}
}  // namespace
