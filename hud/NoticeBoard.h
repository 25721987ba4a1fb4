#pragma once
// Tells the player what the profile has to say, one message at a time: a spin restored after the game was
// closed, a reward paid on the way in, a profile that cannot be read or saved. It stands on the persistent
// object, so it shows in every scene, over everything.
#include "engine/Component.h"

class Button;
class GameObject;
class Text;

class NoticeBoard : public Component {
public:
    COMPONENT(NoticeBoard)

    static NoticeBoard* instance;

    GameObject* panel = nullptr;
    Text* txtNotice = nullptr;
    Button* btnOK = nullptr;

    bool IsOpen() const;
    void OnBtnOK();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;
};
