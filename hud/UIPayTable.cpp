/*
 * Builds the pay table screen of the current machine and switches it between its two pages. Start
 * takes the machine's pictures and pays once, has InitPayTable write the pay page from them, and
 * then hides the screen. The line page is filled later, each time ShowLinePanel turns to it, so it
 * follows the paylines the machine has at that moment. InitbgCell and SetLineData share one cell
 * numbering, column by column with three rows each, and must change together. ShowPanel opens on
 * the pay page and also drives the top bar's menu and mask.
 */
#include "hud/UIPayTable.h"

#include "engine/References.h"

#include "core/CardsMultipleSetting.h"
#include "core/MachineTable.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SceneManager.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "hud/PayInfo.h"
#include "hud/UITopController.h"
#include "machine/CardsImagesSetting.h"
#include "machine/MachineController.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"

UIPayTable* UIPayTable::instance = nullptr;

namespace {
// Plays a click sound by its resource path; without an audio manager the panel still works,
// silently.
void Play(const char* clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectFromRes(clip);
}

// The fixed wording of a special symbol, by the machine's mode; none for the symbols that show pay lines.
std::optional<std::string> FixedText(GameMode mode, CardType type, const CardsMultipleSetting& pays, int reels) {
    using C = CardType;
    // The result has three meanings for InitPayTable: a text is shown as it stands, nullopt makes
    // it write the symbol's pays instead, and an empty string still counts as fixed wording, so no
    // pays are written. The modes not listed here take the last way.
    switch (mode) {
        case GameMode::New1Vamo:
        case GameMode::New1VamoFreeSpin:
            if (type == C::FreeSpin)
                return "3X = 8 FREE SPINS\n4X = 8 FREE SPINS and Triple the reward\n5X = 8 FREE SPINS and Tenfold the reward\n";
            if (type == C::Wild) return "Substitutes for all symbols except for BONUS and FREESPIN";
            if (type == C::Bonus) return "3 symbols appearing on reels 2,3 and 4 awards Bonus Game";
            return std::nullopt;
        case GameMode::New2Fishman:
            if (type == C::Scatter) return "Scatter symbols appearing on any reels\n" + PayInfo::PayLines(pays.mul_Scatter, reels);
            if (type == C::Wild) return "Substitutes for all symbols except for BONUS and Scatter";
            if (type == C::Bonus) return "Macth 3 Bonus symbols for BonusGame";
            return std::nullopt;
        // A free-spin mode shares the wording of its base mode, so the page reads the same
        // whichever of the two is in use when it is built.
        case GameMode::New3atk:
        case GameMode::New3atkFreeSpin:
            if (type == C::Scatter)
                return "3 or more Scatter symbols appearing on any \n reels award 10 FREE SPINS and Triple the reward\n" +
                       PayInfo::PayLines(pays.mul_Scatter, reels);
            if (type == C::Wild) return "Substitutes for all symbols except for Scatter";
            return std::nullopt;
        case GameMode::New4Hexbrea: {
            if (type == C::Scatter) {
                std::string text = "Scatter symbols appearing on any reels \n";
                // Slot n holds the pay for n + 2 symbols, and zero slots get no row: pays of {0,
                // 0, 5} print just "4X = 5 X BET".
                for (size_t n = 0; n < pays.mul_Scatter.size(); ++n)
                    if (pays.mul_Scatter[n] != 0)
                        text += std::to_string(n + 2) + "X = " + std::to_string(pays.mul_Scatter[n]) + " X BET\n";
                return text;
            }
            if (type == C::Wild) return "Substitutes for all symbols except for BONUS and Scatter";
            if (type == C::BonusA) return "Macth 4 or more Bonus symbols for BonusGame";
            if (type == C::BonusB) return "2 symbols appearing on reels 2 and 4 awards BonusGame";
            return std::nullopt;
        }
        default:
            return std::string();
    }
}
}  // namespace

// ciSetting and cmSetting are not listed here; Start takes them from the current machine, not from
// the scene.
void UIPayTable::References(ReferenceVisitor& v) { REFERENCES(v, oldPays, payPanel, txtTitle, linePanel, bgCell, PayButton, LineButton, btnClose, btnOpen, Old18200B7, payScroll, lineScroll, aryPay, WinLine, A1, A2, B1, B2, B3, JP); }

void UIPayTable::Awake() {
    instance = this;
    if (btnOpen) btnOpen->onClick.Add([this] { ShowPanel(true); }, this);
    if (btnClose) btnClose->onClick.Add([this] { ShowPanel(false); }, this);
    // Both page buttons run the same toggle, since one of them shows at a time and linePanel's own
    // state decides the direction.
    if (PayButton) PayButton->onClick.Add([this] { ShowLinePanel(); }, this);
    if (LineButton) LineButton->onClick.Add([this] { ShowLinePanel(); }, this);
}

