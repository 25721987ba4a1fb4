/*
 * Builds one record per win from the machine's result list and plays the records back with
 * coroutines. Start hooks SetLines to the spin start and ShowLines to the processing step, so the
 * records exist before OneByOne walks them. Lines, created_ and CardImages are shared: Lines holds
 * the records, created_ tracks the animation objects that must be destroyed, CardImages gives the
 * pictures to tint. StopDisplay must end a running coroutine before new records are played,
 * because the coroutine reads Lines again after each wait.
 */
#include "reels/LinesController.h"

#include <algorithm>

#include "machine/CardsTypeSetting.h"
#include "machine/MachineController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Polyline.h"
#include "engine/References.h"
#include "engine/Tween.h"
#include "reels/CardAnimaController.h"
#include "machine/CardScript.h"
#include "machine/StackScript.h"

LinesController* LinesController::instance = nullptr;

void LinesController::Awake() { instance = this; }

// Needs MachineController::curMachine to be set already; without it nothing is hooked up and no
// line is ever built from a spin.
void LinesController::Start() {
    MC = MachineController::curMachine;
    if (!MC) {
        Debug::LogError("LinesController -> no machine in the scene");
        return;
    }
    if (!MC->Stacks.empty()) CardHeight = MC->Stacks.front();
    MC->LineController = this;
    // The column spacing is measured from the first two reels; with fewer than two the preset
    // _stackOffset stays.
    if (MC->Stacks.size() >= 2 && MC->Stacks[0] && MC->Stacks[1])
        _stackOffset = MC->Stacks[1]->gameObject->anchoredPosition().x - MC->Stacks[0]->gameObject->anchoredPosition().x;

    // Lines are drawn for five columns around reel 3; fewer columns sit further right.
    const int columns = ColumnCount();
    const bool fiveCards = CardHeight && CardHeight->CardsList.size() == 5;
    // Half a column of shift for each column short of five: three columns at spacing 165 give 165
    // * 2 * 0.5 = 165, which moves TransVec's x values -330, -165, 0 to -165, 0, 165 and so
    // centres them.
    gameObject->SetAnchoredPosition({_stackOffset * float(5 - columns) * 0.5f, fiveCards ? 62.5f : 0.0f});
    if (TempLine)
        if (auto* renderer = TempLine->GetComponent<Polyline>()) {
            // One point per column plus one for each end, the same count TransVec returns.
            renderer->points.assign(size_t(columns + 2), Vector2{});
            renderer->numCornerVertices = kCornerVertices;
            renderer->numCapVertices = kCapVertices;
        }
    InitCardImages();
    MC->AddDele_OnSpinStart([this] { SetLines(); }, this);
    MC->AddDele_Processing([this] { ShowLines(); }, this);

    // The pure colours are too dark over the symbols: a quarter of white lightens them.
    for (Color& c : colors) {
        c.g *= colorRate;
        c.b *= colorRate;
        // Pure red (1, 0, 0, 1) becomes (1, 0.25, 0.25, 1). The array is changed in place, so a
        // second pass would lighten it again.
        c = Color(0.75f * c.r + 0.25f, 0.75f * c.g + 0.25f, 0.75f * c.b + 0.25f, 0.75f * c.a + 0.25f);
    }
}

void LinesController::OnDestroy() {
    // MC is compared with the current machine before it is dereferenced, and the link is cleared
    // only if it still points here, so a successor's registration survives.
    if (MC && MachineController::curMachine == MC && MC->LineController == this) MC->LineController = nullptr;
    if (instance == this) instance = nullptr;
}

void LinesController::References(ReferenceVisitor& v) { REFERENCES(v, MC, CA, TempLine, CardHeight, CardImages); }

// Falls back from the stacks to the card lists to the configured count, and to five without a
// machine. The position in Start and the right-to-left offset in OneByOne both depend on it.
int LinesController::ColumnCount() const {
    if (!MC) return 5;
    if (!MC->Stacks.empty()) return int(MC->Stacks.size());
    if (!MC->AllCardsList.empty()) return int(MC->AllCardsList.size());
    return MC->columnCount;
}

