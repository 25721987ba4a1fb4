/*
 * Shows recent errors and the frame rate, and holds the static flags that force a spin's outcome.
 * Two tables tie flag names to the flags, and the static methods loop over them, so a flag added
 * to a table is covered by name lookup and listing at once. Start connects the log listener and
 * then hides the object; OnDestroy must disconnect it, since the listener captures this.
 */
#include "machine/TestTool.h"

#include <fmt/format.h>
#include <utility>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "engine/Time.h"

TestTool* TestTool::instance = nullptr;

namespace {
struct FlagEntry {
    std::string_view name;
    bool* flag;
};
// ClearFlags and AnyFlag read this table alone. A flag that should outlast the spin's outcome
// belongs in AfterSpinFlags instead.
const std::vector<FlagEntry>& Flags() {
    static const std::vector<FlagEntry> flags = {
        {"wild", &TestTool::isNeedWild},         {"scatter", &TestTool::isNeedScatter},
        {"bonus", &TestTool::isNeedBonus},       {"bigwin", &TestTool::isNeedBigWin},
        {"freespin", &TestTool::isNeedFreeSpin}, {"fivekind", &TestTool::isNeedFiveKind},
        {"jackpot", &TestTool::isNeedJackpot},   {"bonusa", &TestTool::isNeedBonusA},
        {"bonusb", &TestTool::isNeedBonusB},     {"map", &TestTool::isNeedMap},
    };
    return flags;
}
// Flags of what follows a spin rather than of its symbols; the spin's outcome leaves them set.
const std::vector<FlagEntry>& AfterSpinFlags() {
    static const std::vector<FlagEntry> flags = {{"chest", &TestTool::isNeedDiamondChest}};
    return flags;
}
}  // namespace

void TestTool::ClearFlags() {
    for (const FlagEntry& f : Flags()) *f.flag = false;
}

bool TestTool::AnyFlag() {
    for (const FlagEntry& f : Flags())
        if (*f.flag) return true;
    return false;
}

// The match is exact, including case. Both tables are searched, so "chest" is accepted too.
bool TestTool::SetFlag(std::string_view name) {
    for (const auto* list : {&Flags(), &AfterSpinFlags()})
        for (const FlagEntry& f : *list)
            if (f.name == name) {
                *f.flag = true;
                return true;
            }
    return false;
}

// Reads and clears in one step, so a second call gives false until the flag is set again.
bool TestTool::TakeDiamondChest() { return std::exchange(isNeedDiamondChest, false); }

// Built once on first use. The views point at string literals, so they stay valid for the whole
// run.
const std::vector<std::string_view>& TestTool::FlagNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto* list : {&Flags(), &AfterSpinFlags()})
            for (const FlagEntry& f : *list) out.push_back(f.name);
        return out;
    }();
    return names;
}

std::vector<std::string_view> TestTool::SetFlags() {
    std::vector<std::string_view> out;
    for (const auto* list : {&Flags(), &AfterSpinFlags()})
        for (const FlagEntry& f : *list)
            if (*f.flag) out.push_back(f.name);
    return out;
}

void TestTool::Awake() { instance = this; }

void TestTool::Start() {
    // It stands under the persistent object, so it survives every scene change with it.
    listener_ = Debug::AddListener([this](LogType type, const std::string& line) {
        if (type == LogType::Error && ShowLog) WriteInLogQueue(line);
    });
    listening_ = true;
    lastInterval = Time::unscaledTimeAsDouble;
    frames = 0;
    gameObject->SetActive(false);
}

void TestTool::OnDestroy() {
    // Start may not have run before destruction; listener_ would then still be 0 and not an id
    // this object was given.
    if (listening_) Debug::RemoveListener(listener_);
    if (instance == this) instance = nullptr;
}

void TestTool::References(ReferenceVisitor& v) { REFERENCES(v, txtLog, txtFps, TestButton); }

void TestTool::WriteInLogQueue(const std::string& log) {
    logQueue.push_back(log);
    while (static_cast<int>(logQueue.size()) > logCount) logQueue.pop_front();
    // The text is rebuilt from the queue, so lines dropped from the front vanish from it. With
    // logCount 16, the 17th line pushes out the first.
    LogString.clear();
    for (const std::string& line : logQueue) LogString += "\r\n" + line;
    if (txtLog) txtLog->text = ShowLog ? LogString : "";
}

void TestTool::OnDrag() {
    if (!TestButton) return;
    const Vector2 p = Input::mousePosition();
    TestButton->SetPosition({p.x, p.y, 0});
}

void TestTool::Update() {
    ++frames;
    const double now = Time::unscaledTimeAsDouble;
    if (now - lastInterval > updateInterval) {
        // An average over the interval: 30 frames in 0.6 seconds show as 50.0 FPS. Unscaled time
        // keeps the reading independent of the game's time scale.
        fps = static_cast<float>(frames / (now - lastInterval));
        frames = 0;
        lastInterval = now;
        if (txtFps) txtFps->text = fmt::format("{:.1f} FPS", fps);
    }
    if (TestButton) {
        // The hit is tested only on the press, so a drag begun elsewhere does not pick up the
        // button when it passes over it. A press on one of the button's children counts too.
        if (Input::GetMouseButtonDown()) {
            Graphic* hit = Input::HitTest(Input::mousePosition());
            dragging_ = hit && (hit->gameObject == TestButton || hit->gameObject->IsChildOf(TestButton));
        }
        if (!Input::GetMouseButton()) dragging_ = false;
        if (dragging_) OnDrag();
    }
    // Digits typed into a text field are text, not flags.
    if (!Application::developerMode || InputField::AnyFocused()) return;
    // Held keys set these two flags again every frame, even after ClearFlags, so holding one
    // forces spin after spin. The keys below act once per press.
    if (Input::GetKey(KeyCode::Alpha1)) isNeedWild = true;
    if (Input::GetKey(KeyCode::Alpha2)) isNeedScatter = true;
    // The order is the key order from 3 to 9: k = 4 is key 7 and sets isNeedJackpot. The loop's
    // count must match the array's length.
    bool* pressFlags[] = {&isNeedBonus,    &isNeedBigWin, &isNeedFreeSpin, &isNeedFiveKind,
                          &isNeedJackpot,  &isNeedBonusA, &isNeedBonusB};
    for (int k = 0; k < 7; ++k)
        if (Input::GetKeyDown(KeyCode(int(KeyCode::Alpha3) + k))) *pressFlags[k] = true;
    if (Input::GetKeyDown(KeyCode::Alpha0)) isNeedMap = true;
}
