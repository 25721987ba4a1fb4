#pragma once
// The developer's tools of a run in developer mode, built under the persistent object so that they live
// through every scene: the key handler, the developer overlay (error lines, frame rate, forcing flags) and
// the override panel. Nothing is built in a player's game.
class GameObject;

void InstallDeveloperTools(GameObject* manager);
