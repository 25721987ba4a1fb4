#pragma once
// Builders of the bars, spin controls, message panels, dispatcher and gem throw.
#include "engine/Math.h"

struct MachineSceneParts;
class GameObject;

namespace HudLayout {
// Where the experience bar sits on the canvas (the gems of every bet land there).
inline constexpr Vector2 kExpBar{-392, 318};
inline constexpr Vector2 kExpBarSize{200, 16};
// The coin counter's frame of the top bar, and the spin button.
inline constexpr Vector2 kCoinBox{60, 330};
inline constexpr Vector2 kSpinButton{548, -262};
// The spin meter beside the reels (its copy is placed where the template stands).
inline constexpr Vector2 kSpinSlider{-552, 10};
}  // namespace HudLayout

// The machines' shared interface under root (a hidden template object under the persistent object, or a
// scene canvas): bottom bar with the spin button and level-up planes, top bar with its menu, a dispatcher
// of its own (a machine scene that carries one keeps its own), the message panels and the animation
// toolkit with its coins. Every button is wired by its component, so a copy of the template works alike.
void BuildSharedUI(GameObject* root);
// The lobby's top bar (its menu, the portrait), message panels, unlock banner and coin flights.
void BuildLobbyTopBar(GameObject* root);
// The board that tells the player what the profile has to say, on the persistent object (every scene).
void BuildNoticeBoard(GameObject* manager);
// The spin meter on root (its template): root carries the SpinSlider and stands beside the reels.
void BuildSpinSlider(GameObject* root);
// The machine scene's own dispatcher with its fade (BonusFather and BonusBFather stay empty until a
// machine's games exist) and the gem throw landing on the experience bar.
void BuildMachineHud(MachineSceneParts& parts);
