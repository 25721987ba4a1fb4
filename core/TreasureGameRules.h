#pragma once
// The treasure game of the New4Hexbrea machines (New4TheSnowQueenBonusA with birds, New4ThumbelinaBonusA with
// frogs): thirteen items hide thirteen prizes, five of them also a treasure piece; the player opens five.
// Every opened item pays its prize by the line-bet rule at once; the pieces found then pay the treasure
// prize of their count, by the same rule, as a second payment of its own.
//
// The components hold the presentation and ask TreasureGame for every number that decides coins, so the
// game on screen and PlayTreasureGame (the uniformly random player of the simulator) follow the same rules:
//
//   TreasureGame game;
//   game.Start(bonusANum, values, transform, bet, lines);  // values / transform already shuffled
//   while (!game.Decided()) { TreasurePick p = game.Pick(i); ... }   // p.coins paid at the fifth pick
//   if (game.PiecesFound() > 0) pay game.TreasureCoins();           // the treasure step
//
// Draw order of one play (shared by the components and PlayTreasureGame): 13 random bytes order the prize
// values, 13 more order TreasureTransform; each sorts its list by the bytes drawn for its entries, in
// order, equal bytes keeping their order (BonusGameFrame::ShuffleByBytes). The player's choices are not
// drawn from the game stream: PlayTreasureGame's player opens, five times, the k-th item still closed in
// index order with k uniform in [0, items still closed), exactly as the autoplay driver chooses among
// AutoPlayChoiceCount() choices.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "core/BonusPrizeTables.h"
#include "core/FeatureRules.h"

inline constexpr int kTreasureItems = 13;   // birds / frogs
inline constexpr int kTreasurePieces = 5;   // pieces hidden under five of them
inline constexpr int kTreasurePicks = 5;    // items a player opens

// The scene's TreasureTransform before its first shuffle: pieces 1..5 under the first five items. Per item,
// 0 = no piece, k (1..5) = piece k - 1 lies under it.
inline constexpr std::array<int32_t, kTreasureItems> kDefaultTreasureTransform = {1, 2, 3, 4, 5, 0, 0,
                                                                                  0, 0, 0, 0, 0, 0};

// A TreasureTransform table checked: "" when it holds 13 entries whose non-zero values are the numbers 1..5
// each exactly once (and nothing else), else what is wrong (without the table's name; the component puts
// "<GameName>.TreasureTransform: " in front).
std::string CheckTreasureTransform(std::span<const int32_t> transform);

// One value list in random order by bytes drawn from rng (rng.Below(256) per entry, in order), sorted by
// their bytes, equal bytes keeping their order: the same order BonusGameFrame::ShuffleByBytes gives for the
// same bytes.
template <class Rng, class T, size_t N>
void ShuffleByDrawnBytes(Rng& rng, std::array<T, N>& values) {
    std::array<std::pair<uint32_t, T>, N> keyed;
    for (size_t i = 0; i < N; ++i) keyed[i] = {rng.Below(256), values[i]};
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < N; ++i) values[i] = keyed[i].second;
}

// What one opened item gives.
struct TreasurePick {
    bool picked = false;   // false: the item was not pickable (already open, out of range, game decided)
    int64_t coins = 0;     // the item's prize in coins (line-bet rule)
    int piece = -1;        // the treasure piece under it (0..4), -1 for none
    bool last = false;     // this was the fifth pick: the game is decided, the picks' total is due now
};

// The pick arithmetic and the piece count of one play.
class TreasureGame {
public:
    // A new play: values (the 13 prizes in item order, multiples of the line bet) and transform (per item,
    // 0 or piece number 1..5) as already shuffled; bet is the machine's total bet, lines its active lines.
    // A transform entry outside 0..5 is read as no piece (CheckTreasureTransform reports such tables).
    void Start(int bonusANum, const std::array<int32_t, kTreasureItems>& values,
               const std::array<int32_t, kTreasureItems>& transform, int64_t bet, int lines);

    // Opens item i. Nothing happens (picked = false) for an index out of range, an item already open or once
    // the fifth pick has been made.
    TreasurePick Pick(int i);

    bool CanPick(int i) const;
    bool IsOpen(int i) const { return InRange(i) && open_[size_t(i)]; }
    int CanOpenNum() const { return canOpen_; }             // picks left, 5 at the start
    int ClosedCount() const;                                // items still pickable (0 once decided)
    bool Decided() const { return started_ && canOpen_ == 0; }
    int PiecesFound() const { return found_; }
    // Piece under item i: 0..4, or -1 for none (and for an index out of range).
    int PieceAt(int i) const;
    int64_t PickCoins() const { return pickCoins_; }        // the sum of the opened items' prizes
    // The prize of the pieces found, in multiples of the line bet (0 when none was found), and in coins.
    int32_t TreasureMultiple() const { return TreasurePrizes::GetBonusTreasureMultiple(bonusANum_, found_); }
    int64_t TreasureCoins() const { return LineBetPrize(TreasureMultiple(), bet_, lines_); }
    // The coins of one value by the game's rule (the line-bet rule at the play's bet and lines).
    int64_t Coins(int64_t value) const { return LineBetPrize(value, bet_, lines_); }
    int64_t ValueAt(int i) const { return InRange(i) ? values_[size_t(i)] : 0; }
    int BonusANum() const { return bonusANum_; }

private:
    static bool InRange(int i) { return i >= 0 && i < kTreasureItems; }
    std::array<int32_t, kTreasureItems> values_{};
    std::array<int32_t, kTreasureItems> transform_{};
    std::array<bool, kTreasureItems> open_{};
    int bonusANum_ = 4;
    int64_t bet_ = 0;
    int lines_ = 0;
    int canOpen_ = 0;
    int found_ = 0;
    int64_t pickCoins_ = 0;
    bool started_ = false;
};

// A whole treasure game with a uniformly random player (see the top of this file for the draw order):
// answers the coins won, the picks' prizes and the treasure prize, each by the line-bet rule, summed as the
// game pays them (each prize turned into coins on its own).
template <class Rng>
int64_t PlayTreasureGame(Rng& rng, int bonusANum, int64_t bet, int lines) {
    auto values = TreasurePrizes::GetBonusProbability(bonusANum == 5 ? 5 : 4);
    auto transform = kDefaultTreasureTransform;
    ShuffleByDrawnBytes(rng, values);
    ShuffleByDrawnBytes(rng, transform);
    TreasureGame game;
    game.Start(bonusANum, values, transform, bet, lines);
    while (!game.Decided()) {
        int k = static_cast<int>(rng.Below(static_cast<uint32_t>(game.ClosedCount())));
        for (int i = 0; i < kTreasureItems; ++i) {
            if (!game.CanPick(i)) continue;
            if (k-- == 0) {
                game.Pick(i);
                break;
            }
        }
    }
    return game.PickCoins() + (game.PiecesFound() > 0 ? game.TreasureCoins() : 0);
}