void UIPayTable::OnDestroy() {
    // Cleared only while it still points here, so a table that woke before this one was destroyed
    // keeps its place.
    if (instance == this) instance = nullptr;
}

void UIPayTable::Start() {
    // The page is built once; a second call would also hide a screen the player may have open.
    if (built_) return;
    built_ = true;
    // Cells wired by the scene are kept. Otherwise they are collected from under payPanel, and
    // their order there is the order in which symbols fill them.
    if (payPanel && aryPay.empty()) aryPay = payPanel->GetComponentsInChildren<PayInfo>(true);
    if (MachineController* mc = MachineController::curMachine) {
        ciSetting = mc->_cardsImageSetting;
        // This points into the controller itself, so it must not be used after that machine is
        // gone.
        cmSetting = &mc->_cardsMultipleSetting;
    }
    if (txtTitle) txtTitle->text = MachineTable::GetLevelName(SceneManager::ActiveSceneName());
    InitPayTable();
    gameObject->SetActive(false);
}

void UIPayTable::InitPayTable() {
    MachineController* mc = MachineController::curMachine;
    if (!mc || !ciSetting || !cmSetting) return;
    const GameMode mode = mc->NowUseGameMode;
    const int reels = static_cast<int>(mc->SlotsList_Original.size());
    // The three-reel machine uses its own fixed page: pictures and texts go into scene objects,
    // the general cells are hidden, and the method returns before the cell layout below.
    if (mode == GameMode::Old18200B7) {
        if (Old18200B7) Old18200B7->SetActive(true);
        const std::pair<std::vector<Image*>*, CardType> groups[] = {{&A1, CardType::A1}, {&A2, CardType::A2}, {&B1, CardType::B1},
                                                                     {&B2, CardType::B2}, {&B3, CardType::B3}, {&JP, CardType::Jackpot}};
        for (auto [group, type] : groups)
            for (Image* image : *group)
                if (image) image->SetSprite(ciSetting->GetSprite(type));
        // The printed pays, from the paytable: three of a kind, and two of a kind with a jackpot.
        auto bet = [](int64_t n) { return std::to_string(n) + " X BET"; };
        auto special = [](SpecialPay p) { return int64_t{CardsMultipleSetting::GetOld18200B7SpecialBet(p)}; };
        const MachineInfo* row = MachineTable::Find(SceneManager::ActiveSceneName());
        // The order must match oldPays in the scene: A1, A2, B1, B2, B3, then the mixed
        // combinations. Slot 1 of a pay array is three of a kind, because slot 0 stands for two;
        // an array too short for it prints 0.
        const std::string texts[] = {
            "3X = " + bet(cmSetting->mul_Type_A1.size() > 1 ? cmSetting->mul_Type_A1[1] : 0) + "\n2X + JACKPOT = " + bet(special(SpecialPay::A12JP)),
            "3X = " + bet(cmSetting->mul_Type_A2.size() > 1 ? cmSetting->mul_Type_A2[1] : 0) + "\n2X + JACKPOT = " + bet(special(SpecialPay::A22JP)),
            "3X = " + bet(cmSetting->mul_Type_B1.size() > 1 ? cmSetting->mul_Type_B1[1] : 0) + "\n2X + JACKPOT = " + bet(special(SpecialPay::B12JP)),
            "3X = " + bet(cmSetting->mul_Type_B2.size() > 1 ? cmSetting->mul_Type_B2[1] : 0) + "\n2X + JACKPOT = " + bet(special(SpecialPay::B22JP)),
            "3X = " + bet(cmSetting->mul_Type_B3.size() > 1 ? cmSetting->mul_Type_B3[1] : 0) + "\n2X + JACKPOT = " + bet(special(SpecialPay::B32JP)),
            "ANY 3 SEVENS = " + bet(special(SpecialPay::SameAllAType)) + "\nANY 3 BARS = " + bet(special(SpecialPay::SameAllBType)) +
                "\nANY 2 SEVENS + JACKPOT = " + bet(special(SpecialPay::ATypeJ2P)) + "\nANY 2 BARS + JACKPOT = " +
                bet(special(SpecialPay::BType2JP)) + "\n2 BLANKS + JACKPOT = " + bet(special(SpecialPay::Null2JP)) +
                (row && row->coinGrab ? "\n3 JACKPOTS START THE COIN GRAB" : ""),
        };
        // Bounded by both lists, so a scene with fewer text fields simply shows fewer groups.
        for (size_t i = 0; i < oldPays.size() && i < std::size(texts); ++i)
            if (oldPays[i]) oldPays[i]->text = texts[i];
        for (PayInfo* cell : aryPay)
            if (cell) cell->gameObject->SetActive(false);
        if (GameObject* content = payScroll ? payScroll->content : nullptr) content->size.y = 3600;
        return;
    }
    if (Old18200B7) Old18200B7->SetActive(false);
    using C = CardType;
    // The order of the cells; A2 and B3 are always shown, the others only when the machine has their picture.
    const struct { C type; const CardsMultipleSetting::PayArray* pays; bool always; } order[] = {
        {C::Jackpot, &cmSetting->mul_Jackpot, false}, {C::Bonus, nullptr, false},     {C::BonusA, nullptr, false},
        {C::BonusB, nullptr, false},                  {C::FreeSpin, &cmSetting->num_FreeSpin, false},
        {C::Wild, nullptr, false},                    {C::Scatter, &cmSetting->mul_Scatter, false},
        {C::A1, &cmSetting->mul_Type_A1, false},      {C::A2, &cmSetting->mul_Type_A2, true},
        {C::A3, &cmSetting->mul_Type_A3, false},      {C::A4, &cmSetting->mul_Type_A4, false},
        {C::B1, &cmSetting->mul_Type_B1, false},      {C::B2, &cmSetting->mul_Type_B2, false},
        {C::B3, &cmSetting->mul_Type_B3, true},       {C::B4, &cmSetting->mul_Type_B4, false},
        {C::B5, &cmSetting->mul_Type_B5, false},      {C::Null, &cmSetting->mul_Type_Null, false},
    };
    // k counts the cells in use. It decides which cells are hidden afterwards and how high the
    // content becomes.
    size_t k = 0;
    for (const auto& entry : order) {
        SpritePtr picture = ciSetting->GetSprite(entry.type);
        // A skipped symbol takes no cell, so the page has no gaps. When the cells run out, the
        // symbols later in the order are left out.
        if (!picture && !entry.always) continue;
        if (k >= aryPay.size()) break;
        PayInfo* cell = aryPay[k++];
        cell->gameObject->SetActive(true);
        const std::optional<std::string> fixed = FixedText(mode, entry.type, *cmSetting, reels);
        // Fixed wording wins over the pays. A symbol with neither, such as a Wild in a mode whose
        // wording returns nullopt, would get an empty text.
        const std::string text = fixed ? *fixed : entry.pays ? PayInfo::PayLines(*entry.pays, reels) : std::string();
        cell->SetCardPay(picture, text);
    }
    for (size_t i = k; i < aryPay.size(); ++i)
        if (aryPay[i]) aryPay[i]->gameObject->SetActive(false);
    // One cell a row under the title, 200 high each.
    const float height = float(PayContentHeight(int(k)));
    // Positions are measured from the content's centre. With 10 cells the height is 2400, so the
    // title sits at 1100, the first cell at 900 and the last at -900.
    for (size_t i = 0; i < k; ++i) aryPay[i]->gameObject->localPosition = {0, height * 0.5f - 300 - 200.0f * float(i), 0};
    if (GameObject* content = payScroll ? payScroll->content : nullptr) {
        content->size = {780, height};
        if (txtTitle) txtTitle->gameObject->localPosition = {0, height * 0.5f - 100, 0};
    }
}

