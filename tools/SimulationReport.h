#pragma once
// How the simulate and par commands write a simulation's figures.
#include <string>

#include "core/PaybackSimulator.h"

std::string SimulationJson(const SimulationResult& r);
std::string SimulationText(const SimulationResult& r);
