/*
 * Plays a script of commands against the running game, one after another, from Update. Step is
 * called for the current command until it returns true; since_, frame_ and phase_ hold that
 * command's progress and are set afresh when the next one starts. Commands act through queued
 * input or the auto-play calls of the bonus games, and the waiting ones watch the scene, its
 * objects or the machine. A failure logs the script line and quits with code 1.
 */
#include "scenes/ScriptDriver.h"

#include <cmath>
#include <fmt/format.h>

#include "bonus/BonusGameFrame.h"
#include "bonus/ExtraBonus.h"
#include "bonus/SpecialRewardController.h"
#include "reels/BonusGameWinNum.h"
#include "machine/MachineController.h"
#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "services/GameManager.h"
#include "scenes/GameState.h"

ScriptDriver* ScriptDriver::instance = nullptr;

namespace {
constexpr const char* kObjectName = "ScriptDriver";
// Frames an input command takes before the next command runs: queued, then pressed, then released.
constexpr int kInputFrames = 2;

// Walks the tree parent first and lets later matches overwrite earlier ones, so the last match in
// child order wins. An inactive object, or one about to be destroyed, hides its whole subtree from
// the search.
void FindIn(GameObject* g, const std::string& name, GameObject*& found) {
    if (!g->activeInHierarchy() || g->destroyPending_) return;
    if (g->name == name) found = g;
    for (const auto& child : g->children()) FindIn(child.get(), name, found);
}

// The choices the player is asked for now: those of the open bonus game, else those of the treasure map
// (its first tip, its boxes, its Collect).
int OpenChoiceCount() {
    if (BonusGameFrame* game = SpecialRewardController::CurrentGame(); game && game->AutoPlayChoiceCount() > 0)
        return game->AutoPlayChoiceCount();
    return ExtraBonus::instance ? ExtraBonus::instance->AutoPlayChoiceCount() : 0;
}
// Makes the same test in the same order as OpenChoiceCount, so a number checked against that count
// goes to the same source. k counts from 0.
void ChooseOpenChoice(int k) {
    if (BonusGameFrame* game = SpecialRewardController::CurrentGame(); game && game->AutoPlayChoiceCount() > 0)
        game->AutoPlayChoose(k);
    else if (ExtraBonus::instance)
        ExtraBonus::instance->AutoPlayChoose(k);
}

bool Covers(const GameObject* g, Vector2 world) {
    Graphic* hit = Input::HitTest(world);
    return hit && hit->gameObject && (hit->gameObject == g || hit->gameObject->IsChildOf(g));
}
}  // namespace

ScriptDriver* ScriptDriver::Start(GameScript script, bool quitWhenDone) {
    GameObject* g = GameObject::Create(kObjectName);
    g->AddComponent<DontDestroyObj>();
    auto* driver = g->AddComponent<ScriptDriver>();
    driver->script = std::move(script);
    driver->quitWhenDone = quitWhenDone;
    return driver;
}

void ScriptDriver::Awake() { instance = this; }

void ScriptDriver::OnDestroy() {
    if (instance == this) instance = nullptr;
}

GameObject* ScriptDriver::FindTopmost(const std::string& name) {
    GameObject* found = nullptr;
    // The persistent scene is searched last and shares the same found, so its match wins over one
    // in the active scene.
    for (Scene* scene : {SceneManager::ActiveScene(), SceneManager::PersistentScene()})
        if (scene)
            for (const auto& root : scene->roots()) FindIn(root.get(), name, found);
    return found;
}

std::string ScriptDriver::Where(const ScriptCommand& c) const { return fmt::format("{}, line {}", script.source, c.line); }

void ScriptDriver::Fail(const ScriptCommand& c, const std::string& why) {
    Debug::LogError("script " + Where(c) + ": " + why);
    finished_ = true;
    Application::Quit(1);
}

