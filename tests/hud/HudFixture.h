#pragma once
// The machines' shared interface as a machine takes it: the template built once under the persistent
// object, a copy shown in the scene (so every reference the copy holds must point into the copy), the
// spin meter likewise, or a whole machine scene.
#include <string>
#include <vector>

#include "../scenes/MachineSceneFixture.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Text.h"
#include "scenes/HudBuilders.h"
#include "hud/SpinButtonScript.h"
#include "hud/SpinSlider.h"
#include "hud/UIBottomController.h"
#include "hud/UITopController.h"
#include "services/AnimTool.h"
#include "hud/TipPanel.h"

class HudTest : public MachineSceneTest {
protected:
    // A copy of the shared interface in the scene, without a machine.
    GameObject* MakeUI() {
        GameObject* templ = GameObject::Create("UITemplate", manager);
        templ->SetActive(false);
        BuildSharedUI(templ);
        ui = GameObject::Instantiate(templ, nullptr);
        ui->SetActive(true);
        return ui;
    }
    SpinSlider* MakeSpinSlider() {
        GameObject* templ = GameObject::Create("SliderTemplate", manager);
        templ->SetActive(false);
        BuildSpinSlider(templ);
        GameObject* copy = GameObject::Instantiate(templ, nullptr);
        copy->SetActive(true);
        return copy->GetComponent<SpinSlider>();
    }

    static UITopController* Top() { return UITopController::instance; }
    static UIBottomController* Bottom() { return UIBottomController::instance; }
    static TipPanel* Tips() { return TipPanel::instance; }
    static int Plays(const std::string& clip) { return AudioSource::Recording()->CountPlays(clip); }

    // Every text a label shows while the clock runs `frames` frames, one entry per change.
    std::vector<std::string> Watch(Text* label, int frames) {
        std::vector<std::string> shown{label->text};
        for (int i = 0; i < frames; ++i) {
            engine().RunFrames(1);
            if (label->text != shown.back()) shown.push_back(label->text);
        }
        return shown;
    }
    // A tap on a button through the pointer: down now, up in the next frame.
    void Tap(Button* b) {
        Input::QueueTap(Input::CenterOf(b->gameObject));
        engine().RunFrames(2);
    }

    GameObject* ui = nullptr;
};
