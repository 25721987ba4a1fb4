/*
 * Walks the active scene and then the persistent one, parents before children, and gathers what is
 * shown. That order is the drawing order, so Topmost just takes the last entry of All. FindButton
 * searches a single panel with the same kind of walk.
 */
#include "hud/OpenPanels.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {
void Collect(GameObject* g, std::vector<GameObject*>& out) {
    // Returning here skips the whole subtree, so a panel under a hidden or dying parent is not
    // listed.
    if (!g->activeInHierarchy() || g->destroyPending_) return;
    if (g->tag == OpenPanels::kTag) out.push_back(g);
    for (const auto& child : g->children()) Collect(child.get(), out);
}

void Buttons(GameObject* g, std::vector<Button*>& out) {
    if (!g->activeInHierarchy() || g->destroyPending_) return;
    if (Button* b = g->GetComponent<Button>(); b && b->interactable && b->isActiveAndEnabled()) out.push_back(b);
    for (const auto& child : g->children()) Buttons(child.get(), out);
}
}  // namespace

namespace OpenPanels {

std::vector<GameObject*> All() {
    std::vector<GameObject*> out;
    for (Scene* scene : {SceneManager::ActiveScene(), SceneManager::PersistentScene()})
        if (scene)
            for (const auto& root : scene->roots()) Collect(root.get(), out);
    return out;
}

bool Any() { return !All().empty(); }

GameObject* Topmost() {
    const std::vector<GameObject*> all = All();
    return all.empty() ? nullptr : all.back();
}

Button* FindButton(GameObject* panel, const std::vector<std::string>& names) {
    if (!panel) return nullptr;
    std::vector<Button*> buttons;
    Buttons(panel, buttons);
    // Names form the outer loop: for {"Close", "OK"} a Close button wins even when OK stands
    // earlier in the tree.
    for (const std::string& name : names)
        for (Button* b : buttons)
            if (b->gameObject->name == name) return b;
    return nullptr;
}

}  // namespace OpenPanels
