#pragma once
// The payline display over the reels: after every spin all winning lines appear one after another, then
// each win is shown in turn with its line, its symbols lit and their animations playing while the rest of
// the window is dimmed, round and round until the next spin. A change of line count flashes all lines.
//
// The display's object sits at the centre of a five-column window (its parent is placed there by the
// scene): reel 3 is at x = 0 and the middle row at y = 0, so machines with fewer columns shift it right.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "machine/MachinePorts.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class CardAnimaController;
class CardScript;
class GameObject;
class Image;
class MachineController;
class StackScript;

class LinesController : public Component, public LineDisplay {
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

    // Tints of the window pictures: lit and dimmed.
    static constexpr Color kLit = Color(1, 1, 1, 1);
    static constexpr Color kDim = Color(0.5f, 0.5f, 0.5f, 1);
    // Vertices that round the corners and the ends of every drawn line.
    static constexpr int kCornerVertices = 90;
    static constexpr int kCapVertices = 90;

    // Build the records of the new spin (its outcome is already known).
    void SetLines();
    // Start the one-by-one display.
    void ShowLines();
    // Flash every active line once (the line count changed).
    void ShowAllLines() override;
    void SetReelLayout(StackScript* reference, float spacing) override {
        if (reference) CardHeight = reference;
        _stackOffset = spacing;
    }
    void ClearLines();
    // Hide a record's animation objects and dim the window.
    void StopAnima(LineStruct& record);
    std::vector<Vector3> TransVec(const std::vector<int32_t>& line) const;
    Color GetColor(int index) const;
    void InitCardImages();

    Routine OneByOne();
    Routine ShowAllLine();

    // Number of reel columns the display draws for.
    int ColumnCount() const;
    // Whether a record's list entry is a symbol animation made by the display (not a card picture).
    bool IsCreatedAnima(const GameObject* g) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    GameObject* NewLine(const std::vector<int32_t>& rows, Color color);
    CardScript* CardAt(int column, int row) const;
    Image* PictureAt(int column, int row) const;
    void TintWindow(Color color);
    void StopDisplay();
    std::vector<GameObject*> created_;  // the symbol animations of the current records
};