// Window row 0 is entry 1 of the column's list, as entry 0 is left out of the window. A row or
// column out of range gives null, so callers can pass line data unchecked.
CardScript* LinesController::CardAt(int column, int row) const {
    if (!MC || column < 0 || column >= int(MC->AllCardsList.size())) return nullptr;
    const auto& cards = MC->AllCardsList[size_t(column)];
    return row + 1 >= 1 && row + 1 < int(cards.size()) ? cards[size_t(row + 1)] : nullptr;
}

Image* LinesController::PictureAt(int column, int row) const {
    if (column < 0 || column >= int(CardImages.size())) return nullptr;
    const auto& pictures = CardImages[size_t(column)];
    return row >= 0 && row < int(pictures.size()) ? pictures[size_t(row)] : nullptr;
}

void LinesController::InitCardImages() {
    CardImages.clear();
    if (!MC) return;
    for (const auto& cards : MC->AllCardsList) {
        std::vector<Image*> pictures;
        // Starts at 1 to match CardAt, and keeps a null slot for a missing card so that the row
        // numbers below it don't move up.
        for (size_t k = 1; k < cards.size(); ++k) pictures.push_back(cards[k] ? cards[k]->CardImage : nullptr);
        CardImages.push_back(std::move(pictures));
    }
}

// Writes the alpha too, so either tint also brings back pictures that OneByOne made transparent
// under an animation.
void LinesController::TintWindow(Color color) {
    for (auto& column : CardImages)
        for (Image* picture : column)
            if (picture) picture->color = color;
}

// Wraps in both directions: 7 gives colour 1, and -1 gives (-1 + 6) % 6 = 5.
Color LinesController::GetColor(int index) const { return colors[size_t(((index % 6) + 6) % 6)]; }

// Row 0 lies one row height above the centre, row 1 on it, row 2 below. With five columns at
// spacing 165 the columns run from x = -330 to 330, and the two end points extend the line flat by
// half a column to -412.5 and 412.5.
std::vector<Vector3> LinesController::TransVec(const std::vector<int32_t>& line) const {
    const float h = CardHeight ? float(CardHeight->OneHeight) : 0.0f;
    const float s = _stackOffset;
    const int n = int(line.size());
    std::vector<Vector3> points;
    // Must come before line[0] is read; an empty line gives no points.
    if (n == 0) return points;
    points.reserve(size_t(n + 2));
    points.emplace_back(-2.5f * s, h - h * float(line[0]), 0.0f);
    for (int i = 1; i <= n; ++i) points.emplace_back(float(i - 3) * s, h - h * float(line[size_t(i - 1)]), 0.0f);
    points.emplace_back((float(n) - 2.5f) * s, h - h * float(line[size_t(n - 1)]), 0.0f);
    return points;
}

// The copy starts hidden, and the coroutines switch it on when its turn comes. Without a template
// the result is null, which is why users of record.line test it.
GameObject* LinesController::NewLine(const std::vector<int32_t>& rows, Color color) {
    ERR_FAIL_NULL_V(TempLine, nullptr);
    GameObject* line = GameObject::Instantiate(TempLine, gameObject);
    line->localPosition = Vector3::zero();
    line->localEulerAngles = Vector3::zero();
    line->localScale = Vector3::one();
    line->SetActive(false);
    if (auto* renderer = line->GetComponent<Polyline>()) {
        renderer->points.clear();
        for (const Vector3& p : TransVec(rows)) renderer->points.push_back(p.xy());
        renderer->color = color;
    }
    return line;
}

bool LinesController::IsCreatedAnima(const GameObject* g) const {
    return g && std::find(created_.begin(), created_.end(), g) != created_.end();
}

// ShowAllLines stores one handle in both fields, so stopping ct_OneByOne ends whichever display is
// running.
void LinesController::StopDisplay() {
    if (ct_OneByOne) StopCoroutine(ct_OneByOne);
    ct_OneByOne = 0;
    ct_ShowAllLine = 0;
}

