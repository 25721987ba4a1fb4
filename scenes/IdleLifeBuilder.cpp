#include "scenes/IdleLifeBuilder.h"

#include <algorithm>
#include <string>

#include "assets/FamilyTheme.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask.h"
#include "reels/IdleLife.h"
#include "reels/LightScript.h"
#include "scenes/SceneKit.h"

namespace {
constexpr int kMotes = 18;
constexpr int kGlints = 4;
constexpr int kLampsASide = 5;

// The side lamps around the frame, clockwise: up the left side, down the right.
std::vector<LightScript*> LampsInChaseOrder(GameObject* overlay) {
    std::vector<LightScript*> lamps;
    GameObject* tube = overlay ? overlay->FindDeep("TubeLights") : nullptr;
    if (!tube) return lamps;
    auto lamp = [&](const char* side, int k) -> LightScript* {
        GameObject* g = tube->FindChild(std::string(side) + "/Lamp" + std::to_string(k));
        return g ? g->GetComponent<LightScript>() : nullptr;
    };
    for (int k = kLampsASide; k >= 1; --k)
        if (LightScript* l = lamp("LeftLight", k)) lamps.push_back(l);
    for (int k = 1; k <= kLampsASide; ++k)
        if (LightScript* l = lamp("RightLight", k)) lamps.push_back(l);
    return lamps;
}
}  // namespace

void BuildIdleLife(MachineSceneParts& parts) {
    if (!parts.root) return;
    const FamilyTheme* theme = FamilyTheme::Find(parts.look);
    const Color accent = theme ? theme->accent : SceneKit::kWarmGold;
    // Over the background, under the reels and every bar: the life shows where the background does.
    GameObject* holder = GameObject::Create("IdleLife", parts.root);
    holder->SetSiblingIndex(parts.background ? parts.background->GetSiblingIndex() + 1 : 0);
    holder->size = parts.root->size;
    auto* life = holder->AddComponent<IdleLife>();
    life->MC = parts.mc;
    life->Area = parts.root->size;
    const float frameHalf = (parts.frame ? parts.frame->size.x : float(parts.stacks.size()) * parts.cellSize) * 0.5f;
    life->SideInner = frameHalf + 12;

    // One strip each side of the reels, clipped to itself: a press or a hovering pointer outside a strip
    // never walks its pieces, and a soft light's inner half ends under the reel frame. Piece i lives on the
    // left when i is even.
    const float inner = frameHalf - 40;
    const float width = std::max(80.0f, parts.root->size.x * 0.5f - inner);
    GameObject* strips[2];
    for (int k = 0; k < 2; ++k) {
        strips[k] = GameObject::Create(k == 0 ? "LeftSide" : "RightSide", holder);
        strips[k]->SetAnchoredPosition({(k == 0 ? -1.0f : 1.0f) * (inner + width * 0.5f), 0});
        strips[k]->size = {width, parts.root->size.y};
        strips[k]->AddComponent<RectMask>();
    }
    for (int i = 0; i < 2; ++i) {
        Image* glow = SceneKit::Picture(strips[i % 2], "Glow" + std::to_string(i + 1),
                                        "Art/Glow/256/" + SceneKit::HexOf(Color::Lerp(accent, Color::white(), 0.3f)), {0, 0}, {460, 460});
        glow->color.a = 0;
        life->Glows.push_back(glow);
    }
    const Color moteTint = Color::Lerp(accent, Color::white(), 0.55f);
    for (int i = 0; i < kMotes; ++i) {
        const float size = 8.0f + float(i % 4) * 4.0f;
        Image* mote = SceneKit::Picture(strips[i % 2], "Mote" + std::to_string(i + 1), "Art/Particle/Dot", {0, 0}, {size, size});
        mote->color = moteTint;
        mote->color.a = 0;
        life->Motes.push_back(mote);
    }
    for (int i = 0; i < kGlints; ++i) {
        Image* glint = SceneKit::Picture(strips[i % 2], "Glint" + std::to_string(i + 1), "Art/Sparkle/64", {0, 0}, {44, 44});
        glint->color.a = 0;
        life->Glints.push_back(glint);
    }
    life->Lamps = LampsInChaseOrder(parts.overlay);
}
