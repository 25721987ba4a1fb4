#pragma once
// A machine's entry in a lobby page. It shows whether its machine is locked (with the player level that
// opens it) and opens the machine when tapped: a tap, not a drag of the list (the pointer moves less than 5
// units), 0.2 s after the tap and only once however often it is tapped. A locked entry answers with a sound
// and a shake of its lock. With a content server set, an entry whose machine's package is not on the device
// downloads it first, its progress on the entry.
#include <string>

#include "core/MissionLevel.h"
#include "engine/Component.h"
#include "engine/Math.h"

class AnimatedPicture;
class DataManager;
class Button;
class GameObject;
class Image;
class Text;

class MissionScript : public Component {
public:
    COMPONENT(MissionScript)

    MissionLevel Level = MissionLevel::Null;
    int32_t unLockLevel = 0;
    bool CanPlay = false;
    GameObject* Lock = nullptr;          // the lock overlay; its text shows unLockLevel
    Button* Levelbutton = nullptr;
    Image* sprIcon = nullptr;            // the entry's icon (tinted grey while its package is missing)
    bool NeedDownLoad = false;
    Image* DownloadProgress = nullptr;   // bar (fill 0..1), hidden until a download runs
    Text* DownloadProgressText = nullptr;
    Text* txtStatus = nullptr;           // a message on the entry (a failed download says why)
    Vector2 ClickBegin;

    void GotoLevel();
    void DelayGotoLevel();
    // Shows a short message on the entry (empty: none).
    void ShowStatus(const std::string& message);

    // Works out CanPlay from the player level and shows the lock accordingly (at creation, and again when
    // the level rises while the page is shown).
    void UpdateLock();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    bool going_ = false;  // a tap has started the way into the machine
    Handle<DataManager> data_;
};
