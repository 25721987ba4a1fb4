#pragma once
// The paytable of the machine's current mode, the special pays of the three-reel machine, the symbol classes
// and the selectable line counts. Plain data: the machine tells it its mode (ReBet) and its line count.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/CardType.h"
#include "core/LevelData.h"

enum class SpecialPay : int32_t {
    SameAllAType = 0,
    SameAllBType = 1,
    A12JP = 2,
    A22JP = 3,
    B12JP = 4,
    B22JP = 5,
    B32JP = 6,
    Null2JP = 7,
    ATypeJ2P = 8,
    BType2JP = 9,
};

enum class WinLineNumber : int32_t { Line1 = 1, Line5 = 5, Line10 = 10, Line15 = 15, Line24 = 24, Line25 = 25, Line50 = 50 };

// Which of the bottom bar's line buttons can be used.
struct LineButtons {
    bool AddButton = false;
    bool SubButton = false;
};

class CardsMultipleSetting {
public:
    using PayArray = std::vector<int32_t>;

    // Builds the class map and loads the paytable of the given mode.
    explicit CardsMultipleSetting(GameMode mode = GameMode::New1Vamo);

    PayArray num_FreeSpin, mul_Bonus, mul_Jackpot, mul_Wild, mul_Scatter;
    PayArray mul_Type_A1, mul_Type_A2, mul_Type_A3, mul_Type_A4;
    PayArray mul_Type_B1, mul_Type_B2, mul_Type_B3, mul_Type_B4, mul_Type_B5;
    PayArray mul_Type_Null;
    PayArray mul_Zero{0, 0, 0, 0};
    std::map<CardType, ABType> CardABType;

    // Loads the paytable of a mode: every array 1/1/1/1 first, then the mode's column where it has one.
    void ReBet(GameMode mode);
    GameMode CurrentMode() const { return mode_; }

    const PayArray& GetMultiple(CardType type) const;
    static int32_t GetOld18200B7SpecialBet(SpecialPay pay);
    static int32_t GetOld18200B7SpecialBet(int32_t pay) { return GetOld18200B7SpecialBet(static_cast<SpecialPay>(pay)); }

    // The selectable line counts of the current mode, ascending (a new array each call).
    std::vector<int32_t> GetLimitLines() const;
    static std::vector<int32_t> GetLimitLines(GameMode mode);
    // Steps the line count to the next (true) or previous (false) selectable count, wrapping around; a count
    // that is not selectable stays as it is.
    void GetRewardLine(bool AddOrSub, int32_t& RewardLinesNumber) const;
    void GetMaxRewardLine(int32_t& RewardLinesNumber) const;
    // Which line buttons are usable at this count; none when the count is not selectable.
    std::optional<LineButtons> CheckRewardLine(int32_t RewardLinesNumber) const;

private:
    GameMode mode_ = GameMode::New1Vamo;
};
