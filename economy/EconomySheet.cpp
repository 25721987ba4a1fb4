/*
 * Reads a level range, builds a row for each level in it and prints the rows as JSON or as a text
 * table. Build takes its figures from LevelTables and StoreValues and works out the bet list
 * length and the spin count itself. Both printers take finished rows, so a new column needs a
 * field in EconomyRow, a value in Build and a place in each printer that should show it.
 */
#include "economy/EconomySheet.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "economy/LevelTables.h"

std::string EconomySheet::ParseLevels(const std::string& text, int& first, int& last) {
    const std::string error = "levels must read A-B with 1 <= A <= B <= " + std::to_string(kMaxLevel);
    auto number = [](const std::string& s, int& out) {
        // Nine digits always fit an int, so std::stoi cannot throw here. Signs and spaces are
        // refused as well.
        if (s.empty() || s.size() > 9 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = std::stoi(s);
        return true;
    };
    int a = 0;
    int b = 0;
    // Only the first dash splits the text: "1-2-3" leaves "2-3" as the second part, which fails
    // the digit test, and "-5" leaves an empty first part.
    const size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!number(text, a)) return error;
        b = a;
    } else if (!number(text.substr(0, dash), a) || !number(text.substr(dash + 1), b)) {
        return error;
    }
    // Checking a >= 1, a <= b and b against the limit bounds both ends; first and last are written
    // only after this.
    if (a < 1 || a > b || b > kMaxLevel) return error;
    first = a;
    last = b;
    return "";
}

std::vector<EconomyRow> EconomySheet::Build(int first, int last) {
    std::vector<EconomyRow> rows;
    if (first < 1 || first > last) return rows;
    // The bet list is 10 and then every level's maximum once. The maximum never falls from one level to
    // the next, so the list grows exactly when a level's maximum differs from the one before.
    int64_t betListLength = 1;
    // Matches the 10 already counted in betListLength, so a first level whose maximum is 10 adds
    // nothing.
    int64_t lastMaxBet = 10;
    // The walk starts at level 1 even when first is higher, because the list length depends on all
    // the levels below.
    for (int level = 1; level <= last; ++level) {
        const int64_t maxBet = LevelTables::GetCurMaxBet(level);
        if (maxBet != lastMaxBet) ++betListLength;
        lastMaxBet = maxBet;
        if (level < first) continue;
        EconomyRow row;
        row.level = level;
        row.maxBet = maxBet;
        row.betListLength = betListLength;
        row.expToLevelUp = LevelTables::GetExpToLevelUP(level);
        // Rounds up without adding to expToLevelUp, which may already sit at the int64 limit: 250
        // experience at a bet of 100 gives 2 + 1 = 3 spins.
        row.spinsAtMaxBet = maxBet > 0 ? row.expToLevelUp / maxBet + (row.expToLevelUp % maxBet != 0) : 0;
        row.levelUpReward = LevelTables::GetLevelUpFreeCoins(level);
        row.oneDollarCoins = StoreValues::GetOneDollarCoins(level);
        row.piggyCap = StoreValues::GetMaxPiggyBankCoins(level);
        row.coinPacks = StoreValues::UpdateNewValues(level);
        rows.push_back(row);
    }
    return rows;
}

std::string EconomySheet::ToJson(const std::vector<EconomyRow>& rows) {
    // Keys in the order of the sheet's columns.
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const EconomyRow& r : rows) {
        // spinsAtMaxBet is not written; a reader can derive it from expToLevelUp and maxBet.
        out.push_back({{"level", r.level},
                       {"maxBet", r.maxBet},
                       {"betListLength", r.betListLength},
                       {"expToLevelUp", r.expToLevelUp},
                       {"levelUpReward", r.levelUpReward},
                       {"oneDollarCoins", r.oneDollarCoins},
                       {"piggyCap", r.piggyCap},
                       {"coinPacks", r.coinPacks}});
    }
    return out.dump(2) + "\n";
}

std::string EconomySheet::ToTable(const std::vector<EconomyRow>& rows) {
    constexpr const char* kColumns = "{:>6} {:>14} {:>5} {:>16} {:>6} {:>12} {:>12} {:>14}";
    std::string out = fmt::format(kColumns, "level", "maxBet", "bets", "expToLevelUp", "spins", "levelUpRewd",
                                  "coinsPer$", "piggyCap");
    // Each pack heading is a space and 12 places, the same width as the amounts and dashes below,
    // which keeps the columns aligned.
    for (int i = 0; i < StoreValues::kPackCount; ++i) out += fmt::format(" {:>12}", StoreValues::GetUsdText(i));
    out += '\n';
    for (const EconomyRow& r : rows) {
        out += fmt::format(kColumns, r.level, r.maxBet, r.betListLength, r.expToLevelUp, r.spinsAtMaxBet,
                           r.levelUpReward, r.oneDollarCoins, r.piggyCap);
        for (int i = 0; i < StoreValues::kPackCount; ++i) {
            if (StoreValues::IsPackShown(r.level, i))
                out += fmt::format(" {:>12}", r.coinPacks[i]);
            else
                out += fmt::format(" {:>12}", "-");
        }
        out += '\n';
    }
    out += fmt::format(
        "bets: length of the bet list; spins: maximum-bet spins to the next level; levelUpRewd: paid for leaving "
        "the level; -: pack not shown at that level (held at {} coins)\n",
        StoreValues::kHiddenPackCoins);
    return out;
}
