#pragma once
// What the machine scene builder hands to each area's builder: the objects already made and the machine's
// settings row. Everything is built under a hidden scene root that is shown once the whole scene is wired,
// so every component's Awake sees its fields set.
#include <string>
#include <vector>

class GameObject;
class MachineController;
class StackScript;
struct MachineInfo;

struct MachineSceneParts {
    const MachineInfo* settings = nullptr;
    GameObject* root = nullptr;        // hidden while building; the scene's canvas (1280 x 720, origin at the centre)
    GameObject* background = nullptr;  // the machine's background picture (first child of root)
    GameObject* machine = nullptr;     // the reel frame object: MachineController and companions, parent of the columns
    MachineController* mc = nullptr;
    std::vector<StackScript*> stacks;  // "Stack1".."StackN", in column order
    GameObject* reelBack = nullptr;    // the drums behind the columns
    GameObject* frame = nullptr;       // the reel frame picture drawn over the columns (transparent inside)
    GameObject* marquee = nullptr;     // the title plate above the window (covers the card above the window)
    GameObject* overlay = nullptr;     // above the reels and frame: lines, celebration, panels go here
    GameObject* templates = nullptr;   // hidden holder for the scene's templates (never shown)
    std::string family;                // game-mode family ("New1Vamo", ...); the art is asked for by the machine's own name
    std::string look;                  // the machine's own look (its scene name); its free-spin look adds "FreeSpin"
    float cellSize = 160;              // card height and column spacing of the window
};
