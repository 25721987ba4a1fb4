// A run that ends at any point of a spin (killed, or closed) loses nothing: the next start on the same
// profile pays the decided win once, and the machine goes on with its free-spin series.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "MachineSceneFixture.h"
#include "engine/PlayerPrefs.h"
#include "profile/SpinRecords.h"

namespace {
using C = CardType;

// B1 fills the middle cell of the first three columns and is absent from the last two, so the win
// is exactly three of a kind from the left. The tests need a spin with a decided win above zero,
// since a spin that wins nothing would pass the payment checks without any payment.
ResultGrid ThreeB1() {
    return ResultGrid{{C::B2, C::B1, C::B3}, {C::B4, C::B1, C::B5}, {C::A2, C::B1, C::A3}, {C::B2, C::B3, C::B4},
                      {C::B5, C::A4, C::B2}};
}
// One scatter in each of the first three columns, on rows 0, 1 and 2. This window starts the
// free-spin series that the last point of the test waits for.
ResultGrid ThreeScatters() {
    return ResultGrid{{C::Scatter, C::B1, C::B2}, {C::B3, C::Scatter, C::B4}, {C::A2, C::B3, C::Scatter},
                      {C::B2, C::B1, C::A4}, {C::B3, C::B4, C::A2}};
}

// The spin win rows of a spin in the journal.
int WinRows(int64_t spin) {
    int n = 0;
    for (const StoredRecord& r : PlayerPrefs::Store().ReadRecords(DataManager::kJournalTable)) {
        const auto row = nlohmann::json::parse(r.data);
        // The comparison adds 0 or 1. The && matters: "spin" is read only from rows whose reason
        // is "spinWin", so other journal rows need not carry that key, but every row must have a
        // "reason".
        n += row["reason"] == "spinWin" && row["spin"] == spin;
    }
    return n;
}
}  // namespace

class CrashRestoreTest : public MachineSceneTest {
protected:
    // The base fixture has already made a persistent object, before the profile file is open. It
    // is destroyed first because UseProfileFile makes a new one on the file, and the coins are set
    // last so that they land in that file and not in the earlier store.
    void SetUp() override {
        MachineSceneTest::SetUp();
        NoChanceRewards();
        Object::DestroyImmediate(manager);
        UseProfileFile(folder_.File("profile.db"));
        Data()->SetTotalCoins(1000000);
    }
    // Lives as long as the test, because CrashAndRestart opens the same path in it again.
    TempFolder folder_;
};