void ScriptDriver::Update() {
    if (finished_) return;
    // Commands that need no time run one after another in the same frame.
    while (next_ < script.commands.size() && !finished_) {
        const ScriptCommand& c = script.commands[next_];
        if (!busy_) {
            busy_ = true;
            since_ = Time::timeAsDouble;
            frame_ = Time::frameCount;
            phase_ = 0;
        }
        // Not done yet, or failed: next_ stays put, and the same command is tried again next frame
        // unless finished_ is set.
        if (!Step(c)) return;
        busy_ = false;
        ++next_;
    }
    // An empty script ends here on the first Update. After a Quit command finished_ is already
    // set, so this part is skipped.
    if (!finished_ && next_ >= script.commands.size()) {
        finished_ = true;
        Debug::Log("script " + script.source + ": done");
        if (quitWhenDone) Application::Quit(0);
    }
}

bool ScriptDriver::Step(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    const double elapsed = Time::timeAsDouble - since_;
    const long long frames = Time::frameCount - frame_;
    switch (c.kind) {
        case K::Wait:
            return elapsed + 1e-6 >= c.seconds;
        case K::TapIf:
            // While the object is missing this waits, and at the deadline it passes without a tap.
            // The test on phase_ keeps the command from waiting again for an object that its own
            // tap made vanish.
            if (phase_ == 0 && !FindTopmost(c.name)) return elapsed + 1e-6 >= c.seconds;
            [[fallthrough]];
        case K::Tap:
        case K::TapAt: {
            if (phase_ == 0) {
                Vector2 at;
                if (c.kind != K::TapAt) {
                    GameObject* g = FindTopmost(c.name);
                    if (!g) {
                        Fail(c, "no shown object is named \"" + c.name + "\"");
                        return false;
                    }
                    at = Input::CenterOf(g);
                    // Something else on top only gives a warning; the tap is still sent, as a
                    // player's would be.
                    if (!Covers(g, at)) {
                        Graphic* hit = Input::HitTest(at);
                        Debug::LogWarning(fmt::format("script {}: the tap on \"{}\" lands on \"{}\"", Where(c), c.name,
                                                      hit && hit->gameObject ? hit->gameObject->name : "nothing"));
                    }
                } else {
                    at = CanvasFromTopLeft(c.point);
                }
                Input::QueueTap(at);
                phase_ = 1;
            }
            return frames >= kInputFrames;
        }
        // Press and release go out on different frames: down on frame 0, up on frame 1, and the
        // command ends on frame 2.
        case K::Key:
            if (phase_ == 0) {
                Input::QueueKey(*c.key, true);
                phase_ = 1;
                return false;
            }
            if (phase_ == 1) {
                Input::QueueKey(*c.key, false);
                phase_ = 2;
            }
            return frames >= kInputFrames;
        case K::Hold: {
            // A shown object of that name goes before a key. phase_ becomes 1 for a held pointer,
            // 2 for a held key, and 3 once either is released.
            if (phase_ == 0) {
                GameObject* g = FindTopmost(c.name);
                if (g) {
                    Input::QueuePointerDown(Input::CenterOf(g));
                } else if (c.key) {
                    Input::QueueKey(*c.key, true);
                } else {
                    Fail(c, "no shown object and no key is named \"" + c.name + "\"");
                    return false;
                }
                phase_ = g ? 1 : 2;
                point_ = g ? Input::CenterOf(g) : Vector2{};
                return false;
            }
            if (phase_ <= 2 && elapsed + 1e-6 >= c.seconds) {
                if (phase_ == 1)
                    Input::QueuePointerUp(point_);
                else
                    Input::QueueKey(*c.key, false);
                phase_ = 3;
                // The count starts again so that the release gets a frame of its own before the
                // next command.
                frame_ = Time::frameCount;
                return false;
            }
            return phase_ == 3 && frames >= 1;
        }
        case K::Type:
            if (phase_ == 0) {
                Input::QueueText(c.name);
                phase_ = 1;
            }
            return frames >= 1;
        case K::Screenshot:
            if (!Screenshot || !Screenshot(c.name)) {
                Fail(c, "the screenshot " + c.name + " could not be saved");
                return false;
            }
            Debug::Log("Screenshot saved to " + c.name);
            return true;
        case K::State: {
            std::string error;
            if (!GameState::Write(c.name, &error)) {
                Fail(c, error);
                return false;
            }
            return true;
        }
        case K::Until: {
            const bool sceneOk = c.name == "*" || SceneManager::ActiveSceneName() == c.name;
            // Checked before the deadline, so a condition met on the last frame still passes. An
            // empty object name asks for the scene alone.
            if (sceneOk && (c.object.empty() || FindTopmost(c.object))) return true;
            if (elapsed >= c.seconds) {
                Fail(c, fmt::format("still waiting for {}{} after {} s (the scene is {})", c.name,
                                    c.object.empty() ? "" : " and " + c.object, c.seconds,
                                    SceneManager::ActiveSceneName()));
            }
            return false;
        }
        case K::UntilIdle: {
            MachineController* mc = MachineController::curMachine;
            // State Idle alone is not enough: a DoOneSpin routine still running or a pending
            // OneSpin call also counts as busy, so the next command does not land between two
            // spins.
            if (mc && mc->isReady && mc->StateOfSpin() == SpinStates::Idle && !mc->IsRunning("DoOneSpin") &&
                !mc->IsInvoking("OneSpin"))
                return true;
            if (elapsed >= c.seconds) Fail(c, fmt::format("the machine is not idle after {} s", c.seconds));
            return false;
        }
        case K::UntilBonus: {
            if (OpenChoiceCount() > 0) return true;
            if (elapsed >= c.seconds) Fail(c, fmt::format("no bonus game asks for a choice after {} s", c.seconds));
            return false;
        }
        case K::Pick: {
            if (phase_ == 0) {
                // Waits for a choice until the deadline. Then c.choice, which counts from 1,
                // becomes an index: 5 with three choices gives min(5, 3) - 1 = 2.
                const int choices = OpenChoiceCount();
                if (choices <= 0) {
                    if (elapsed >= c.seconds)
                        Fail(c, fmt::format("no bonus game offers a choice after {} s", c.seconds));
                    return false;
                }
                // A number past the choices takes the last one (the choices shrink as a game is played).
                ChooseOpenChoice(std::min(c.choice, choices) - 1);
                phase_ = 1;
                // Waiting for the choice may have used up frames, so the count restarts here;
                // otherwise a pick made after 40 frames would end on the next one instead of after
                // two.
                frame_ = Time::frameCount;
                return false;
            }
            return frames >= kInputFrames;
        }
        case K::Play: {
            BonusGameFrame* game = SpecialRewardController::CurrentGame();
            BonusGameWinNum* summary = BonusGameWinNum::instance;
            if (summary && summary->IsOpen()) return true;
            if (elapsed >= c.seconds) {
                Fail(c, fmt::format("the bonus game has not reached its summary after {} s", c.seconds));
                return false;
            }
            if (!game) return false;
            // Takes the first choice, at most once a second, so the game has time to answer in
            // between. lastChoice_ is not reset when a new command starts.
            if (game->AutoPlayChoiceCount() > 0 && Time::timeAsDouble - lastChoice_ >= 1.0) {
                lastChoice_ = Time::timeAsDouble;
                game->AutoPlayChoose(0);
            }
            return false;
        }
        case K::Clock:
        case K::Zone:
            if (!DateTime::IsFixed()) {
                Fail(c, std::string(c.kind == K::Clock ? "clock" : "zone") + " needs a set clock (--now)");
                return true;
            }
            if (c.kind == K::Clock)
                DateTime::ShiftClock(static_cast<int64_t>(c.seconds));
            else
                DateTime::ShiftZone(static_cast<int64_t>(c.seconds));
            return true;
        case K::Quit:
            // Ends the script with code 0 whatever quitWhenDone says, and commands after it do not
            // run.
            finished_ = true;
            Application::Quit(0);
            return true;
    }
    return true;
}
