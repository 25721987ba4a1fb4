#pragma once
// How the simulate and par commands write a simulation's figures.
#include <string>

#include "core/PaybackSimulator.h"

std::string SimulationJson(const SimulationResult& r);
std::string SimulationText(const SimulationResult& r);
// "95.123 % (95 % interval 94.9 % to 95.3 %)" of one component.
std::string FigureText(const ReturnFigure& f, int decimals = 3);
