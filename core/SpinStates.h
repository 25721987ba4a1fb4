/*
 * Numbers the states of a spin cycle explicitly and gives each its name as text, also in constant
 * expressions.
 */
#pragma once
// The states of one machine's spin cycle.
#include <cstdint>
#include <string_view>

enum class SpinStates : int32_t {
    Idle = 0,
    OnSpin = 1,
    OnStop = 2,
    ShowFreeSpinWinAndRewardTransitions = 3,
    OnProcessing = 4,
};

constexpr std::string_view SpinStatesName(SpinStates s) {
    switch (s) {
        case SpinStates::Idle: return "Idle";
        case SpinStates::OnSpin: return "OnSpin";
        case SpinStates::OnStop: return "OnStop";
        case SpinStates::ShowFreeSpinWinAndRewardTransitions: return "ShowFreeSpinWinAndRewardTransitions";
        case SpinStates::OnProcessing: return "OnProcessing";
    }
    // Reached by a value outside the enumerators, for instance one cast from an integer.
    return "?";
}
