// The machine's developer tools: the forced outcomes of the developer overlay and the payback test. They
// answer only in developer mode (the overlay and its keys exist only there).
#include <algorithm>
#include <fmt/format.h>

#include "machine/CardsImagesSetting.h"
#include "machine/MachineController.h"
#include "core/MachineTable.h"
#include "core/FeatureRules.h"
#include "machine/TestTool.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {
// The game's own random source behind the Below(n) of the prize draws.
struct GameDraw {
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Random::Range(0, static_cast<int>(n))); }
};
}  // namespace

void MachineController::CheckTestCards(ResultGrid& grid) {
    if (!TestTool::AnyFlag()) return;
    if (TestTool::isNeedBigWin)
        for (ResultColumn& column : grid) column.fill(CardType::B1);
    CardType wanted = CardType::B1;
    const std::pair<bool, CardType> order[] = {
        {TestTool::isNeedWild, CardType::Wild},         {TestTool::isNeedScatter, CardType::Scatter},
        {TestTool::isNeedBonus, CardType::Bonus},       {TestTool::isNeedFreeSpin, CardType::FreeSpin},
        {TestTool::isNeedJackpot, CardType::Jackpot},   {TestTool::isNeedBonusA, CardType::BonusA},
        {TestTool::isNeedBonusB, CardType::BonusB},
    };
    for (auto [set, type] : order)
        if (set) wanted = type;
    const bool otherFlag = TestTool::isNeedWild || TestTool::isNeedScatter || TestTool::isNeedBonus ||
                           TestTool::isNeedFreeSpin || TestTool::isNeedFiveKind || TestTool::isNeedJackpot ||
                           TestTool::isNeedBonusA || TestTool::isNeedBonusB;
    const bool hasPicture = _cardsImageSetting && _cardsImageSetting->GetSprite(wanted);
    const int columns = static_cast<int>(grid.size());
    auto put = [&](int column, int row, CardType type) {
        if (column < columns) grid[size_t(column)][size_t(row)] = type;
    };
    if (otherFlag && hasPicture) {
        if (TestTool::isNeedJackpot) {
            put(2, 1, wanted);
        } else {
            for (int c = 0; c < 3; ++c) put(c, 1, wanted);
        }
        put(0, 0, CardType::B1);
        put(1, 2, CardType::B1);
        put(2, 2, CardType::B2);
        put(3, 2, CardType::Wild);
        put(4, 0, CardType::Wild);
        // On a machine with the coin grab the flag shows the whole Jackpot stack of the third reel, so that it
        // reaches the game (three Jackpots anywhere start it); one Jackpot in the middle would only pay a line.
        if (TestTool::isNeedJackpot)
            if (const MachineInfo* row = MachineTable::Find(activeScene); row && row->coinGrab)
                for (int r = 0; r < 3; ++r) put(2, r, CardType::Jackpot);
        Debug::Log(fmt::format("need type:{} {} {}", CardTypeName(wanted), columns, 3));
    } else if (otherFlag) {
        Debug::LogError("this level no " + std::string(CardTypeName(wanted)));
    }
    if (TestTool::isNeedFiveKind && columns >= 5 && hasPicture)
        for (int c = 0; c < 5; ++c) put(c, 1, wanted);
    TestTool::ClearFlags();
}

std::string MachineController::PaybackCounters() const {
    const float hitRate = totalSpinCount > 0 ? static_cast<float>(totalWinCount) / static_cast<float>(totalSpinCount) : 0;
    return fmt::format("spins {}  hit rate {:.4f}  payback {:.4f}", totalSpinCount, hitRate, payBack);
}

