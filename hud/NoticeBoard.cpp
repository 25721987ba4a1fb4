/*
 * Polls the profile each frame and shows a waiting notice in a panel. Update takes a notice only
 * while the panel is closed, so further ones stay with the profile until OnBtnOK has closed it.
 * The static instance is set in Awake and withdrawn in OnDestroy.
 */
#include "hud/NoticeBoard.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/References.h"
#include "engine/Text.h"
#include "profile/DataManager.h"
#include "services/AnimTool.h"

NoticeBoard* NoticeBoard::instance = nullptr;

namespace {
// Line breaks between words so that no line is longer than `width` characters (a longer word stands alone).
std::string WrapWords(const std::string& text, size_t width) {
    std::string out, line;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the joining space. With width 5, "ab cd ef" first fills "ab cd" (exactly 5);
        // adding "ef" would make 8, so the result is "ab cd\nef".
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}
constexpr size_t kLineWidth = 44;
}  // namespace

void NoticeBoard::Awake() { instance = this; }

void NoticeBoard::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void NoticeBoard::References(ReferenceVisitor& v) { REFERENCES(v, panel, txtNotice, btnOK); }

void NoticeBoard::Start() {
    ERR_FAIL_NULL(panel);
    panel->SetActive(false);
    BindClick(btnOK, this, [this] { OnBtnOK(); });
}

bool NoticeBoard::IsOpen() const { return panel && panel->activeSelf(); }

void NoticeBoard::Update() {
    if (IsOpen()) return;
    DataManager* data = DataManager::instance;
    if (!data || !data->HasNotice()) return;
    if (!panel) return;  // the notice waits (Start said the panel is missing)
    std::optional<std::string> notice = data->TakeNotice();
    if (!notice) return;
    if (txtNotice) txtNotice->text = WrapWords(*notice, kLineWidth);
    panel->SetActive(true);
    // OnBtnOK switches the button off against a second press, so each new notice has to switch it
    // on again.
    if (btnOK) btnOK->interactable = true;
}

void NoticeBoard::OnBtnOK() {
    if (!IsOpen()) return;
    if (btnOK) btnOK->interactable = false;
    panel->SetActive(false);
}
