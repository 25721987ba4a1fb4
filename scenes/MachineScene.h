#pragma once
// The machine scenes: one builder for every machine, driven by its settings row.
#include <string>

struct MachineInfo;

#include "scenes/MachineSceneParts.h"

// Builds the machine of a settings row into the active scene.
void BuildMachineScene(const MachineInfo& settings);
// Only the machine itself (background, reel frame, controller with its companions, columns and cards), under
// a root that is left hidden; the other areas' builders and the shown root complete it.
MachineSceneParts BuildMachineCore(const MachineInfo& settings);
// Registers the twelve machine scenes under their MissionLevel names.
void RegisterMachineScenes();
// The shared interface and spin-meter templates on the persistent object, made once.
void EnsureMachineTemplates();
