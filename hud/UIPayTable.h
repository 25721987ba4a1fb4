#pragma once
// The machine's pay table screen, opened from the menu: the pay page (one cell per symbol with its picture
// and its pays, written from the machine's own paytable and pictures) and the line page (one small grid per
// active payline with its positions marked). The three-reel machine has a fixed pay page of its own.
#include <vector>

#include "engine/Component.h"

class Button;
class CardsImagesSetting;
class CardsMultipleSetting;
class GameObject;
class Image;
class PayInfo;
class ScrollRect;
class Text;

class UIPayTable : public Component {
public:
    COMPONENT(UIPayTable)

    static UIPayTable* instance;

    GameObject* payPanel = nullptr;
    std::vector<PayInfo*> aryPay;
    Text* txtTitle = nullptr;
    GameObject* linePanel = nullptr;
    std::vector<GameObject*> WinLine;
    const GameObject* bgCell = nullptr;
    Button* PayButton = nullptr;
    Button* LineButton = nullptr;
    Button* btnClose = nullptr;
    Button* btnOpen = nullptr;  // the menu's entry
    GameObject* Old18200B7 = nullptr;
    std::vector<Image*> A1, A2, B1, B2, B3, JP;
    // The printed pays beside each group of the fixed page, written from the machine's paytable.
    std::vector<Text*> oldPays;
    ScrollRect* payScroll = nullptr;
    ScrollRect* lineScroll = nullptr;
    const CardsImagesSetting* ciSetting = nullptr;
    const CardsMultipleSetting* cmSetting = nullptr;
    float cellWidth = 200;
    float paddingX = 25;
    float paddingY = 25;
    int maxCellsInRow = 5;

    void ShowPanel(bool isTrue);
    void ShowLinePanel();
    void InitPayTable();
    void SetLineData();
    // The height the line page's content takes for a number of paylines (0 when it fits without scrolling).
    int LineContentHeight(int lines) const;
    // The pay page's content height with k cells filled.
    static int PayContentHeight(int cells) { return cells * 200 + 400; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void References(ReferenceVisitor& v) override;

private:
    void InitbgCell(GameObject* grid, int reels, int rows);
    bool built_ = false;
};
