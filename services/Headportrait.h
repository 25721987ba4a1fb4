#pragma once
// The player's portrait: one of six pictures, chosen in a chooser, kept in the profile under "Touxiang" and
// shown in the portrait frame each time the frame starts.
#include <array>

#include "engine/Component.h"

class Button;
class GameObject;
class Image;

class Headportrait : public Component {
public:
    COMPONENT(Headportrait)

    enum class KindofPopups : int32_t { Portraits = 0, Portraits1 = 1, Portraits2 = 2, Portraits3 = 3, Portraits4 = 4, Portraits5 = 5 };
    static constexpr const char* kTouxiangKey = "Touxiang";
    static constexpr const char* kChoiceButtonName = "btnCommonClose";
    // The pictures of the six portraits, by value.
    static constexpr std::array<const char*, 6> kPictures = {"Bao", "Fu", "Gong", "Lang", "Xing", "Xiong"};

    Image* MyHead = nullptr;
    GameObject* Headportraits = nullptr;  // the chooser
    GameObject* Backdrop = nullptr;       // dims and blocks the lobby while the chooser is open
    GameObject* Tou = nullptr;
    GameObject* Tou1 = nullptr;
    GameObject* Tou2 = nullptr;
    GameObject* Tou3 = nullptr;
    GameObject* Tou4 = nullptr;
    GameObject* Tou5 = nullptr;
    Button* btnOpen = nullptr;  // the portrait frame's own button, which opens the chooser

    void HeadportraitOn();
    void HeadportraitOff();
    void ClosePop(KindofPopups kind);
    void SaveYourHead();

    void Awake() override;
    void Start() override;
    void References(ReferenceVisitor& v) override;
};
