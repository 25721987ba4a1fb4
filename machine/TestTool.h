#pragma once
// The developer overlay, kept across scene changes and hidden until the developer shows it (key Q): the
// latest error lines of the log and the frame rate, and the forcing flags that put chosen symbols into the
// next spin. While it is shown, holding 1 or 2 and pressing 3 to 9 set the flags (0: a treasure-map fragment);
// the spin's outcome reads and clears them (MachineController::CheckTestCards). It exists only in developer mode.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"

class GameObject;
class Text;

class TestTool : public Component {
public:
    COMPONENT(TestTool)

    static TestTool* instance;

    bool ShowLog = true;
    int logCount = 16;
    std::deque<std::string> logQueue;
    std::string LogString;

    float updateInterval = 0.5f;
    double lastInterval = 0;
    int frames = 0;
    float fps = 0;

    Text* txtLog = nullptr;  // LogString, in red at the top left
    Text* txtFps = nullptr;
    GameObject* TestButton = nullptr;  // a button the developer can drag out of the way

    // The forcing flags of the next spin.
    static inline bool isNeedWild = false;
    static inline bool isNeedScatter = false;
    static inline bool isNeedBonus = false;
    static inline bool isNeedBigWin = false;
    static inline bool isNeedFreeSpin = false;
    static inline bool isNeedFiveKind = false;
    static inline bool isNeedJackpot = false;
    static inline bool isNeedBonusA = false;
    static inline bool isNeedBonusB = false;
    static inline bool isNeedMap = false;  // a treasure-map fragment on the next spin
    // Not of the outcome: the diamond chest is offered at the end of the next spin's rewards. The reward
    // ladder reads and clears it (TakeDiamondChest); ClearFlags and AnyFlag cover the outcome flags only.
    static inline bool isNeedDiamondChest = false;
    static void ClearFlags();
    static bool AnyFlag();
    // Whether the chest is forced, clearing the flag.
    static bool TakeDiamondChest();
    // The flags by their command-line names: wild, scatter, bonus, bigwin, freespin, fivekind, jackpot,
    // bonusa, bonusb, map, chest. False for any other name.
    static bool SetFlag(std::string_view name);
    static const std::vector<std::string_view>& FlagNames();
    // The names of the flags that are set, in flag order.
    static std::vector<std::string_view> SetFlags();

    // Keeps an error line: the newest logCount remain, each after a line break.
    void WriteInLogQueue(const std::string& log);
    // While dragged, TestButton follows the pointer.
    void OnDrag();
    void OpenMenu() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    int listener_ = 0;
    bool listening_ = false;
    bool dragging_ = false;
};
