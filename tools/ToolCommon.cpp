/*
 * Validates modes, whole numbers and bets, loads strips and formats figures for the commands.
 * Option validators refuse bad modes and numbers while parsing, so ModeOf can later convert a name
 * without reporting an error. CheckBet uses LargestWinUnits to bound the multiplier of the bet and
 * refuses a bet whose product would not fit in 64 bits. Failures share one process-wide exit code,
 * which UsageError sets to 2 and LoadStrips to 1.
 */
#include "tools/ToolCommon.h"

#include "core/MachineTable.h"

#include "base/TextSource.h"
#include "core/CardsMultipleSetting.h"
#include "core/FeatureRules.h"
#include "core/RewardLines.h"

#include <fmt/format.h>

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>


int& CommandExitCode() {
    static int code = 0;
    return code;
}

void UsageError(const CLI::App& command, const std::string& message) {
    std::cerr << "Error: " << message << "\n\n" << command.help();
    CommandExitCode() = 2;
}

// The fallback is reached just by a name that the --mode check would have refused.
GameMode ModeOf(const std::string& name) { return GameModeFromName(name).value_or(GameMode::New3atk); }

CLI::Option* AddModeOption(CLI::App& command, std::string& target) {
    // CLI11 takes an empty answer as accepted and other text as the error to report.
    auto check = CLI::Validator(
        [](std::string& value) -> std::string {
            auto mode = GameModeFromName(value);
            if (!mode) return "\"" + value + "\" is neither a game mode nor a machine name";
            if (*mode == GameMode::Old2Money) return "Old2Money has no reels, strips or paytable";
            return {};
        },
        "MODE");
    return command.add_option("--mode", target, "game mode (New1Vamo, New1VamoFreeSpin, New2Fishman, New3atk, "
                                                "New3atkFreeSpin, New4Hexbrea, Old18200B7) or machine name")
        ->required()
        ->check(check);
}

CLI::Option* AddStripsOption(CLI::App& command, std::string& target) {
    return command.add_option("--strips", target, "read the strips from this file instead of the mode's strip text")
        ->check(CLI::ExistingFile);
}

std::string CheckWholeNumber(std::string& text, __int128 min, __int128 max) {
    // std::to_string has no __int128 overload. The split by sign keeps both the lowest int64_t and
    // the highest uint64_t exact.
    auto bound = [](__int128 v) {
        return v < 0 ? std::to_string(static_cast<int64_t>(v)) : std::to_string(static_cast<uint64_t>(v));
    };
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = std::string_view(text).substr(negative ? 1 : 0);
    // A lone "-" leaves no digits and is refused here, as is a leading "+".
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return "\"" + text + "\" is not a whole number";
    }
    const std::string outOfRange = text + " is out of range (" + bound(min) + " to " + bound(max) + ")";
    uint64_t magnitude = 0;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), magnitude).ec != std::errc()) return outOfRange;
    // Widened before negating, so -9223372036854775808, whose magnitude exceeds int64_t, comes out
    // exact.
    const __int128 value = negative ? -static_cast<__int128>(magnitude) : static_cast<__int128>(magnitude);
    if (value < min || value > max) return outOfRange;
    // Plain decimal from here on, so no leading zero is ever read as octal.
    text = bound(value);
    return {};
}


CLI::Option* AddBetOption(CLI::App& command, int64_t& target) {
    return AddWholeOption(command, "--bet", target, "total bet in coins (default 100)", int64_t{1},
                          std::numeric_limits<int64_t>::max());
}

// The largest pay and the largest multiplier are sought separately, so the bound may pair values
// of different symbols. With pay 500, multiplier 3 and 12 records it is 500 x 3 x 12 = 18000.
std::optional<int64_t> LargestWinUnits(GameMode mode, int lines) {
    const CardsMultipleSetting pays(mode);
    int64_t pay = 0;
    for (int i = 0; i < kCardTypeCount; ++i)
        for (int32_t multiple : pays.GetMultiple(CardTypeFromIndex(i))) pay = std::max<int64_t>(pay, multiple);
    // These pays are read apart from the symbol multiples above. The loop takes BType2JP as the
    // highest value, so a special numbered after it would be missed.
    if (mode == GameMode::Old18200B7)
        for (int special = 0; special <= static_cast<int>(SpecialPay::BType2JP); ++special)
            pay = std::max<int64_t>(pay, CardsMultipleSetting::GetOld18200B7SpecialBet(special));
    // A window's FreeSpin count sets the multiplier before its lines are read: any of kSpinMultiples.
    int64_t modeMultiple = 1;
    for (int spinMultiple : kSpinMultiples) {
        modeMultiple = std::max<int64_t>(modeMultiple, ScatterModeMultiple(mode, spinMultiple));
        for (int i = 0; i < kCardTypeCount; ++i)
            for (bool usesWild : {false, true})
                modeMultiple = std::max<int64_t>(modeMultiple, LineModeMultiple(mode, CardTypeFromIndex(i), usesWild, spinMultiple));
    }
    // One record per line and direction (both directions on New4Hexbrea), and one per counted special.
    const int64_t directions = mode == GameMode::New4Hexbrea ? 2 : 1;
    // Asking for more lines than the table holds adds no records.
    const int64_t active = std::min<int64_t>(lines, static_cast<int64_t>(OriginalRewardLines_Five.size()));
    const int64_t records = active * directions + static_cast<int64_t>(kCountedSpecials.size());
    int64_t units = 0;
    // The second product is formed only if the first one fitted.
    if (__builtin_mul_overflow(pay, modeMultiple, &units) || __builtin_mul_overflow(units, records, &units))
        return std::nullopt;
    return units;
}

