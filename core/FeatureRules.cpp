#include "core/FeatureRules.h"

#include <algorithm>
#include <numeric>

std::string_view BonusGameName(BonusGame game) {
    switch (game) {
        case BonusGame::ChestPick: return "chest pick";
        case BonusGame::MultiPick: return "multi-round pick";
        case BonusGame::Treasure: return "treasure game";
        case BonusGame::BoardWalk: return "board walk";
        case BonusGame::CoinGrab: return "coin grab";
        case BonusGame::None: break;
    }
    return "none";
}

int64_t LargestBonusUnits(BonusGame game) {
    switch (game) {
        case BonusGame::ChestPick: {
            int64_t top = 0;
            for (int r : {0, 888, 990}) {
                const auto row = ChestPickPrizes::GetBonusProbability(r);
                top = std::max<int64_t>(top, *std::max_element(row.begin(), row.end()));
            }
            return top;
        }
        case BonusGame::MultiPick: {
            int32_t top = 0;
            for (int r = 0; r < MultiPickPrizes::kDrawRange; ++r) top = std::max(top, MultiPickPrizes::GetBonusProbability(r));
            return int64_t{4} * 3 * top;  // at most four stages of three picks
        }
        case BonusGame::Treasure: {
            int64_t top = 0;
            for (int n : {4, 5}) {
                auto prizes = TreasurePrizes::GetBonusProbability(n);
                std::sort(prizes.begin(), prizes.end());
                top = std::max<int64_t>(top, std::accumulate(prizes.end() - 5, prizes.end(), int64_t{0}) +
                                                 TreasurePrizes::GetBonusTreasureMultiple(n, 5));
            }
            return top;
        }
        case BonusGame::BoardWalk: {
            // Every stop but the last is on a step not stopped on before, so at most kSteps + 1 stops; each
            // throw moves at most 12 steps, so the lap factor stays at most 1 + (kSteps + 1) x 12 / kSteps.
            const int64_t stops = BoardPrizes::kSteps + 1;
            const int64_t laps = 1 + stops * 12 / BoardPrizes::kSteps;
            const int64_t top = *std::max_element(BoardPrizes::Multiple.begin(), BoardPrizes::Multiple.end());
            return stops * laps * top;
        }
        case BonusGame::CoinGrab:
        case BonusGame::None: break;
    }
    return 0;
}
