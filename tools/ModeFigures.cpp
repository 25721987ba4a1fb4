#include "tools/ModeFigures.h"

#include <thread>

#include "core/PaybackSimulator.h"
#include "tools/ToolCommon.h"

int DefaultThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::max(1u, std::min(8u, n)));
}

std::optional<ModeFigures> ComputeModeFigures(GameMode mode, int lines, int threads, const std::string& stripsFile) {
    ModeFigures f;
    f.mode = mode;
    f.lines = lines > 0 ? lines : DefaultLines(mode);
    auto strips = LoadStrips(mode, stripsFile);
    if (!strips) return std::nullopt;
    f.base = ExactBaseReturn(mode, *strips, f.lines, 100, 1, threads);
    if (mode == GameMode::New3atk) {
        f.freeMode = GameMode::New3atkFreeSpin;
        f.free = ExactBaseReturn(GameMode::New3atkFreeSpin, *strips, f.lines, 100, 1, threads);
    } else if (mode == GameMode::New1Vamo) {
        f.freeMode = GameMode::New1VamoFreeSpin;
        auto freeStrips = LoadStrips(GameMode::New1VamoFreeSpin);
        if (!freeStrips) return std::nullopt;
        f.free = ExactBaseReturn(GameMode::New1VamoFreeSpin, *freeStrips, f.lines, 100, 1, threads);
    }
    auto count = [&](CardType symbol, int atLeast) { return SpecialCountDistribution(mode, *strips, symbol).AtLeast(atLeast); };
    auto exactly = [&](CardType symbol, int k) {
        auto d = SpecialCountDistribution(mode, *strips, symbol);
        return k < static_cast<int>(d.probability.size()) ? d.probability[k] : 0.0;
    };
    const double combos = static_cast<double>(f.base.combinations);
    // The free spins of New1Vamo grant nothing: their strips hold no FreeSpin and no Bonus.
    switch (mode == GameMode::New1VamoFreeSpin ? GameMode::Old2Money : BaseModeOf(mode)) {
        case GameMode::New1Vamo:
            f.features.push_back({"FreeSpin", "3 or more FreeSpin anywhere: 8 free spins", count(CardType::FreeSpin, 3)});
            f.features.push_back({"FreeSpin3", "exactly 3 FreeSpin: multiplier 1", exactly(CardType::FreeSpin, 3)});
            f.features.push_back({"FreeSpin4", "exactly 4 FreeSpin: multiplier 3", exactly(CardType::FreeSpin, 4)});
            f.features.push_back({"FreeSpin5", "exactly 5 FreeSpin: multiplier 10", exactly(CardType::FreeSpin, 5)});
            f.features.push_back({"Bonus", "3 or more Bonus anywhere: chest pick", count(CardType::Bonus, 3)});
            break;
        case GameMode::New2Fishman:
            f.features.push_back({"Bonus", "3 or more Bonus anywhere: multi-round pick", count(CardType::Bonus, 3)});
            break;
        case GameMode::New3atk:
            f.features.push_back({"Scatter", "3 or more Scatter anywhere: 10 free spins at x3", count(CardType::Scatter, 3)});
            break;
        case GameMode::New4Hexbrea:
            f.features.push_back({"BonusA4", "a BonusA line record of 4 (either pass): treasure game of four",
                                  combos ? static_cast<double>(f.base.bonusA4) / combos : 0});
            f.features.push_back({"BonusA5", "a BonusA line record of 5 (either pass): treasure game of five",
                                  combos ? static_cast<double>(f.base.bonusA5) / combos : 0});
            f.features.push_back({"BonusAAnyLine", "spins with at least one BonusA record",
                                  combos ? static_cast<double>(f.base.bonusAAny) / combos : 0});
            f.features.push_back({"BonusB", "2 or more BonusB anywhere: board walk", count(CardType::BonusB, 2)});
            break;
        case GameMode::Old18200B7:
            f.features.push_back({"Jackpot", "3 Jackpot on reel 3 (coin-grab game of Old18200B7TheUglyDuckling)",
                                  count(CardType::Jackpot, 3)});
            break;
        default: break;
    }
    return f;
}

namespace {
Json ExactObject(GameMode mode, int lines, const ExactResult& r) {
    return {{"mode", GameModeName(mode)},
            {"lines", lines},
            {"combinations", r.combinations},
            {"return", JsonFigure(r.Return())},
            {"hitFrequency", JsonFigure(r.HitFrequency())},
            {"standardDeviation", JsonFigure(r.StandardDeviation())},
            {"seconds", JsonFigure(r.seconds)}};
}
}  // namespace

std::string ExactJson(const ModeFigures& f) {
    Json out = ExactObject(f.mode, f.lines, f.base);
    if (f.free) out["freeSpin"] = ExactObject(f.free->mode, f.free->lines, *f.free);
    Json features = Json::object();
    for (const auto& feature : f.features) features[feature.name] = JsonFigure(feature.perSpin);
    out["features"] = features;
    return JsonText(out);
}
