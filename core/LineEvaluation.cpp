/*
 * Reads paylines and turns them into wins. On a five-reel line the caller feeds symbols to
 * LineRun::Step from one end until the run stops or the reels run out, then hands the run to
 * FinishLine, which prices it by its symbol, its length and its opening wilds. A three-reel line
 * goes through ReadOldLine in a single call, with a jackpot branch of its own. No state is kept
 * beyond the LineRun, so equal input gives an equal outcome.
 */
#include "core/LineEvaluation.h"

#include <algorithm>
#include <optional>


bool LineRun::Step(CardType x) {
    if (stopped) return false;
    if (IsSpecialType(x)) {
        stopped = true;
        return false;
    }
    if (x != CardType::Wild && t != CardType::None && x != t) {
        stopped = true;
        return false;
    }
    // Wilds count while they open the run; after a symbol has joined, a wild raises w just from 0
    // to 1. So Wild, Wild, symbol, Wild ends with w 2 and n 4, while symbol, Wild, Wild ends with
    // w 1 and n 3.
    if (x == CardType::Wild && (w == 0 || t == CardType::None)) w += 1;
    // A wild never joins a BonusA run, nor does BonusA join a run that has a wild.
    if (w >= 1 && (x == CardType::BonusA || t == CardType::BonusA)) {
        stopped = true;
        return false;
    }
    if (x != CardType::Wild) t = x;
    n += 1;
    return true;
}

LineOutcome FinishLine(const LineRun& run, GameMode mode, int spinMultiple, const CardsMultipleSetting& pays) {
    LineOutcome out;
    if (run.n < 2) return out;
    const int m = LineModeMultiple(mode, run.t, run.w >= 1, spinMultiple);
    // Pay arrays begin at runs of two, so a run of three reads entry 1.
    out.multiple = static_cast<float>(m) * static_cast<float>(PayAt(pays.GetMultiple(run.t), run.n - 2));
    if (run.w >= 2) {
        // The opening wilds are also priced as a run of their own, and the better of the two pays
        // counts.
        out.multiple = std::max(out.multiple, static_cast<float>(m) * static_cast<float>(PayAt(pays.mul_Wild, run.w - 2)));
    }
    out.record = out.multiple > 0 || IsBonusALineStart(run.t, run.n);
    return out;
}

namespace {
std::optional<SpecialPay> JackpotPayOf(CardType a, CardType b) {
    if (a == b) {
        switch (a) {
            case CardType::Null: return SpecialPay::Null2JP;
            case CardType::A1: return SpecialPay::A12JP;
            case CardType::A2: return SpecialPay::A22JP;
            case CardType::B1: return SpecialPay::B12JP;
            case CardType::B2: return SpecialPay::B22JP;
            case CardType::B3: return SpecialPay::B32JP;
            default: return std::nullopt;
        }
    }
    // Looking at a alone is enough for a jackpot on reel 3, since ReadOldLine has by then returned
    // for reels 1 and 2 of different classes.
    if (IsClassA(a)) return SpecialPay::ATypeJ2P;
    if (IsClassB(a)) return SpecialPay::BType2JP;
    return std::nullopt;
}
}  // namespace

OldLineOutcome ReadOldLine(CardType x1, CardType x2, CardType x3, const CardsMultipleSetting& pays) {
    OldLineOutcome out;
    const CardType line[3] = {x1, x2, x3};
    const CardType f = x1;
    for (int i = 0; i < 3; ++i) {
        const CardType x = line[i];
        if (x == CardType::Jackpot) {
            // Reels 1 and 2 choose the jackpot pay. Outside the strips' placement rules (a jackpot on reel 1
            // or 2, a symbol without a class) there is no pay to choose and the line has no win.
            auto pay = JackpotPayOf(x1, x2);
            if (!pay || i == 0) return out;
            out.multiple = std::max(out.multiple, static_cast<float>(CardsMultipleSetting::GetOld18200B7SpecialBet(*pay)));
            out.record = true;
            out.num = i + 1;
            return out;
        }
        if (x != f) {
            if (f == CardType::Null || x == CardType::Null) return out;
            auto classF = ClassOf(f);
            auto classX = ClassOf(x);
            if (!classF || !classX || *classF != *classX) return out;
        }
        if (i == 2) {
            if (x1 == x2 && x2 == x3) {
                out.multiple = std::max(out.multiple, static_cast<float>(PayAt(pays.GetMultiple(f), 1)));
            } else if (IsClassA(x)) {
                out.multiple = std::max(out.multiple, static_cast<float>(CardsMultipleSetting::GetOld18200B7SpecialBet(SpecialPay::SameAllAType)));
            } else if (IsClassB(x)) {
                out.multiple = std::max(out.multiple, static_cast<float>(CardsMultipleSetting::GetOld18200B7SpecialBet(SpecialPay::SameAllBType)));
            }
            out.record = true;
            out.num = 3;
        }
    }
    return out;
}
