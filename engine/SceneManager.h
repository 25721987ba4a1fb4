#pragma once
// Scenes are built by code: a builder registered under the scene's name creates its objects. A scene loads
// at once (applied at the end of the frame) or in the background: a background load reports progress from
// 0 to 0.9 over a few frames and then holds there until allowSceneActivation is set.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"

class GameObject;
class Scene;

class AsyncOperation {
public:
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // The names of the registered scenes, in name order.
    static std::vector<std::string> RegisteredNames();
    // Replace the active scene; the change happens at the end of the current frame.
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::string ActiveSceneName();
    static Scene* ActiveScene();
    // The scene of objects that survive scene changes.
    static Scene* PersistentScene();
    static void DontDestroyOnLoad(GameObject* object);
    // Frames a background load takes to reach 0.9 (0: at once).
    static void SetBackgroundLoadFrames(int frames);

    // Raised after a scene change with the old and the new scene's names.
    static Event<std::string, std::string>& activeSceneChanged();

    // Engine use: called once a frame after destructions.
    static void ApplyPending();
    static void Reset();

private:
    static void Activate(const std::string& name);
};
