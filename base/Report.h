#pragma once
// Where code without the engine (the machines' math, the economy tables) reports a problem. The game's log
// takes these lines as soon as the engine's log is part of the program; a program without the engine (the
// designers' tool) prints them on standard error.
#include <functional>
#include <string_view>

namespace Report {
enum class Kind { Warning, Error };
using Sink = std::function<void(Kind, std::string_view)>;

void Error(std::string_view message);
void Warning(std::string_view message);
// Replaces where the lines go (a null sink: standard error again).
void SetSink(Sink sink);
}  // namespace Report
