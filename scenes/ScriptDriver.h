#pragma once
// The test driver: plays a script (GameScript) on the game's clock, in a window and headless alike. Taps and
// keys go through the input queue as a player's would, so a tap lands on whatever is drawn on top. A tap
// of an object that is not shown, or an `until` that runs out of time, ends the run with exit code 1; the
// end of the script ends a headless run when asked to (quitWhenDone).
#include <functional>
#include <string>

#include "engine/Component.h"
#include "scenes/GameScript.h"

class GameObject;

class ScriptDriver : public Component {
public:
    COMPONENT(ScriptDriver)

    static ScriptDriver* instance;

    GameScript script;
    bool quitWhenDone = false;
    // Saves the canvas as a PNG (the front end's renderer); none: screenshots fail the script.
    static inline std::function<bool(const std::string& file)> Screenshot;

    // Makes the driver on an object of its own that survives scene changes.
    static ScriptDriver* Start(GameScript script, bool quitWhenDone);
    bool Done() const { return next_ >= script.commands.size() && !busy_; }
    // The topmost shown object of that name, in drawing order (the surviving objects over the scene's).
    static GameObject* FindTopmost(const std::string& name);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Runs the current command; false while it has to wait.
    bool Step(const ScriptCommand& c);
    void Fail(const ScriptCommand& c, const std::string& why);
    std::string Where(const ScriptCommand& c) const;
    size_t next_ = 0;
    bool busy_ = false;       // the current command has begun and waits
    double since_ = 0;        // game time the current command began
    double lastChoice_ = -1e9;  // play: game time of its last choice
    long long frame_ = 0;     // frame it began
    int phase_ = 0;           // step of a multi-frame command
    Vector2 point_;           // where a held press is released
    bool finished_ = false;
};
