/*
 * Holds the wild overlays and the grid of marks, publishes itself through instance, and keeps its
 * object lists valid when it is cloned.
 */
#include "reels/New1VamoViscousWild.h"

#include "engine/GameObject.h"

New1VamoViscousWild* New1VamoViscousWild::instance = nullptr;

void New1VamoViscousWild::Awake() { instance = this; }
void New1VamoViscousWild::Start() {}
void New1VamoViscousWild::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Entries are replaced in place, so order and length stay. Wilds and AllWild store their own
// pointers and need their own pass.
void New1VamoViscousWild::RemapReferences(const CloneMap& map) {
    for (auto* list : {&WildRell1, &WildRell2, &WildRell3, &WildRell4, &WildRell5})
        for (auto*& g : *list) g = map.Remap(g);
    for (auto& list : Wilds)
        for (auto*& g : list) g = map.Remap(g);
    for (auto*& g : AllWild) g = map.Remap(g);
}

void New1VamoViscousWild::ChangeImages(GameMode mode) {}
void New1VamoViscousWild::AddWild(int x, int y) {}
void New1VamoViscousWild::ShowWildRell() {}
// Resets the marks and forgets the AllWild entries without destroying their objects.
void New1VamoViscousWild::ClearWildRell() {
    Rell = {};
    AllWild.clear();
}
ResultGrid New1VamoViscousWild::ReplaceRell(ResultGrid grid) const { return grid; }
void New1VamoViscousWild::OnSpinStart() {}
