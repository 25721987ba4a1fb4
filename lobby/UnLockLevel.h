#pragma once
// The unlock banner: when a level-up reaches a machine's unlock level, the banner drops down with the
// machine's small icon, rests 3.5 s and rises again; a tap on it opens that machine.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "lobby/LevelManager.h"

class DataManager;
class Image;

class UnLockLevel : public Component {
public:
    COMPONENT(UnLockLevel)

    static UnLockLevel* instance;

    Image* imgIcon = nullptr;  // carries the banner's button
    static std::vector<LevelManager::MachineEntry> listLevels;
    Vector3 startPos;

    // The banner's move off screen and back, in units.
    // The banner rests at the top edge of the canvas; this much higher it is out of sight.
    static constexpr float kRise = 240.0f;

    static void InitData();
    static bool ContainsLevel(MissionLevel level);
    void ShowUnlockLevelTip();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    Handle<DataManager> data_;
    bool started_ = false;
};
