#pragma once
// The loading scene: it loads the scene the scene switcher names (MissionsManager::NextLevel) in the
// background with its activation held back, and shows the progress on a bar that moves at most one percent
// a frame, so even a load that is done at once fills the bar over 100 frames. When the bar is full the new
// scene may activate; on the way into a lobby an interstitial is offered first (the advertising layer's).
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

class AsyncOperation;
class Image;
class Text;

class LoadController : public Component {
public:
    COMPONENT(LoadController)

    static LoadController* instance;

    Text* Percentage = nullptr;
    Image* Progress = nullptr;
    std::shared_ptr<AsyncOperation> Async;
    int32_t targetProgress = 0;
    int32_t currentProgress = 0;

    // The advertising layer's calls on the way into a lobby, once it exists: whether an interstitial is
    // ready, show it, or show the wait panel. Until then the lobby simply opens.
    static inline std::function<bool()> HasInterstitial;
    static inline std::function<void()> ShowInterstitial;
    static inline std::function<void()> ShowWaitPanel;

    Routine LoadingScene(std::string name);
    Routine LoadProgress();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    bool advertAsked_ = false;
};
