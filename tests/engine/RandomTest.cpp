// The game stream and the presentation stream: one seed sets both, and neither can move the other.
#include <vector>

#include "EngineFixture.h"
#include "engine/Random.h"

namespace {
// Uses the same bounds as the presentation helper below, so the two lists would be equal if both
// read the same sequence.
std::vector<int> GameDraws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000000));
    return out;
}
std::vector<int> PresentationDraws(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::PresentationRange(0, 1000000));
    return out;
}
}  // namespace

TEST_F(EngineTest, OneSeedReplaysBothStreamsAndTheyDiffer) {
    Random::Seed(99);
    const std::vector<int> game = GameDraws(20);
    const std::vector<int> shown = PresentationDraws(20);
    Random::Seed(99);
    // Drawn in the opposite order from the first time. The results match only if each stream keeps
    // its own position and does not depend on which is read first.
    EXPECT_EQ(PresentationDraws(20), shown);
    EXPECT_EQ(GameDraws(20), game);
    EXPECT_NE(game, shown);
    Random::Seed(100);
    EXPECT_NE(GameDraws(20), game);
    EXPECT_NE(PresentationDraws(20), shown);
}

// However many draws the pictures take between two outcomes, the outcomes stay the same.
TEST_F(EngineTest, PresentationDrawsLeaveTheGameStreamAlone) {
    Random::Seed(7);
    const std::vector<int> plain = GameDraws(10);
    // Small and large amounts, so that an effect that shows only after many draws would be caught
    // as well.
    for (int between : {1, 3, 250}) {
        Random::Seed(7);
        std::vector<int> interleaved;
        for (int i = 0; i < 10; ++i) {
            PresentationDraws(between);
            // The single value and the float range are mixed in too, so that each kind of
            // presentation draw is shown to leave the game stream alone.
            Random::PresentationValue();
            Random::PresentationRange(-1.0f, 1.0f);
            interleaved.push_back(Random::Range(0, 1000000));
        }
        EXPECT_EQ(interleaved, plain) << between << " presentation draws between outcomes";
    }
}

TEST_F(EngineTest, ScriptingOneStreamLeavesTheOtherSeeded) {
    Random::Seed(5);
    const std::vector<int> game = GameDraws(5);
    const std::vector<int> shown = PresentationDraws(5);

    Random::Seed(5);
    // The scripted 4 is for the game stream. The presentation draws come first and must neither
    // use it up nor change.
    Random::Script().PushInt(4);
    EXPECT_EQ(PresentationDraws(5), shown);
    EXPECT_EQ(Random::Range(0, 10), 4);

    // Seeding again brings the game stream back to its seeded sequence after the script, as the
    // five draws below confirm.
    Random::Seed(5);
    Random::ScriptPresentation().PushFloat(0.25f);
    EXPECT_EQ(GameDraws(5), game);
    EXPECT_FLOAT_EQ(Random::PresentationRange(0.0f, 1.0f), 0.25f);

    Random::Seed(5);
    Random::SetPresentationSource(std::make_unique<SeededRandom>(123));
    EXPECT_EQ(GameDraws(5), game);
    Random::SetSource(std::make_unique<SeededRandom>(123));
    // The installed source is used from its start, so the first draw equals the first draw of a
    // fresh generator with the same seed.
    EXPECT_EQ(Random::Range(0, 1000000), SeededRandom(123).Range(0, 1000000));
}

TEST_F(EngineTest, AMissingSourceIsRefusedAndTheStreamKept) {
    Random::Seed(3);
    const std::vector<int> game = GameDraws(3);
    const std::vector<int> shown = PresentationDraws(3);
    // Seeded before the refused calls, so the draws below would differ if either call had moved or
    // replaced a stream.
    Random::Seed(3);
    LogCapture cap;
    Random::SetSource(nullptr);
    Random::SetPresentationSource(nullptr);
    EXPECT_TRUE(cap.Contains("no source given for the game stream"));
    EXPECT_TRUE(cap.Contains("no source given for the presentation stream"));
    EXPECT_EQ(GameDraws(3), game);
    EXPECT_EQ(PresentationDraws(3), shown);
}

// The jump is an advance of the state along the generator's own sequence: jumping then drawing is drawing
// then jumping.
TEST(Xoshiro256Test, JumpIsAnAdvanceAlongTheSameSequence) {
    Xoshiro256 jumpedFirst(42), drawnFirst(42), plain(42);
    jumpedFirst.Jump();
    // This draw is also part of the setup: it leaves the first generator one jump and one draw
    // ahead, the same distance the other covers by drawing and then jumping.
    EXPECT_NE(jumpedFirst.Next(), plain.Next());
    drawnFirst.Next();
    drawnFirst.Jump();
    // Several draws are compared, since a single equal output would not show that the whole states
    // agree.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(jumpedFirst.Next(), drawnFirst.Next()) << i;
}
