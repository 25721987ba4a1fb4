#include "scenes/AutoPlay.h"

#include <fmt/format.h>

std::string AutoPlayResult::ToJson() const {
    return fmt::format(R"({{"machine":"{}","spins":{},"bet":{},"won":{},"rewards":{},"coinsStart":{},"coinsEnd":{},"stopped":"{}"}})",
                       machine, spins, bet, won, rewards, coinsStart, coinsEnd, stopped);
}

std::optional<AutoPlayResult> AutoPlay::Run(const std::string& machine, int64_t spins, std::optional<int64_t> coins) {
    return std::nullopt;
}