int UIPayTable::LineContentHeight(int lines) const {
    // Each full row of grids takes 120 plus 50 of margin in total, and a part-filled row adds
    // another 120. With 5 a row, 15 lines give 410, which fits and returns 0, while 16 lines give
    // 3 * 120 + 170 = 530. maxCellsInRow must not be 0.
    const int height = lines / maxCellsInRow * 120 + (lines % maxCellsInRow != 0 ? 170 : 50);
    return height < 490 ? 0 : height;
}

void UIPayTable::InitbgCell(GameObject* grid, int reels, int rows) {
    // A grid that already has children is left alone, so reopening the page reuses its cells
    // instead of stacking new ones.
    if (!grid || !bgCell || grid->childCount() > 0) return;
    // Reels outside, rows inside: this creation order makes a cell's child index 3 * reel + row,
    // which SetLineData relies on. paddingX and paddingY are the distance between cell centres, so
    // 5 reels span x from -50 to 50, and row 1 lies on the grid's centre line.
    for (int c = 0; c < reels; ++c)
        for (int r = 0; r < rows; ++r) {
            GameObject* cell = GameObject::Instantiate(bgCell, grid);
            cell->SetActive(true);
            cell->localScale = {1, 1, 1};
            // Column by column from the left, each from the top row down.
            cell->localPosition = {(c - reels / 2) * paddingX, (1 - r) * paddingY, 0};
            if (Image* image = cell->GetComponent<Image>()) image->color = Color::white();
        }
}

