/*
 * Fills and drives a popup that lists the current machine's latest spins and draws the chosen one.
 * Open copies the spin records into `shown`, newest first, writes the rows from it and selects the
 * first; Select then turns a row number into the highlight, the detail text and the symbol
 * pictures. Row i of `rows`, `rowTexts` and `shown` must stand for the same spin. Close only hides
 * the panel, so new spins appear at the next Open.
 */
#include "hud/LastGamesPanel.h"

#include <algorithm>

#include "machine/CardsImagesSetting.h"
#include "core/GridText.h"
#include "machine/MachineController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "services/MyExtension.h"
#include "services/AnimTool.h"
#include "services/AudioManager.h"

LastGamesPanel* LastGamesPanel::instance = nullptr;

namespace {
// "2024-03-15 10:30:05" shown as "10:30:05"; an older day keeps its date.
std::string ShortTime(const std::string& time, const std::string& today) {
    // The first 10 characters are the date; position 11 skips it and the space. The length test
    // keeps substr inside the text. Other days are cut to 16 characters, "2024-03-14 10:30".
    if (time.size() >= 19 && today.size() >= 10 && time.compare(0, 10, today, 0, 10) == 0) return time.substr(11, 8);
    return time.substr(0, std::min<size_t>(time.size(), 16));
}
}  // namespace

void LastGamesPanel::Awake() { instance = this; }

void LastGamesPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LastGamesPanel::References(ReferenceVisitor& v) {
    REFERENCES(v, panel, rows, rowTexts, txtEmpty, txtDetail, cells, btnClose, btnOpen);
}

void LastGamesPanel::Start() {
    // Open calls this too, so the clicks are bound whichever call comes first, and only once.
    if (wired_) return;
    wired_ = true;
    for (size_t i = 0; i < rows.size(); ++i) BindClick(rows[i], this, [this, i] { Select(static_cast<int>(i)); });
    BindClick(btnClose, this, [this] { Close(); });
    BindClick(btnOpen, this, [this] { Open(); });
}

void LastGamesPanel::Open() {
    Start();
    const MachineController* mc = MachineController::curMachine;
    shown = SpinRecords::History(mc ? mc->activeScene : std::string());
    // The reversal must come before the cut: shortening first would drop the newest spins instead
    // of the oldest.
    std::reverse(shown.begin(), shown.end());
    if (shown.size() > static_cast<size_t>(kRows)) shown.resize(kRows);
    const std::string today = DateTime::Now().ToString();
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool has = i < shown.size();
        if (rows[i]) rows[i]->gameObject->SetActive(has);
        if (has && i < rowTexts.size() && rowTexts[i]) {
            const SpinRecord& r = shown[i];
            rowTexts[i]->text = ShortTime(r.time, today) + "   BET " + (r.free ? std::string("FREE") : MyExtension::ToValue2(r.bet)) +
                                "   WIN " + MyExtension::ToStringN0(r.win);
        }
    }
    if (txtEmpty) txtEmpty->gameObject->SetActive(shown.empty());
    // -1 clears the detail and pictures left from an earlier opening.
    Select(shown.empty() ? -1 : 0);
    if (panel) {
        if (AnimTool::instance)
            AnimTool::instance->ScaleOpen(panel, 0, true);
        else
            panel->SetActive(true);
    }
}

void LastGamesPanel::Close() {
    if (!panel || !panel->activeSelf()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayEffectFromRes("Sound/Clip/Sound/pa");
    if (AnimTool::instance)
        AnimTool::instance->ScaleClose(panel, 0);
    else
        panel->SetActive(false);
}

void LastGamesPanel::Select(int row) {
    // A row outside the list becomes -1, which highlights no row.
    selected = row >= 0 && row < static_cast<int>(shown.size()) ? row : -1;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i])
            if (Image* plate = rows[i]->gameObject->GetComponent<Image>())
                plate->color = static_cast<int>(i) == selected ? Color::Hex(0x6a3cc2) : Color::Hex(0x2a1550);
    const MachineController* mc = MachineController::curMachine;
    std::optional<ResultGrid> grid;
    if (selected >= 0) {
        const SpinRecord& r = shown[size_t(selected)];
        const int columns = mc ? std::max(1, mc->columnCount) : 5;
        grid = ParseGrid(r.window, columns);
        if (txtDetail)
            txtDetail->text = r.time + "\nBET " + (r.free ? std::string("FREE SPIN") : MyExtension::ToStringN0(r.bet)) +
                              "   WIN " + MyExtension::ToStringN0(r.win) + "\nBALANCE " + MyExtension::ToStringN0(r.coinsAfter);
    } else if (txtDetail) {
        txtDetail->text = "";
    }
    // The window column by column: cells[c * 3 + r].
    for (size_t k = 0; k < cells.size(); ++k) {
        Image* cell = cells[k];
        if (!cell) continue;
        // Three cells make a column: k = 7 gives column 2, row 1, both counted from 0.
        const size_t c = k / 3, r = k % 3;
        SpritePtr sprite;
        if (grid && c < grid->size() && mc && mc->_cardsImageSetting)
            sprite = mc->_cardsImageSetting->GetSprite((*grid)[c][r]);
        // A cell without a sprite is hidden, so it cannot keep showing a symbol of the spin chosen
        // before.
        cell->gameObject->SetActive(sprite != nullptr);
        if (sprite) cell->SetSprite(sprite);
    }
}
