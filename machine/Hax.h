#pragma once
// The developer's override panel: fifteen text fields, one per cell of the window (columns 1-5, rows top to
// bottom). While Replace is on, every cell whose field holds a symbol name takes that symbol in each drawn
// window; the other cells keep what was drawn. Open shows the panel's body; txtPayBack shows the machine's
// live counters. Hidden after its first frame; the developer key Q shows it. Developer mode only.
#include <array>
#include <string>
#include <vector>

#include "core/SpinEvaluator.h"
#include "engine/Component.h"

class GameObject;
class InputField;
class Text;
class Toggle;

class Hax : public Component {
public:
    COMPONENT(Hax)

    static Hax* instance;

    bool Open = true;
    bool Replace = false;
    Toggle* tglOpen = nullptr;
    Toggle* tglReplace = nullptr;
    GameObject* BG = nullptr;

    using Column = std::array<InputField*, 3>;
    Column Rell0{}, Rell1{}, Rell2{}, Rell3{}, Rell4{};
    std::vector<Column> AllRell;
    Text* txtPayBack = nullptr;

    // The window with the override applied (nothing changes while Replace is off).
    ResultGrid ReplaceRell(ResultGrid grid) const;
    // Shows or hides the body from Open.
    void OpenBG();
    // The live counters of the machine into txtPayBack.
    void ShowPayBack(const std::string& text);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    bool hideAfterFirstFrame_ = true;
};