std::string CheckBet(GameMode mode, int lines, int64_t bet, bool withFeatures) {
    // The largest multiplier of the bet among what the command values, and what it belongs to.
    // A plain count and a flag rather than an optional: GCC cannot follow an optional through this loop.
    const std::optional<int64_t> base = LargestWinUnits(mode, lines);
    bool valued = base.has_value();
    int64_t units = base.value_or(0);
    std::string where = fmt::format("{} at {} lines", GameModeName(mode), lines);
    if (withFeatures && valued) {
        const GameMode freeMode = FreeSpinModeOf(mode);
        // A mode that is its own free-spin mode has been counted already.
        if (freeMode != mode) {
            const std::optional<int64_t> free = LargestWinUnits(freeMode, lines);
            if (!free) valued = false;
            else if (*free > units) {
                units = *free;
                where = fmt::format("{} at {} lines", GameModeName(freeMode), lines);
            }
        }
        for (CardType trigger : kBonusTriggers) {
            const BonusGame game = BonusGameOf(mode, trigger);
            // A larger multiplier replaces the name too, so the message points to what sets the
            // limit; on a tie the earlier one stays.
            if (valued && LargestBonusUnits(game) > units) {
                units = LargestBonusUnits(game);
                where = fmt::format("the {} of {}", BonusGameName(game), GameModeName(mode));
            }
        }
    }
    int64_t coins = 0;
    // With 18000 units the largest bet accepted is 512409557603043; one coin more overflows.
    if (valued && !__builtin_mul_overflow(bet, units, &coins)) return {};
    if (!valued) return fmt::format("no bet can be valued on {}", where);
    // The division below cannot meet units of 0, since a product with 0 does not overflow.
    return fmt::format(
        "--bet {} is too large for {}: valuing a win multiplies the bet by up to {}, beyond what a coin count "
        "holds (the bet is at most {})",
        bet, where, units, std::numeric_limits<int64_t>::max() / units);
}

std::string_view OwnStripsOf(const std::string& modeOrMachine) {
    const MachineInfo* machine = MachineTable::Find(modeOrMachine);
    return machine ? machine->strips : std::string_view{};
}

std::optional<ReelStrips> LoadStrips(GameMode mode, const std::string& file, std::string_view own) {
    auto failed = [](const std::string& message) -> std::optional<ReelStrips> {
        std::cerr << message << "\n";
        CommandExitCode() = 1;
        return std::nullopt;
    };
    std::optional<ReelStrips> strips;
    std::string error;
    if (!file.empty()) {
        auto text = TextSource::ReadFileAtMost(file, kMaxStripFileBytes);
        if (!text) return failed(file + ": the strip file cannot be read");
        if (text->size() > kMaxStripFileBytes) {
            return failed(file + ": larger than 1 MB; a strip file is a list of symbol names of a few kilobytes");
        }
        strips = LevelData::instance().ParseCardsType(mode, *text, file, &error);
    } else {
        strips = LevelData::instance().ReadCardsType(mode, own);
    }
    if (!strips) {
        return failed("The strips of " + std::string(GameModeName(mode)) + " cannot be built; see the error above.");
    }
    // The min lets resize shrink but never grow, so no empty reels are added when fewer were
    // built.
    strips->resize(std::min<size_t>(strips->size(), static_cast<size_t>(ReelCountOf(mode))));
    return strips;
}

Json JsonFigure(double value) {
    if (!std::isfinite(value)) return nullptr;
    // Whole doubles below 1e15 are exact and fit in int64_t, so the cast loses nothing: 95.0 is
    // written as 95, while 95.5 stays a double.
    if (value == std::floor(value) && std::fabs(value) < 1e15) return static_cast<int64_t>(value);
    return value;
}

// Invalid UTF-8 is replaced by a substitute character, where the default handler would throw.
std::string JsonText(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string OneIn(double probability) {
    // Keeps zero out of the division; 0.004 gives "1 in 250.0".
    if (probability <= 0) return "never";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "1 in %.1f", 1.0 / probability);
    return buffer;
}

std::string Percent(double fraction, int decimals) {
    char buffer[64];
    // 0.95123 with 2 decimals gives "95.12 %".
    std::snprintf(buffer, sizeof buffer, "%.*f %%", decimals, fraction * 100.0);
    return buffer;
}

ProgressLine::ProgressLine(std::string label) : label_(std::move(label)), active_(isatty(STDERR_FILENO) != 0) {}

ProgressLine::~ProgressLine() {
    // Returns to the first column and erases the line, so later output does not run into the
    // progress text.
    if (shown_) std::cerr << "\r\033[K" << std::flush;
}

void ProgressLine::Show(int64_t done, int64_t total) {
    // A total of 0 would otherwise be a divisor below.
    if (!active_ || total <= 0) return;
    shown_ = true;
    // The carriage return overwrites the previous text, and the closing erase removes what a
    // longer one left behind.
    std::cerr << "\r" << label_ << ": " << Percent(static_cast<double>(done) / static_cast<double>(total), 1) << " of "
              << total << " spins\033[K" << std::flush;
}
