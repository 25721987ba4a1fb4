// The lucky card: a row of five cards on green baize, the stake, the colour and suit guesses and Collect;
// the second-chance panel over it after a large stake is lost.
#include "scenes/LuckyCardScene.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "offers/LuckyCard.h"
#include "offers/UILuckyCardPanel.h"
#include "scenes/MachineSceneParts.h"
#include "scenes/SceneKit.h"
#include "store/IAPManager.h"

using namespace SceneKit;

namespace {
using SceneKit::kGold;
const Color kCaption = Color::Hex(0xd9c8ff);
constexpr int kCards = 5;
const char* const kSuits[kLuckyCardTypes] = {"hei", "hong", "ying", "fang"};

LuckyCard* BuildCard(GameObject* row, int index) {
    GameObject* card = Node(row, "Card" + std::to_string(index + 1), {0, 0}, {150, 210});
    card->AddComponent<Image>()->SetSprite("Art/Card/Front");
    auto* lucky = card->AddComponent<LuckyCard>();
    lucky->imgType = Picture(card, "imgType", "Art/Suit/hei", {0, 0}, {96, 96});
    lucky->imgBg = Picture(card, "imgBg", "Art/Card/Back", {0, 0}, {150, 210});
    return lucky;
}
}  // namespace

UILuckyCardPanel* BuildLuckyCard(MachineSceneParts& parts) {
    GameObject* root = parts.root;
    // The entry: between the win box and the spin button, shown after a winning spin.
    Button* entry = WordButton(root, "BtnLuckyCard", "LUCKY CARD", "8e24aa", {352, -318}, {196, 64});
    Picture(entry->gameObject, "Glow", "Art/Glow/120/ffd54a", {0, 0}, {230, 96})->color.a = 0.5f;
    entry->gameObject->GetComponent<Image>()->raycastTarget = true;

    GameObject* panel = Node(root, "UILuckyCardPanel", {0, 0}, kCanvasSize);
    panel->tag = kPanelTag;
    Shade(panel, "Backdrop", Color(0, 0, 0, 0.55f), {0, 0}, kCanvasSize, true);
    Picture(panel, "Plate", "Art/Panel/1120x600/1b5e20", {0, 0}, {1120, 600});
    Picture(panel, "Title", "Art/Banner/LUCKY CARD", {0, 246}, {420, 104});
    SizedLabel(panel, "Rule", "Guess the colour to double your win, the suit to make it four times", {0, 186}, 22,
               {900, 32}, kCaption);
    SizedLabel(panel, "StakeCaption", "STAKE", {-110, 140}, 26, {140, 36}, kCaption);
    auto* gamble = panel->AddComponent<UILuckyCardPanel>();
    gamble->TxtCurWin = SizedLabel(panel, "TxtCurWin", "0", {110, 140}, 46, {320, 60}, kGold);
    gamble->BtnLuckyCard = entry->gameObject;
    entry->onClick.Add([gamble] { gamble->ShowPanel(true); }, gamble);

    // The row: slot i lies at (i - 3) x 190 from the row's origin, so the row is shifted half a slot to
    // stand centred; the card to guess sits on slot 1.
    GameObject* row = Node(panel, "Cards", {95, 10}, {1000, 260});
    for (int i = 0; i < kCards; ++i) gamble->luckyCards.push_back(BuildCard(row, i));
    gamble->cardRow = row;
    for (const char* suit : kSuits) gamble->listSprCradType.push_back(Resources::LoadSprite(std::string("Art/Suit/") + suit));
    // The arrow over slot 1, where the card to guess lies.
    Picture(panel, "Arrow", "Art/Emoji/2B07/48", {-285, 152}, {40, 40});

    // The guesses: colour pays 2x, suit 4x.
    Button* red = WordButton(panel, "btnRed", "RED x2", "e53935", {-400, -170}, {200, 70});
    red->onClick.Add([gamble] { gamble->OnBtnRed(); }, gamble);
    Button* black = WordButton(panel, "btnBlack", "BLACK x2", "37474f", {-190, -170}, {200, 70});
    black->onClick.Add([gamble] { gamble->OnBtnBlack(); }, gamble);
    void (UILuckyCardPanel::*suitGuess[kLuckyCardTypes])() = {&UILuckyCardPanel::OnBtnHei, &UILuckyCardPanel::OnBtnHong,
                                                              &UILuckyCardPanel::OnBtnYing, &UILuckyCardPanel::OnBtnFang};
    for (int k = 0; k < kLuckyCardTypes; ++k) {
        Button* suit = PushButton(panel, std::string("btn") + char(kSuits[k][0] - 32) + (kSuits[k] + 1),
                                  "Art/Plate/96x96/ffffff", {-20.0f + 96.0f * k, -170}, {86, 86});
        Picture(suit->gameObject, "Suit", std::string("Art/Suit/") + kSuits[k], {0, 4}, {60, 60});
        SizedLabel(suit->gameObject, "Pays", "x4", {0, -32}, 18, {60, 22}, Color::Hex(0x1b5e20));
        auto guess = suitGuess[k];
        suit->onClick.Add([gamble, guess] { (gamble->*guess)(); }, gamble);
    }
    Button* collect = PushButton(panel, "btnLuckyCollect", "Art/Button/Collect", {442, -170}, {210, 76});
    collect->onClick.Add([gamble] { gamble->OnBtnCollect(); }, gamble);

    // The second chance: the lost stake back for diamonds, a video or a small purchase.
    GameObject* extra = Popup(panel, "extraLuckyPanel", {620, 420}, "SECOND CHANCE");
    SizedLabel(extra, "Words", "Win back your stake of", {0, 90}, 28, {520, 40}, kCaption);
    gamble->txtCurLuckyCoin = SizedLabel(extra, "txtCurLuckyCoin", "0", {0, 40}, 48, {520, 60}, kGold);
    Button* diamonds = WordButton(extra, "btnExtraLucky", "USE", "1e88e5", {-160, -50}, {220, 76});
    // The count and the diamond sit right of the centred USE, clear of its letters.
    Picture(diamonds->gameObject, "Diamond", "Art/Diamond/40", {84, 0}, {36, 36});
    gamble->txtNeedDiamond = SizedLabel(diamonds->gameObject, "txtNeedDiamond", "3", {58, 0}, 30, {28, 40});
    diamonds->onClick.Add([gamble] { gamble->OnBtnExtraLucky(); }, gamble);
    Button* video = WordButton(extra, "btnExtraVideo", "WATCH VIDEO", "f9a825", {100, -50}, {260, 76});
    video->onClick.Add([gamble] { gamble->OnBtnExtraVideo(); }, gamble);
    Button* buy = WordButton(extra, "btnExtraBuy", "BUY $1.99", "2fb344", {-160, -140}, {220, 76});
    buy->onClick.Add([] {
        if (IAPManager* bridge = IAPManager::Instance()) bridge->BuyProducts(ProductId::zel_luckycard_1p9);
    }, gamble);
    Button* cancel = WordButton(extra, "btnExtraCancel", "NO THANKS", "78909c", {100, -140}, {260, 76});
    cancel->onClick.Add([gamble] { gamble->OnBtnCancel(); }, gamble);
    gamble->extraLuckyPanel = extra;
    return gamble;
}
