#pragma once
// The panels over the game: shown objects tagged "Panel" (the state report lists the same ones). The
// topmost is the one drawn last: the surviving objects' over the scene's, later siblings over earlier.
#include <string>
#include <vector>

class Button;
class GameObject;

namespace OpenPanels {
inline constexpr const char* kTag = "Panel";
// Every shown panel, bottom first.
std::vector<GameObject*> All();
bool Any();
// The panel drawn over all others, or null.
GameObject* Topmost();
// The first shown, usable button in a panel whose name is one of names (in the order of names), or null.
Button* FindButton(GameObject* panel, const std::vector<std::string>& names);
}  // namespace OpenPanels
