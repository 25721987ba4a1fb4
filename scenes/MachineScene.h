#pragma once
// The machine scenes: one builder for every machine, driven by its settings row.
#include <string>

struct MachineSettings;

// Builds the machine of a settings row into the active scene.
void BuildMachineScene(const MachineSettings& settings);
// Registers the twelve machine scenes under their MissionLevel names.
void RegisterMachineScenes();
// The shared interface and spin-meter templates on the persistent object, made once.
void EnsureMachineTemplates();
