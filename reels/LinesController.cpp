#include "reels/LinesController.h"

#include "core/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "reels/CardAnimaController.h"
#include "reels/StackScript.h"

LinesController* LinesController::instance = nullptr;

void LinesController::Awake() { instance = this; }
void LinesController::Start() {}
void LinesController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LinesController::RemapReferences(const CloneMap& map) {
    MC = map.Remap(MC);
    CA = map.Remap(CA);
    TempLine = map.Remap(TempLine);
    CardHeight = map.Remap(CardHeight);
    for (auto& column : CardImages)
        for (auto*& image : column) image = map.Remap(image);
}

void LinesController::SetLines() {}
void LinesController::ShowLines() {}
void LinesController::ShowAllLines() {}
void LinesController::ClearLines() {}
void LinesController::StopAnima(LineStruct& record) {}
std::vector<Vector3> LinesController::TransVec(const std::vector<int32_t>& line) const { return {}; }
Color LinesController::GetColor(int index) const { return colors[((index % 6) + 6) % 6]; }
void LinesController::InitCardImages() {}
Routine LinesController::OneByOne() { co_return; }
Routine LinesController::ShowAllLine() { co_return; }