void UIPayTable::SetLineData() {
    MachineController* mc = MachineController::curMachine;
    if (!mc) return;
    const int reels = static_cast<int>(mc->SlotsList_Original.size());
    const int lines = static_cast<int>(mc->RewardLines.size());
    for (size_t i = 0; i < WinLine.size(); ++i) {
        GameObject* grid = WinLine[i];
        if (!grid) continue;
        // Grids beyond the machine's current paylines are hidden, not destroyed, and come back if
        // the number grows.
        if (static_cast<int>(i) >= lines) {
            grid->SetActive(false);
            continue;
        }
        grid->SetActive(true);
        InitbgCell(grid, reels, 3);
        // Three cells a column, top row first (the grid's own backdrop is not one of them).
        std::vector<Image*> cells;
        for (int c = 0; c < grid->childCount(); ++c)
            if (Image* cell = grid->GetChild(c)->GetComponent<Image>()) cells.push_back(cell);
        // The cells keep their colours between openings, so old marks must be wiped before the
        // line is drawn.
        for (Image* cell : cells) cell->color = Color::white();
        const std::vector<int32_t>& line = mc->RewardLines[i];
        for (int j = 0; j < reels && j < static_cast<int>(line.size()); ++j) {
            // The line holds one row per reel, so {1, 0, 2} marks cells 1, 3 and 8. A row outside
            // 0 to 2 is not marked, as its index would fall into a neighbouring column.
            const int index = 3 * j + line[size_t(j)];
            if (line[size_t(j)] >= 0 && line[size_t(j)] <= 2 && index < static_cast<int>(cells.size()))
                cells[size_t(index)]->color = Color::Hex(0xe53935);
        }
    }
    GameObject* content = lineScroll ? lineScroll->content : nullptr;
    const int height = LineContentHeight(lines);
    // A result of 0 means no scrolling is needed, and the content then takes the 490 minimum
    // height.
    if (content) content->size = {780, float(height > 0 ? height : 490)};
    // maxCellsInRow grids a row from the top.
    const float top = content ? content->size.y * 0.5f : 245.0f;
    // Columns are centred on x = 0. With 20 lines the content is 530 high and top is 265, so grid
    // 7 (column 2, row 1) lands at x 0, y 75.
    for (int i = 0; i < lines && i < static_cast<int>(WinLine.size()); ++i)
        if (WinLine[size_t(i)])
            WinLine[size_t(i)]->localPosition = {(i % maxCellsInRow - (maxCellsInRow - 1) * 0.5f) * 150.0f,
                                                 top - 70 - 120.0f * float(i / maxCellsInRow), 0};
}

void UIPayTable::ShowPanel(bool isTrue) {
    Play("Sound/Clip/SmallButton");
    UITopController* top = UITopController::instance;
    if (isTrue) {
        if (AnimTool::instance)
            AnimTool::instance->ScaleOpen(gameObject, 0, true);
        else
            gameObject->SetActive(true);
        // Opening resets to the pay page, even if the line page was showing when the screen was
        // closed.
        if (payPanel) payPanel->SetActive(true);
        if (LineButton) LineButton->gameObject->SetActive(true);
        if (linePanel) linePanel->SetActive(false);
        if (PayButton) PayButton->gameObject->SetActive(false);
        if (payScroll) payScroll->ScrollToTop();
        if (top) {
            // The menu goes first: CloseMenu switches the mask off when a menu was open, so the
            // mask must be turned on after it to stay up behind this screen.
            top->CloseMenu();
            if (top->UTMask) top->UTMask->SetActive(true);
        }
        return;
    }
    if (AnimTool::instance)
        AnimTool::instance->ScaleClose(gameObject, 0);
    else
        gameObject->SetActive(false);
    if (top && top->UTMask) top->UTMask->SetActive(false);
}

void UIPayTable::ShowLinePanel() {
    Play("Sound/Clip/SmallButton");
    // The line page's state decides the direction. Without a line page this is false, and the pay
    // page stays up.
    const bool toLines = linePanel && !linePanel->activeSelf();
    if (toLines) {
        // Filled while the page is still hidden, so it appears with its marks and height already
        // set.
        SetLineData();
        if (lineScroll) lineScroll->ScrollToTop();
    }
    if (linePanel) linePanel->SetActive(toLines);
    // Each button leads to the other page, so PayButton shows with the lines and LineButton with
    // the pays.
    if (PayButton) PayButton->gameObject->SetActive(toLines);
    if (payPanel) payPanel->SetActive(!toLines);
    if (LineButton) LineButton->gameObject->SetActive(!toLines);
}
