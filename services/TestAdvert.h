#pragma once
// The sandbox network's advert on screen: a full-screen plate that says it is a test advert and of which
// kind, counts down the seconds it runs, and only then offers its close control. The device's back key
// (Escape) closes it at any moment, as it would close a real advert early: a video closed that way earns
// nothing.
#include "engine/Component.h"

class Button;
class GameObject;
class Image;
class Text;

class TestAdvert : public Component {
public:
    COMPONENT(TestAdvert)

    static TestAdvert* instance;
    static constexpr const char* kCloseButtonName = "btnCloseAdvert";

    GameObject* panel = nullptr;
    Text* txtKind = nullptr;
    Text* txtCountdown = nullptr;
    Text* txtHint = nullptr;
    Image* imgProgress = nullptr;  // filled: the share of the advert that has run
    Button* btnClose = nullptr;

    bool IsShown() const;
    void OnBtnClose();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void Refresh();
};
