/*
 * Gathers the exact figures of a mode: its strips, the return over their stop combinations, the
 * same for its free spins, the return in play and the odds of each feature. ComputeModeFigures
 * works from the strips towards the features, and the order counts, because the play return and
 * the features are derived from the base result. AtBet revalues a finished set for another bet
 * without loading strips again, and ExactJson turns a set into text. Free-spin modes get neither a
 * play return nor features.
 */
#include "tools/ModeFigures.h"

#include <fmt/format.h>

#include <thread>

#include "core/FeatureRules.h"
#include "core/MachineTable.h"
#include "core/PaybackSimulator.h"
#include "tools/ToolCommon.h"

// Keeps the count between 1 and 8: 4 cores give 4 and 16 give 8, while an unknown count, reported
// as 0, gives 1.
int DefaultThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::max(1u, std::min(8u, n)));
}

namespace {
// What a feature start does, in the words of the PAR sheet, from the rules themselves.
std::string FreeSpinsText(GameMode mode, int spins) {
    const GameMode freeMode = FreeSpinModeOf(mode);
    std::string text = fmt::format("{} free spins", spins);
    if (freeMode != mode) text += " in " + std::string(GameModeName(freeMode));
    // The multiplier is asked for at the starting value and at the last one in the table. If the
    // two differ, it depends on how many FreeSpin symbols came up, so the text cannot name one
    // number. A fixed multiplier is named unless it is 1.
    const int multiple = ModeMultiple(freeMode, kStartSpinMultiple);
    if (ModeMultiple(freeMode, kSpinMultiples.back()) != multiple) text += " at the multiplier of the FreeSpin count";
    else if (multiple != 1) text += fmt::format(" at x{}", multiple);
    if (HasStickyWilds(freeMode)) text += ", wilds sticky";
    return text;
}
std::string BonusText(GameMode mode, CardType trigger) { return std::string(BonusGameName(BonusGameOf(mode, trigger))); }

// Lists what can start a feature, each with its rule in words and its probability per spin. Most
// odds come from how often a symbol shows up on the strips; those for BonusA come from records
// counted in the base result.
std::vector<FeatureFrequency> FeaturesOf(GameMode mode, const ReelStrips& strips, const ExactResult& base) {
    std::vector<FeatureFrequency> features;
    auto count = [&](CardType symbol) {
        return SpecialCountDistribution(mode, strips, symbol).AtLeast(CountedThreshold(symbol));
    };
    // A count beyond the end of the distribution cannot occur, so it gets 0 instead of a read past
    // the vector.
    auto exactly = [&](CardType symbol, int k) {
        auto d = SpecialCountDistribution(mode, strips, symbol);
        return k < static_cast<int>(d.probability.size()) ? d.probability[size_t(k)] : 0.0;
    };
    auto anywhere = [](CardType symbol) {
        return fmt::format("{} or more {} anywhere", CountedThreshold(symbol), CardTypeName(symbol));
    };
    // Held as a double so that the divisions below keep their fractions; a total of 0 gives odds
    // of 0 rather than a division by zero.
    const double combos = static_cast<double>(base.combinations);
    if (IsFreeSpinMode(mode)) return features;
    if (FreeSpinsOfScatterWin(mode) > 0)
        features.push_back({"Scatter", anywhere(CardType::Scatter) + ": " + FreeSpinsText(mode, FreeSpinsOfScatterWin(mode)),
                            count(CardType::Scatter)});
    // The feature is left out when the strips cannot produce it, except for New1Vamo, which lists
    // it even at a probability of 0.
    if (count(CardType::FreeSpin) > 0 || mode == GameMode::New1Vamo) {
        features.push_back({"FreeSpin", anywhere(CardType::FreeSpin) + ": " + FreeSpinsText(mode, FreeSpinsOfFreeSpinWin(mode)),
                            count(CardType::FreeSpin)});
        // These rows split the FreeSpin row by exact count, because the multiplier depends on it.
        // They are not further features to add to it.
        for (int k = 3; k <= 5; ++k)
            features.push_back({fmt::format("FreeSpin{}", k),
                                fmt::format("exactly {} FreeSpin: multiplier {}", k, SpinMultipleOfFreeSpinWin(k, kStartSpinMultiple)),
                                exactly(CardType::FreeSpin, k)});
    }
    for (CardType trigger : kBonusTriggers) {
        const BonusGame game = BonusGameOf(mode, trigger);
        if (game == BonusGame::None) continue;
        // BonusA is won by records on lines, not by symbols anywhere in the window, so the symbol
        // count used for the other triggers does not apply. It gets three rows of its own and
        // skips the general one.
        if (trigger == CardType::BonusA) {
            features.push_back({"BonusA4", "a BonusA line record of 4 (either pass): " + BonusText(mode, trigger) + " of four",
                                combos ? static_cast<double>(base.bonusA4) / combos : 0});
            features.push_back({"BonusA5", "a BonusA line record of 5 (either pass): " + BonusText(mode, trigger) + " of five",
                                combos ? static_cast<double>(base.bonusA5) / combos : 0});
            features.push_back({"BonusAAnyLine", "spins with at least one BonusA record: one " + BonusText(mode, trigger),
                                combos ? static_cast<double>(base.bonusAAny) / combos : 0});
            continue;
        }
        std::string rule = anywhere(trigger) + ": " + BonusText(mode, trigger);
        // The coin grab depends on the machine as well as the mode, so the rule names the machines
        // of this mode that have it. Only the wording changes; the odds still come from the symbol
        // count.
        if (game == BonusGame::CoinGrab) {
            std::string machines;
            for (const MachineInfo& row : MachineTable::All())
                if (row.mode == mode && row.coinGrab) machines += (machines.empty() ? "" : ", ") + row.Name();
            rule = fmt::format("{} Jackpot (on reel 3): the {} on {}", CountedThreshold(trigger), BonusText(mode, trigger),
                               machines.empty() ? "no machine" : machines);
        }
        features.push_back({std::string(CardTypeName(trigger)), rule, count(trigger)});
    }
    return features;
}
}  // namespace

