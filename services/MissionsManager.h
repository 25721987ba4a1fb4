#pragma once
// The scene switcher on the persistent object: the scene the loading scene is to open, the lobby page last
// chosen (a machine returns there), and the templates of the machines' shared interface and spin meter.
#include "engine/Component.h"
#include "core/MissionLevel.h"

class GameObject;

class MissionsManager : public Component {
public:
    COMPONENT(MissionsManager)

    // On the object "GameManager"; none when that object does not exist.
    static MissionsManager* Instance();

    MissionLevel NextLevel = MissionLevel::StartScene;
    MissionLevel LastLobbyScence = MissionLevel::LobbyScene;
    // Templates: hidden objects kept under the persistent object (never shown themselves).
    GameObject* objUI = nullptr;          // the machines' top and bottom bars and their panels
    GameObject* objSpinSlider = nullptr;  // the spin meter a machine places beside itself

    // Set NextLevel and open the loading scene at once. Until the loading scene exists the target opens
    // directly; a target that is not there yet (a lobby before the lobby exists) opens the start scene.
    void LoadLevel(MissionLevel lv);

    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    static MissionsManager* cache_;
};