void LinesController::ClearLines() {
    for (LineStruct& record : Lines) {
        // Only the drawn line is destroyed through the record. Its list may hold the reels' own
        // picture objects, so animations are destroyed through created_ instead.
        if (record.line) Object::Destroy(record.line);
        record.line = nullptr;
        record.list.clear();
    }
    for (GameObject* anim : created_) Object::Destroy(anim);
    created_.clear();
    Lines.clear();
}

// The order matters: the old coroutine is stopped before its records go, and the window is lit
// again because the last display left it dimmed.
void LinesController::SetLines() {
    StopDisplay();
    TintWindow(kLit);
    ClearLines();
    if (!MC) return;
    if (CardImages.empty()) InitCardImages();
    const bool freeSpinReels =
        MC->NowUseGameMode == GameMode::New1VamoFreeSpin || MC->NowUseGameMode == GameMode::New3atkFreeSpin;
    // Advances for line wins only, so a counted special between two lines doesn't use up a colour.
    int colorIndex = 0;
    for (const SpinWinLine& win : MC->WinResultList) {
        LineStruct record;
        record.Positive = win.Positive;
        if (CardsTypeSetting::IsSpecialType(win.WinType)) {
            // A counted special: every card of its kind in the window, animated where the table has one.
            record.Special = true;
            record.win = {0};
            const GameObject* templ = CA ? CA->GetSpecialAnima(win.WinType) : nullptr;
            for (int c = 0; c < int(CardImages.size()); ++c)
                for (int r = 0; r < int(CardImages[size_t(c)].size()); ++r) {
                    CardScript* card = CardAt(c, r);
                    Image* picture = PictureAt(c, r);
                    if (!card || !picture || card->TypeOfCard != win.WinType) continue;
                    if (templ) {
                        GameObject* anim = CardAnimaController::CreateAnima(templ, picture->gameObject);
                        created_.push_back(anim);
                        record.list.push_back(anim);
                        record.HaveAnima = true;
                    } else {
                        // Without a template the card's own object is listed. It stays out of
                        // created_, so it is neither hidden by StopAnima nor destroyed by
                        // ClearLines.
                        record.list.push_back(picture->gameObject);
                    }
                }
        } else {
            const std::vector<int32_t> rows(win.WinLine.begin(), win.WinLine.end());
            const int length = int(rows.size());
            const Color color = GetColor(colorIndex++);
            record.line = NewLine(rows, color);
            record.startColor = record.endColor = color;
            std::vector<GameObject*> list;
            for (int i = 0; i < win.WinNum && i < length; ++i) {
                // A right-to-left win counts from the last column: three symbols on five reels
                // visit columns 4, 3, 2.
                const int column = win.Positive ? i : length - 1 - i;
                CardScript* card = CardAt(column, rows[size_t(column)]);
                Image* picture = PictureAt(column, rows[size_t(column)]);
                const GameObject* templ = nullptr;
                if (card && CA)
                    templ = freeSpinReels ? CA->GetFreeSpinSpecialAnima(card->TypeOfCard) : CA->GetSpecialAnima(card->TypeOfCard);
                GameObject* anim = templ && picture ? CardAnimaController::CreateAnima(templ, picture->gameObject) : nullptr;
                if (anim) {
                    created_.push_back(anim);
                    record.HaveAnima = true;
                }
                // Null is stored as well, so that slot p of the list keeps matching entry p of
                // record.win.
                list.push_back(anim);
            }
            // Back to reel order, 2, 3, 4 in the example above, the order in which record.win is
            // filled next.
            if (!win.Positive) std::reverse(list.begin(), list.end());
            if (record.HaveAnima) record.list = std::move(list);
            for (int i = 0; i < win.WinNum && i < length; ++i)
                record.win.push_back(win.Positive ? rows[size_t(i)] : rows[size_t(i + length - win.WinNum)]);
        }
        Lines.push_back(std::move(record));
    }
}

void LinesController::ShowLines() {
    StopDisplay();
    ct_OneByOne = StartCoroutine(OneByOne(), "OneByOne");
}

// The tint afterwards also makes the pictures under the hidden animations visible again.
void LinesController::StopAnima(LineStruct& record) {
    if (record.HaveAnima)
        for (GameObject* anim : record.list)
            if (IsCreatedAnima(anim)) anim->SetActive(false);
    TintWindow(kDim);
}