// Returns nothing as soon as a set of strips fails to load, so a caller never sees half-filled
// figures. A line count of 0 or less stands for the mode's default.
std::optional<ModeFigures> ComputeModeFigures(GameMode mode, int lines, int threads, const std::string& stripsFile, std::string_view own, int64_t bet) {
    ModeFigures f;
    f.mode = mode;
    f.lines = lines > 0 ? lines : DefaultLines(mode);
    f.bet = bet;
    auto strips = LoadStrips(mode, stripsFile, own);
    if (!strips) return std::nullopt;
    f.strips = *strips;
    f.base = ExactBaseReturn(mode, f.strips, f.lines, bet, kStartSpinMultiple, threads);
    const GameMode freeMode = FreeSpinModeOf(mode);
    if (freeMode != mode) {
        f.freeMode = freeMode;
        // When both modes take their strips from the same source, the free spins use those already
        // loaded, so a file given for the base game applies to them too. Otherwise the free mode
        // loads its own, and the given file is not used for it.
        if (StripSourceMode(freeMode) == StripSourceMode(mode)) {
            f.freeStrips = f.strips;
        } else {
            f.freeStrips = LoadStrips(freeMode);
            if (!f.freeStrips) return std::nullopt;
        }
        f.free = ExactBaseReturn(freeMode, *f.freeStrips, f.lines, bet, kStartSpinMultiple, threads);
    }
    // A mode whose free spins run in the same mode has no separate free result, so its own strips
    // and base result are passed in both places.
    if (!IsFreeSpinMode(mode))
        f.play = PlayReturnOf(mode, f.strips, f.base, f.freeStrips ? *f.freeStrips : f.strips, f.free ? *f.free : f.base);
    f.features = FeaturesOf(mode, f.strips, f.base);
    return f;
}

// Works on a copy and leaves the original as it was. The play return is worked out anew because it
// rests on the revalued results; the features are kept, since the odds do not depend on the bet.
ModeFigures ModeFigures::AtBet(int64_t otherBet) const {
    ModeFigures f = *this;
    f.bet = otherBet;
    f.base.ValueAt(otherBet);
    if (f.free) f.free->ValueAt(otherBet);
    if (!IsFreeSpinMode(mode))
        f.play = PlayReturnOf(mode, f.strips, f.base, f.freeStrips ? *f.freeStrips : f.strips, f.free ? *f.free : f.base);
    return f;
}

namespace {
Json ExactObject(GameMode mode, int lines, const ExactResult& r) {
    return {{"mode", GameModeName(mode)},
            {"lines", lines},
            {"bet", r.bet},
            {"combinations", r.combinations},
            {"return", JsonFigure(r.Return())},
            {"hitFrequency", JsonFigure(r.HitFrequency())},
            {"standardDeviation", JsonFigure(r.StandardDeviation())},
            {"seconds", JsonFigure(r.seconds)}};
}
}  // namespace

// The base result forms the top level, with the free-spin mode nested in the same shape when there
// is one.
std::string ExactJson(const ModeFigures& f) {
    Json out = ExactObject(f.mode, f.lines, f.base);
    if (f.free) out["freeSpin"] = ExactObject(f.free->mode, f.free->lines, *f.free);
    if (!IsFreeSpinMode(f.mode)) {
        Json play = {{"exact", f.play.exact}};
        // A reader has to look at "exact" first: the return and its parts are present only when it
        // is true, and "why" only when it is false.
        if (f.play.exact) {
            play["return"] = JsonFigure(f.play.Return());
            play["base"] = JsonFigure(f.play.baseReturn);
            play["free"] = JsonFigure(f.play.freeReturn);
            play["freeSpinsPerSpin"] = JsonFigure(f.play.freeSpinsPerSpin);
        } else {
            play["why"] = f.play.why;
        }
        out["play"] = play;
    }
    Json features = Json::object();
    for (const auto& feature : f.features) features[feature.name] = JsonFigure(feature.perSpin);
    out["features"] = features;
    return JsonText(out);
}