TEST_F(CrashRestoreTest, EveryPointOfASpinIsSettledOnceAtTheNextStart) {
    struct Point {
        const char* name;
        ResultGrid grid;
        // Asked before each frame with the current machine; the run is cut at the first frame
        // where it answers true.
        std::function<bool(MachineController*)> reached;
    };
    const Point points[] = {
        {"the reels turn", ThreeB1(), [](MachineController* mc) { return mc->StateOfSpin() == SpinStates::OnSpin; }},
        {"the reels stop", ThreeB1(), [](MachineController* mc) { return mc->StateOfSpin() == SpinStates::OnStop; }},
        {"the celebration", ThreeB1(),
         [](MachineController* mc) { return mc->StateOfSpin() == SpinStates::ShowFreeSpinWinAndRewardTransitions; }},
        {"the third free spin turns", ThreeScatters(),
         [](MachineController* mc) { return mc->FreeSpinTime == 7 && mc->StateOfSpin() == SpinStates::OnSpin; }},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(p.name);
        MachineController* mc = OpenMachine("New3atkTheSnowMan");
        ASSERT_TRUE(mc);
        mc->forcedResult = p.grid;
        mc->MachineSpin();
        // At most 120 * 60 + 1 = 7201 frames, four times the default limit, since the last point
        // lies several whole spins after the first. The machine is fetched anew through MC() on
        // every check.
        ASSERT_TRUE(RunUntil([&] { return p.reached(MC()); }, 120));
        mc = MC();
        // What the profile holds now, and the decided win still to pay.
        const int64_t expected = Data()->TotalCoins() + (mc->currentSpinId ? mc->WinCoinsNow : 0);
        // A currentSpinId of 0 means no spin is open: its win is already in the wallet, so nothing
        // is added to the expected coins and the journal row is looked up under lastSpinId
        // instead.
        const int64_t spin = mc->currentSpinId ? mc->currentSpinId : mc->lastSpinId;
        const int32_t freeLeft = mc->FreeSpinTime;
        // Everything compared below was copied out before this call. The engine is reset inside
        // it, so mc must not be used again until OpenMachine returns a new one.
        CrashAndRestart();
        EXPECT_EQ(Data()->TotalCoins(), expected);
        EXPECT_EQ(WinRows(spin), 1);
        EXPECT_TRUE(SpinRecords::OpenRecords().empty());
        // The series goes on where it stopped.
        mc = OpenMachine("New3atkTheSnowMan");
        ASSERT_TRUE(mc);
        EXPECT_EQ(mc->FreeSpinTime, freeLeft);
        if (freeLeft > 0) {
            EXPECT_EQ(mc->NowUseGameMode, GameMode::New3atkFreeSpin);
        }
        // A second start pays nothing more.
        CrashAndRestart();
        EXPECT_EQ(Data()->TotalCoins(), expected);
        // The points share one profile, so the wallet and the saved series are put back by hand. A
        // series left over from the last point would otherwise be resumed by whatever machine is
        // opened next under this name.
        Data()->SetTotalCoins(1000000);
        PlayerPrefs::DeleteKey(SpinRecords::SeriesKey("New3atkTheSnowMan"));
    }
}

TEST_F(CrashRestoreTest, LeavingInTheMiddleOfASpinPaysItsDecidedWin) {
    MachineController* mc = OpenMachine("New3atkTheSnowMan");
    ASSERT_TRUE(mc);
    mc->forcedResult = ThreeB1();
    mc->MachineSpin();
    ASSERT_TRUE(RunUntil([&] { return MC()->StateOfSpin() == SpinStates::OnSpin; }));
    // The win is known while the reels still turn. Both values are copied now because the scene
    // change below ends this machine.
    const int64_t win = MC()->WinCoinsNow, spin = MC()->currentSpinId;
    ASSERT_GT(win, 0);
    const int64_t expected = Data()->TotalCoins() + win;
    // No restart here: loading another scene is enough to settle the open spin, and the process
    // keeps running.
    SceneManager::LoadScene("StartScene");
    engine().RunFrames(2);
    EXPECT_EQ(Data()->TotalCoins(), expected);
    EXPECT_EQ(WinRows(spin), 1);
}

TEST_F(CrashRestoreTest, ASpinTheProfileCannotRecordDoesNotStart) {
    MachineController* mc = OpenMachine("New3atkTheSnowMan");
    ASSERT_TRUE(mc);
    const int64_t coins = Data()->TotalCoins();
    // Only the next write fails. The spin must then be refused as a whole: still idle, no bet
    // taken, no experience gained and no spin id left open.
    PlayerPrefs::Store().FailNextWrites(1);
    mc->MachineSpin();
    engine().RunFrames(5);
    EXPECT_EQ(mc->StateOfSpin(), SpinStates::Idle);
    EXPECT_EQ(mc->unrecordedSpins, 1);
    EXPECT_EQ(Data()->TotalCoins(), coins);
    EXPECT_EQ(Data()->PlayerExp(), 0);
    EXPECT_EQ(mc->currentSpinId, 0);
    // The player is told, and the run plays on in memory.
    EXPECT_FALSE(Data()->Saving());
    mc->MachineSpin();
    ASSERT_TRUE(RunUntilIdle());
    // One, not two: the refused spin was not counted.
    EXPECT_EQ(mc->totalSpinCount, 1);
    // The second spin was played in memory only, so the file still holds the coins from before
    // both spins.
    CrashAndRestart();
    EXPECT_EQ(Data()->TotalCoins(), coins);
}