std::optional<MachineController::PaybackTestReport> MachineController::TestPayback(int spinCount) {
    // The test plays on the machine's own state; in the middle of a spin that state is the spin's.
    if (!isReady || _spinStates != SpinStates::Idle || IsRunning("DoOneSpin") || IsInvoking("OneSpin")) {
        Debug::LogError("TestPayback: the machine is not idle, try again when the reels rest");
        return std::nullopt;
    }
    spinCount = std::max(0, spinCount);
    // What the test changes and a player's next spin must find as it was.
    const CycleState saved = SaveCycle();

    constexpr int64_t kBet = 100;
    BetCoinsNow = kBet;
    const int32_t lines = RewardLinesNumber;
    PaybackTestReport report;
    report.mode = NowUseGameMode;
    report.spins = spinCount;
    std::vector<int> freeSpinTriggers;  // symbol counts of New1Vamo's free-spin wins
    int64_t bonusTriggers = 0, scatterTriggers = 0, bonusA4 = 0, bonusA5 = 0, bonusB = 0;

    // One evaluated spin valued the way the game values it.
    auto spin = [&]() -> int64_t {
        SlotsList_Result = SpinResult();
        JudgeReward(SlotsList_Result, WinResultList);
        const int64_t coins = WinCoinsOf(WinResultList, kBet, lines);
        report.hits += coins != 0;
        ++report.counted;
        return coins;
    };

    for (int i = 0; i < spinCount; ++i) {
        report.baseWin += spin();
        spinMultiple = 1;
        report.totalBet += kBet;
        for (const SpinWinLine& win : WinResultList) {
            switch (report.mode) {
                case GameMode::New1Vamo:
                    if (win.WinType == CardType::FreeSpin) freeSpinTriggers.push_back(win.WinNum);
                    if (win.WinType == CardType::Bonus) ++bonusTriggers;
                    break;
                case GameMode::New2Fishman:
                    if (win.WinType == CardType::Bonus) ++bonusTriggers;
                    break;
                case GameMode::New3atk:
                    if (win.WinType == CardType::Scatter) ++scatterTriggers;
                    break;
                case GameMode::New4Hexbrea:
                    if (win.WinType == CardType::BonusA && win.WinNum == 4) ++bonusA4;
                    if (win.WinType == CardType::BonusA && win.WinNum == 5) ++bonusA5;
                    if (win.WinType == CardType::BonusB) ++bonusB;
                    break;
                default:
                    break;
            }
        }
    }
    const std::string model = "TestPayback (the machine's payback model) " + std::string(GameModeName(report.mode));
    Debug::Log(fmt::format("{} base game: {:.4f}", model, report.BaseReturn()));
    auto logExtra = [&](const char* what, int64_t win) {
        Debug::Log(fmt::format("{} {}: {:.4f}", model, what, report.totalBet ? double(win) / double(report.totalBet) : 0));
    };

    GameDraw draw;
    switch (report.mode) {
        case GameMode::New1Vamo: {
            // Triggers in the order three, four, five symbols: multipliers 1, 3, 10; a larger count keeps
            // the multiplier before it.
            std::stable_sort(freeSpinTriggers.begin(), freeSpinTriggers.end());
            ChangeGameMode(GameMode::New1VamoFreeSpin);
            int multiple = kStartSpinMultiple;
            for (int count : freeSpinTriggers) {
                multiple = SpinMultipleOfFreeSpinWin(count, multiple);
                spinMultiple = multiple;
                stickyWilds = {};
                for (int k = 0; k < FreeSpinsOfFreeSpinWin(GameMode::New1Vamo); ++k) {
                    report.freeWin += spin();
                    ::MarkStickyWilds(SlotsList_Result, SlotsList_Result.size(), stickyWilds);
                }
            }
            stickyWilds = {};
            ChangeGameMode(GameMode::New1Vamo);
            logExtra("free games", report.freeWin);
            for (int64_t k = 0; k < bonusTriggers; ++k) report.bonusWin += ChestPickWin(draw, kBet);
            logExtra("bonus", report.bonusWin);
            break;
        }
        case GameMode::New2Fishman: {
            int64_t d = 0;
            for (int64_t k = 0; k < bonusTriggers; ++k) d += MultiPickSum(draw);
            report.bonusWin = LineBetPrize(d, kBet, lines);
            logExtra("bonus", report.bonusWin);
            break;
        }
        case GameMode::New3atk: {
            ChangeGameMode(GameMode::New3atkFreeSpin);
            for (int64_t k = 0; k < scatterTriggers; ++k) {
                // In this model every scatter win inside the free games adds ten more, as the first did.
                const int grant = FreeSpinsOfScatterWin(GameMode::New3atk);
                int64_t left = grant;
                // Bounded: a run of retriggers this long does not happen on the machine's strips.
                for (int played = 0; left > 0 && played < 100000; ++played) {
                    --left;
                    report.freeWin += spin();
                    for (const SpinWinLine& win : WinResultList)
                        if (win.WinType == CardType::Scatter) left += grant;
                }
            }
            ChangeGameMode(GameMode::New3atk);
            logExtra("free games", report.freeWin);
            break;
        }
        case GameMode::New4Hexbrea: {
            if (lines > 0) {
                for (int64_t k = 0; k < bonusA4; ++k) report.bonusWin += TreasureGameWin(draw, 4, kBet, lines);
                for (int64_t k = 0; k < bonusA5; ++k) report.bonusWin += TreasureGameWin(draw, 5, kBet, lines);
            }
            logExtra("BonusA", report.bonusWin);
            int64_t walks = 0;
            for (int64_t k = 0; k < bonusB; ++k) walks += BoardWalkWin(draw, kBet);
            report.bonusWin += walks;
            logExtra("BonusB", walks);
            break;
        }
        default:
            break;
    }
    Debug::Log(fmt::format("{} spins {} hit rate {:.4f} payback {:.4f}", model, report.spins, report.HitRate(),
                           report.Return()));

    RestoreCycle(saved);
    return report;
}
