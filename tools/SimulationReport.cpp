/*
 * Turns a finished simulation result into either one JSON object or a text report for people. Both
 * forms read the same result without changing it, and take the rates and intervals from its
 * methods, so the two agree on the figures. Each return with an interval passes through one shared
 * helper per form, which keeps the components alike. The text form also shows what each trigger
 * paid and its note, which the JSON leaves out.
 */
#include "tools/SimulationReport.h"

#include <sstream>

#include "tools/ToolCommon.h"

namespace {
// The three values stay plain fractions of the bet here, while FigureText passes the same ones
// through Percent.
Json FigureJson(const ReturnFigure& f) {
    return {{"return", JsonFigure(f.mean)}, {"low", JsonFigure(f.low)}, {"high", JsonFigure(f.high)}};
}
}  // namespace

std::string FigureText(const ReturnFigure& f, int decimals) {
    return Percent(f.mean, decimals) + "  (95 % interval " + Percent(f.low, decimals) + " to " + Percent(f.high, decimals) + ")";
}

std::string SimulationJson(const SimulationResult& r) {
    Json triggers = Json::object();
    // The trigger name is the key, so a second tally of the same name would replace the first
    // count instead of adding to it.
    for (const auto& t : r.triggers) triggers[t.name] = t.count;
    // A braced list becomes a JSON object only while every entry is a pair that begins with a
    // string; one entry with a third value would turn the whole list into an array.
    const Json out = {{"mode", GameModeName(r.mode)},
                      {"machine", r.machine},
                      {"rules", r.rules == SimulationRules::Play ? "play" : "model"},
                      {"spins", r.spins},
                      {"lines", r.lines},
                      {"bet", r.bet},
                      {"threads", r.threads},
                      {"seed", r.seed},
                      {"rtp", JsonFigure(r.Rtp())},
                      {"rtpLow", JsonFigure(r.RtpLow())},
                      {"rtpHigh", JsonFigure(r.RtpHigh())},
                      {"hitRate", JsonFigure(r.HitRate())},
                      {"baseHitRate", JsonFigure(r.BaseHitRate())},
                      {"standardDeviation", JsonFigure(r.StandardDeviation())},
                      {"components", {{"base", FigureJson(r.Base())}, {"free", FigureJson(r.Free())}, {"bonus", FigureJson(r.Bonus())}}},
                      {"triggers", triggers},
                      {"freeSpins", r.freeSpins},
                      {"series", r.series},
                      {"notes", r.notes},
                      {"seconds", JsonFigure(r.seconds)},
                      {"spinsPerSecond", JsonFigure(r.SpinsPerSecond())}};
    return JsonText(out);
}

std::string SimulationText(const SimulationResult& r) {
    std::ostringstream out;
    // The machine is named only under the play rules; the JSON form gives it under either.
    out << GameModeName(r.mode) << (r.machine.empty() || r.rules == SimulationRules::Model ? "" : " (" + r.machine + ")")
        << ", " << SimulationRulesName(r.rules) << ": " << r.spins << " spins at " << r.lines
        << " lines, bet " << r.bet << ", seed " << r.seed << ", " << r.threads << (r.threads == 1 ? " thread\n" : " threads\n");
    out << "  return       " << FigureText(r.Total()) << "\n";
    out << "    base game  " << FigureText(r.Base()) << "\n";
    out << "    free spins " << FigureText(r.Free()) << "  (" << r.series << " series, " << r.freeSpins << " free spins)\n";
    out << "    bonus games " << FigureText(r.Bonus()) << "\n";
    out << "  hit rate    " << Percent(r.HitRate(), 3) << " of every spin counted, " << Percent(r.BaseHitRate(), 3)
        << " of the base spins\n";
    out << "  standard deviation " << r.StandardDeviation() << " bets per spin\n";
    for (const auto& t : r.triggers) {
        // A count of 50000 in 10000000 spins gives 0.005, that is 1 in 200. With no spins, 0 is
        // passed on instead of dividing by zero.
        out << "  " << t.name << ": " << t.count << " ("
            << OneIn(r.spins ? static_cast<double>(t.count) / static_cast<double>(r.spins) : 0) << " spins)";
        // A trigger that paid nothing itself shows its count and frequency without a share.
        if (t.win != 0) out << ", paid " << Percent(r.ShareOfBet(t.win), 3);
        if (!t.note.empty()) out << "; " << t.note;
        out << "\n";
    }
    for (const auto& note : r.notes) out << "  note: " << note << "\n";
    // Two fixed decimals are set here because the stream would print up to six significant digits:
    // 12345678 spins per second becomes 12.35.
    char speed[64];
    std::snprintf(speed, sizeof speed, "%.2f", r.SpinsPerSecond() / 1e6);
    // The last line has no line break, since RunSimulate adds one after either form.
    out << "  " << speed << " million spins per second (" << r.seconds << " s)";
    return out.str();
}
