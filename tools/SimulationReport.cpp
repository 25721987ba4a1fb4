#include "tools/SimulationReport.h"

#include <sstream>

#include "tools/ToolCommon.h"

std::string SimulationJson(const SimulationResult& r) {
    std::ostringstream out;
    out << "{\"mode\":" << JsonString(GameModeName(r.mode)) << ",\"spins\":" << r.spins << ",\"lines\":" << r.lines
        << ",\"threads\":" << r.threads << ",\"seed\":" << r.seed << ",\"rtp\":" << JsonNumber(r.Rtp())
        << ",\"rtpLow\":" << JsonNumber(r.RtpLow()) << ",\"rtpHigh\":" << JsonNumber(r.RtpHigh())
        << ",\"hitRate\":" << JsonNumber(r.HitRate()) << ",\"baseHitRate\":" << JsonNumber(r.BaseHitRate())
        << ",\"standardDeviation\":" << JsonNumber(r.StandardDeviation()) << ",\"components\":{\"base\":"
        << JsonNumber(r.BaseRtp()) << ",\"free\":" << JsonNumber(r.FreeRtp()) << ",\"bonus\":" << JsonNumber(r.BonusRtp())
        << "},\"triggers\":{";
    for (size_t i = 0; i < r.triggers.size(); ++i) {
        out << (i ? "," : "") << JsonString(r.triggers[i].name) << ":" << r.triggers[i].count;
    }
    out << "},\"freeSpins\":" << r.freeSpins << ",\"seconds\":" << JsonNumber(r.seconds)
        << ",\"spinsPerSecond\":" << JsonNumber(r.SpinsPerSecond()) << "}";
    return out.str();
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
