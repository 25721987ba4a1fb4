#pragma once
// The outcome of a spin: drawing the window from the strips, evaluating it against the active paylines and the
// paytable of the current mode, and its coin value. It also holds the machine state that the evaluation reads
// and writes (mode, strips, lines, bet, free spins); the machine controller owns one and adds the display.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CardsMultipleSetting.h"
#include "core/FeatureRules.h"
#include "core/LevelData.h"
#include "core/SpinWinLine.h"

// One array of three symbols per reel column, row 0 the top row of the window.
using ResultColumn = std::array<CardType, 3>;
using ResultGrid = std::vector<ResultColumn>;

class SpinEvaluator {
public:
    // Sets up the paytable of the mode; strips come from LoadMode or SetStrips.
    explicit SpinEvaluator(GameMode mode = GameMode::New1Vamo);

    GameMode NowUseGameMode = GameMode::New1Vamo;
    CardsMultipleSetting _cardsMultipleSetting;
    ReelStrips SlotsList_Original;
    ResultGrid SlotsList_Result;
    std::vector<SpinWinLine> WinResultList;
    std::vector<std::vector<int32_t>> RewardLines;
    int32_t RewardLinesNumber = 0;
    int32_t FreeSpinTime = 0;
    int32_t spinMultiple = 1;
    float transitionFreespinTime = 0;
    int64_t BetCoinsNow = 0;
    int64_t WinCoinsNow = 0;
    // Reel columns of the machine (5, or 3 on the three-reel machine).
    int columnCount = 5;
    // The machine scene (its records and its journal rows name it).
    std::string activeScene;
    // Seconds some machines pause before their free spins start (the machine table says which).
    float freeSpinPause = 0;
    StickyMarks stickyWilds{};

    // Switches to a mode: its paytable and its strips for the columns present. Answers false (the error is
    // logged, naming the strip text) when the strips cannot be built; the strips are then empty.
    bool LoadMode(GameMode mode);
    // The paytable only, strips given by hand (tests, the tool's own strip files).
    void SetMode(GameMode mode);
    void SetStrips(ReelStrips strips);
    // Active line count and lines together; the largest selectable count when count is 0.
    void SetLines(int32_t count);

    // Rebuilds RewardLines from the first `line` rows of the payline table.
    void SetRewardLines(int line);

    // One start per column, drawn uniformly from 0 .. L-2 by rng.Range(0, L - 1) (an exclusive upper bound);
    // the column is strip[s], strip[s+1], strip[s+2] with the last index wrapping to strip[0].
    template <class Rng>
    ResultGrid GetRandomResult(Rng& rng) const {
        ResultGrid grid;
        grid.reserve(SlotsList_Original.size());
        for (const ReelStrip& strip : SlotsList_Original) {
            // L - 1 starts: the last position of a strip never stands at the top of the window.
            const int start = rng.Range(0, static_cast<int>(strip.size()) - 1);
            grid.push_back(WindowAt(strip, start));
        }
        return grid;
    }
    static ResultColumn WindowAt(const ReelStrip& strip, int start);

    // Evaluates a window (sticky wilds are written into it in the free spins of New1Vamo); updates
    // FreeSpinTime, spinMultiple and transitionFreespinTime. The rules of the counted specials, the free
    // spins they grant, the multipliers and the sticky wilds are those of core/FeatureRules.h.
    std::vector<SpinWinLine> JudgeReward(ResultGrid& grid);
    void JudgeReward(ResultGrid& grid, std::vector<SpinWinLine>& wins);

    // (bet x trunc(sum of multiples)) / RewardLinesNumber of WinResultList, the bet being the daily free-spin
    // bet when given, else BetCoinsNow.
    int64_t GetWinCoins(std::optional<int64_t> dailyFreespinBet = std::nullopt) const;
    static int64_t WinCoinsOf(const std::vector<SpinWinLine>& wins, int64_t bet, int32_t lines);
    static float SumOfMultiples(const std::vector<SpinWinLine>& wins);
    int GetCurMultiple() const;

private:
    void ReadFiveReelLine(const ResultGrid& grid, const std::vector<int32_t>& line, bool positive,
                          std::vector<SpinWinLine>& wins) const;
    void ReadThreeReelLine(const ResultGrid& grid, const std::vector<int32_t>& line, std::vector<SpinWinLine>& wins) const;
};