Routine LinesController::OneByOne() {
    for (size_t i = 0; i < Lines.size(); ++i) {
        co_await WaitSeconds(0.1f);
        // The index is checked again because Lines may have changed during the wait.
        if (i < Lines.size() && Lines[i].line) Lines[i].line->SetActive(true);
    }
    // Without this exit a spin with no wins would reach the loop and dim the whole window.
    if (Lines.empty()) co_return;
    for (;;) {
        co_await WaitSeconds(1.0f);
        for (LineStruct& record : Lines)
            if (record.line) record.line->SetActive(false);
        TintWindow(kDim);
        for (size_t i = 0; i < Lines.size(); ++i) {
            LineStruct& record = Lines[i];
            if (record.line) {
                record.line->SetActive(true);
                if (auto* renderer = record.line->GetComponent<Polyline>()) {
                    const Color full = record.startColor;
                    // Same colour at zero alpha, so only the opacity moves.
                    const Color clear(full.r, full.g, full.b, 0);
                    renderer->color = clear;
                    DOColor(renderer, full, 0.2f);
                    // The fade-out runs from 0.8 s to 1.0 s and so ends with the one-second wait
                    // below, just as the line is hidden.
                    DOColor(renderer, clear, 0.2f)->SetDelay(0.8f);
                }
            }
            // Light the winning positions: each one's animation over its hidden picture, or the picture.
            const int first = record.Positive ? 0 : ColumnCount() - int(record.win.size());
            if (record.Special) {
                for (GameObject* g : record.list) {
                    if (!g) continue;
                    if (IsCreatedAnima(g)) {
                        g->SetActive(true);
                        if (GameObject* under = g->parent())
                            if (auto* picture = under->GetComponent<Image>()) picture->color.a = 0;
                    } else if (auto* picture = g->GetComponent<Image>()) {
                        picture->color = kLit;
                    }
                }
            } else {
                // Entry p belongs to column first + p: a right-to-left win of three on five
                // columns has first = 5 - 3 = 2 and lights columns 2, 3 and 4.
                for (int p = 0; p < int(record.win.size()); ++p) {
                    Image* picture = PictureAt(first + p, record.win[size_t(p)]);
                    GameObject* anim = record.HaveAnima && p < int(record.list.size()) ? record.list[size_t(p)] : nullptr;
                    if (anim) {
                        anim->SetActive(true);
                        if (picture) picture->color.a = 0;
                    } else if (picture) {
                        picture->color = kLit;
                    }
                }
            }
            co_await WaitSeconds(1.0f);
            if (i >= Lines.size()) break;
            // Indexes Lines afresh instead of using the reference taken before the wait, which a
            // change to the vector would leave dangling.
            StopAnima(Lines[i]);
            TintWindow(kDim);
            if (Lines[i].line) Lines[i].line->SetActive(false);
        }
    }
}

void LinesController::ShowAllLines() {
    ClearLines();
    StopDisplay();
    // Both fields take the handle, so a spin that starts during the flash cancels it through
    // StopDisplay.
    ct_OneByOne = ct_ShowAllLine = StartCoroutine(ShowAllLine(), "ShowAllLine");
}

// Replaces the current records with plain ones for the active lines. The lines add up 0.1 s apart,
// stay 0.5 s and are destroyed together: 20 lines take about 2.5 s.
Routine LinesController::ShowAllLine() {
    if (CardImages.empty()) InitCardImages();
    TintWindow(kLit);
    ClearLines();
    if (MC) {
        int k = 0;
        for (const std::vector<int32_t>& rows : MC->RewardLines) {
            LineStruct record;
            record.line = NewLine(rows, GetColor(k++));
            record.win = rows;
            // k has already moved on, so k - 1 is the colour the line was drawn with.
            record.startColor = record.endColor = GetColor(k - 1);
            Lines.push_back(std::move(record));
        }
    }
    for (size_t i = 0; i < Lines.size(); ++i) {
        co_await WaitSeconds(0.1f);
        if (i < Lines.size() && Lines[i].line) Lines[i].line->SetActive(true);
    }
    co_await WaitSeconds(0.5f);
    ClearLines();
}
