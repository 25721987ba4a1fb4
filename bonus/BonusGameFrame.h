#pragma once
// The frame every bonus game shares: start on being shown, draw the prizes, turn values into coins by one
// of two rules, pay the total at once, show it in the win summary and hand back to the dispatcher.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

class GameObject;
class Image;

class BonusGameFrame : public Component {
public:
    enum class PrizeRule {
        TotalBet,  // value x total bet
        LineBet,   // value x total bet / active lines
    };

    GameObject* RewardFather = nullptr;    // the game's content panel
    Image* RewardTransitions = nullptr;    // the full-screen fade, for games with an entry transition

    // A prize value in coins by a rule, at the machine's current total bet and line count.
    static int64_t GetRealReward(int64_t value, PrizeRule rule);
    // Pay a decided total at once: the wallet, the payback statistic and the spin's win.
    static void PayTotal(int64_t total);

    void RemapReferences(const CloneMap& map) override;
};
