/*
 * Collects the road's dots from the scene and lights those the player's level has reached, once,
 * in Start. It walks LevelManager's entry list, so that list has to be filled before this runs.
 */
#include "lobby/RoadConconl.h"

#include "engine/References.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "lobby/LevelManager.h"
#include "lobby/MissionScript.h"
#include "profile/DataManager.h"

void RoadConconl::References(ReferenceVisitor& v) { REFERENCES(v, RoadImage); }

void RoadConconl::Start() {
    // The dots stand in the last child of each entry's parent.
    if (LevelManager* levels = LevelManager::instance)
        for (MissionScript* entry : levels->levels) {
            GameObject* parent = entry ? entry->gameObject->parent() : nullptr;
            if (!parent || parent->childCount() == 0) continue;
            for (Image* dot : parent->GetChild(parent->childCount() - 1)->GetComponentsInChildren<Image>(true))
                RoadImage.push_back(dot);
        }
    DataManager* data = DataManager::Instance();
    int level = data ? data->PlayerLevel() : 1;
    if (LevelManager::IsLobby2()) level -= 50;
    // Dot k lights at level 2 * (k + 1): at level 7 the dots for 2, 4 and 6 are lit and the one
    // for 8 is not. On the second page level 57 counts as 7.
    for (size_t k = 0; k < RoadImage.size(); ++k)
        if (2 * static_cast<int>(k + 1) <= level && OnRoad && RoadImage[k]) RoadImage[k]->SetSprite(OnRoad);
}
