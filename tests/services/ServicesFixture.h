#pragma once
// A fresh engine with the persistent object "GameManager" and helpers for sounds made on the spot.
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "services/GameManager.h"
#include "services/AudioManager.h"

class ServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        keeper = GameManager::Create();
    }

    // A silent clip of the given length, named by its path.
    static AudioClipPtr MakeClip(const std::string& name, float seconds) {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sampleRate = 1000;
        clip->samples.assign(size_t(seconds * 1000), 0);
        return clip;
    }
    static AudioClipPtr AddClip(const std::string& path, float seconds) {
        AudioClipPtr clip = MakeClip(path, seconds);
        Resources::AddAudioClip(path, clip);
        return clip;
    }

    static AudioManager* Audio() { return AudioManager::Instance(); }
    static RecordingAudioBackend& Recording() { return *AudioSource::Recording(); }
    // The clips started since the test began, in order (muted ones included).
    static std::vector<std::string> Started() {
        std::vector<std::string> out;
        for (auto& e : Recording().Entries())
            if (e.action == "play") out.push_back(e.clip);
        return out;
    }

    // A text showing `shown`, under parent (or at the top of the scene).
    static Text* MakeText(const std::string& shown, GameObject* parent = nullptr) {
        auto* t = GameObject::Create("Label", parent)->AddComponent<Text>();
        t->text = shown;
        return t;
    }
    // Every text the label shows, one entry per change, while the clock runs `frames` frames.
    std::vector<std::string> Watch(Text* label, int frames) {
        Handle<Text> alive(label);
        std::vector<std::string> shown{label->text};
        for (int i = 0; i < frames; ++i) {
            engine().RunFrames(1);
            if (alive && label->text != shown.back()) shown.push_back(label->text);
        }
        return shown;
    }

    GameObject* keeper = nullptr;
};
