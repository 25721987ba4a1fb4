#include "tools/SimulationReport.h"

#include <sstream>

#include "tools/ToolCommon.h"

std::string SimulationJson(const SimulationResult& r) {
    Json triggers = Json::object();
    for (const auto& t : r.triggers) triggers[t.name] = t.count;
    const Json out = {{"mode", GameModeName(r.mode)},
                      {"spins", r.spins},
                      {"lines", r.lines},
                      {"threads", r.threads},
                      {"seed", r.seed},
                      {"rtp", JsonFigure(r.Rtp())},
                      {"rtpLow", JsonFigure(r.RtpLow())},
                      {"rtpHigh", JsonFigure(r.RtpHigh())},
                      {"hitRate", JsonFigure(r.HitRate())},
                      {"baseHitRate", JsonFigure(r.BaseHitRate())},
                      {"standardDeviation", JsonFigure(r.StandardDeviation())},
                      {"components",
                       {{"base", JsonFigure(r.BaseRtp())}, {"free", JsonFigure(r.FreeRtp())}, {"bonus", JsonFigure(r.BonusRtp())}}},
                      {"triggers", triggers},
                      {"freeSpins", r.freeSpins},
                      {"seconds", JsonFigure(r.seconds)},
                      {"spinsPerSecond", JsonFigure(r.SpinsPerSecond())}};
    return JsonText(out);
}

std::string SimulationText(const SimulationResult& r) {
    std::ostringstream out;
    out << GameModeName(r.mode) << ": " << r.spins << " spins at " << r.lines << " lines, bet " << r.bet << ", seed " << r.seed
        << ", " << r.threads << " threads\n";
    out << "  return      " << Percent(r.Rtp(), 3) << "  (95 % interval " << Percent(r.RtpLow(), 3) << " to "
        << Percent(r.RtpHigh(), 3) << ")\n";
    out << "    base game " << Percent(r.BaseRtp(), 3) << "\n";
    out << "    free games " << Percent(r.FreeRtp(), 3) << "  (" << r.freeSpins << " free spins)\n";
    out << "    bonus games " << Percent(r.BonusRtp(), 3) << "\n";
    out << "  hit rate    " << Percent(r.HitRate(), 3) << " of every spin counted, " << Percent(r.BaseHitRate(), 3)
        << " of the base spins\n";
    out << "  standard deviation " << r.StandardDeviation() << " bets per spin\n";
    for (const auto& t : r.triggers) {
        out << "  " << t.name << ": " << t.count << " (" << OneIn(r.spins ? static_cast<double>(t.count) / static_cast<double>(r.spins) : 0)
            << " spins)\n";
    }
    char speed[64];
    std::snprintf(speed, sizeof speed, "%.2f", r.SpinsPerSecond() / 1e6);
    out << "  " << speed << " million spins per second (" << r.seconds << " s)";
    return out.str();
}
