#pragma once
// The payline display over the reels: after every spin all winning lines appear one after another, then
// each win is shown in turn with its line, its symbols lit and their animations playing while the rest of
// the window is dimmed, round and round until the next spin. A change of line count flashes all lines.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class CardAnimaController;
class GameObject;
class Image;
class MachineController;
class StackScript;

class LinesController : public Component {
public:
    COMPONENT(LinesController)

    struct LineStruct {
        GameObject* line = nullptr;      // the drawn line of a line win; none for a counted special win
        std::vector<int32_t> win;        // window rows of the winning positions, in reel order
        std::vector<GameObject*> list;   // animation objects (null slot where a position has none)
        bool HaveAnima = false;
        bool Special = false;
        bool Positive = true;
        Color startColor = Color::clear();
        Color endColor = Color::clear();
    };

    static LinesController* instance;

    MachineController* MC = nullptr;
    CardAnimaController* CA = nullptr;
    const GameObject* TempLine = nullptr;  // a hidden object with a Polyline
    StackScript* CardHeight = nullptr;     // the first column; its OneHeight is the row spacing
    std::vector<LineStruct> Lines;
    std::vector<std::vector<Image*>> CardImages;  // [column][row]
    int ct_OneByOne = 0;
    int ct_ShowAllLine = 0;
    float _stackOffset = 165.0f;
    static inline float colorRate = 1.0f;
    std::array<Color, 6> colors{Color(1, 0, 0), Color(1, 0.9215686f, 0.0156863f), Color(0, 1, 0),
                                Color(0, 1, 1),  Color(0, 0, 1),                    Color(1, 0, 1)};

    void SetLines();
    void ShowLines();
    void ShowAllLines();
    void ClearLines();
    void StopAnima(LineStruct& record);
    std::vector<Vector3> TransVec(const std::vector<int32_t>& line) const;
    Color GetColor(int index) const;
    void InitCardImages();

    Routine OneByOne();
    Routine ShowAllLine();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapReferences(const CloneMap& map) override;
};
