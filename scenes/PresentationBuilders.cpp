/*
 * Builds the parts of a machine scene that present wins and free spins. BuildWinPresentation makes
 * the symbol animations, win lines, celebration, total-win summary and cell highlight;
 * BuildFreeSpinLayout adds the second look for machines that have one, then the side lights and
 * the marquee decoration. Both read objects and sizes from MachineSceneParts and wire the results
 * into components through their fields. Reference objects go under parts.templates, the rest under
 * the root, the overlay or the object they belong to. The win presentation should be built first,
 * because the layout step looks up its summary by name to raise it.
 */
#include "scenes/PresentationBuilders.h"

#include <algorithm>
#include <cstdio>

#include "assets/FamilyTheme.h"
#include "machine/CardsImagesSetting.h"
#include "machine/MachineController.h"
#include "engine/AnimatedPicture.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ParticleEffect.h"
#include "engine/Polyline.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "reels/BonusGameWinNum.h"
#include "reels/CardAnimaController.h"
#include "machine/CardScript.h"
#include "machine/FreeSpinModeSwitch.h"
#include "reels/LevelItemAnim.h"
#include "reels/LightScript.h"
#include "reels/LinesController.h"
#include "machine/New1VamoViscousWild.h"
#include "machine/New3atkFreeSpin.h"
#include "machine/StackScript.h"
#include "reels/TubeController.h"
#include "reels/WinAnimController.h"
#include "scenes/MachineSceneParts.h"
#include "core/MachineTable.h"
#include "scenes/SceneKit.h"
#include "services/AnimEffect.h"

namespace {

// The frame around the reel window is this much wider than the window on every side.
constexpr float kFrameBorder = 28;
// Column spacing of the free-spin layout: a little wider than the cards, so the free-spin drums show
// between the columns.
constexpr int kFreeReelWidth = 168;

// The look is one folder of the path, so the free-spin pictures are reached by passing the family
// name with "FreeSpin" appended.
std::string SymbolPath(const std::string& look, CardType type) {
    return "Art/Symbol/" + look + "/" + std::string(CardTypeName(type));
}

using SceneKit::HexOf;

// A family without a theme gets the warm gold, so callers need no check of their own.
Color AccentOf(const std::string& family) {
    const FamilyTheme* theme = FamilyTheme::Find(family);
    return theme ? theme->accent : SceneKit::kWarmGold;
}

// The sizes become part of picture paths as whole numbers; the casts cut fractions off, so {840,
// 450.5} gives "840x450".
std::string SizeText(Vector2 size) { return std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)); }

CardsImagesSetting* ImagesOf(const MachineSceneParts& parts) {
    return parts.machine ? parts.machine->GetComponent<CardsImagesSetting>() : nullptr;
}

// True only when the machine has an image set, the set has a slot for this type and the slot holds
// a picture. The builders use it to skip symbols this machine lacks, and BuildPictureSets relies
// on it before it dereferences the slot.
bool HasPicture(const MachineSceneParts& parts, CardType type) {
    CardsImagesSetting* images = ImagesOf(parts);
    SpritePtr* slot = images ? images->Slot(type) : nullptr;
    return slot && *slot;
}

// A symbol animation: a soft light behind the symbol and the symbol itself moving, a stand-in for the
// skeletal animation of each symbol.
GameObject* SymbolAnimation(GameObject* templates, const std::string& name, const std::string& family, CardType type,
                            float cell) {
    GameObject* anim = GameObject::Create(name, templates);
    // The light is 1.3 times the cell, so it shows around the symbol: 195 units for a cell of 150.
    // The symbol is a child of the light's object and so draws over it.
    anim->size = {cell * 1.3f, cell * 1.3f};
    Color glow = AccentOf(family);
    glow.a = 0.85f;
    auto* light = anim->AddComponent<AnimatedPicture>();
    light->SetSprite("Art/Glow/256/" + HexOf(glow));
    light->raycastTarget = false;
    light->clips["glow"] = {{}, 0.9f, AnimatedPicture::Motion::Flash, 0.5f};
    GameObject* symbolObject = GameObject::Create("Symbol", anim);
    symbolObject->size = {cell, cell};
    auto* symbol = symbolObject->AddComponent<AnimatedPicture>();
    symbol->SetSprite(SymbolPath(family, type));
    symbol->raycastTarget = false;
    // The default is a pulse of 0.12 over 0.8 s, and the tests below adjust it by type. A wild
    // gets a whole new clip, the bobbing types keep the 0.8 s but change motion and amount, and
    // scatter and jackpot only pulse more strongly. The scale of amount depends on the motion, so
    // the two have to be changed together.
    AnimatedPicture::Clip clip{{}, 0.8f, AnimatedPicture::Motion::Pulse, 0.12f};
    if (type == CardType::Wild) clip = {{}, 0.9f, AnimatedPicture::Motion::Swing, 8.0f};
    if (type == CardType::FreeSpin || type == CardType::Bonus || type == CardType::BonusB) clip.motion = AnimatedPicture::Motion::Bob, clip.amount = 10;
    if (type == CardType::Scatter || type == CardType::Jackpot) clip.amount = 0.18f;
    symbol->clips["win"] = clip;
    return anim;
}

void BuildAnimationTable(MachineSceneParts& parts, CardAnimaController* table) {
    const std::string family = parts.look;
    // Each row pairs the address of a table field with its card type, so one loop can fill the
    // fields. A new animated symbol needs a row here and, if it appears in the free-spin look, one
    // in the second list.
    const std::pair<const GameObject**, CardType> normal[] = {
        {&table->A1, CardType::A1},           {&table->A2, CardType::A2},          {&table->A3, CardType::A3},
        {&table->A4, CardType::A4},           {&table->Scatter, CardType::Scatter}, {&table->FreeSpin, CardType::FreeSpin},
        {&table->Jackpot, CardType::Jackpot}, {&table->Wild, CardType::Wild},       {&table->Bonus, CardType::Bonus},
        {&table->BonusA, CardType::BonusA},   {&table->BonusB, CardType::BonusB}};
    // A type without a picture leaves its field untouched.
    for (auto [slot, type] : normal)
        if (HasPicture(parts, type))
            *slot = SymbolAnimation(parts.templates, std::string(CardTypeName(type)) + "Anim", family, type, parts.cellSize);

    // The free-spin reels animate their own pictures.
    const FreeSpinLayout layout = parts.settings ? parts.settings->freeSpinLayout : FreeSpinLayout::None;
    if (layout == FreeSpinLayout::None) return;
    const std::string freeFamily = family + "FreeSpin";
    const std::pair<const GameObject**, CardType> freeSpin[] = {
        {&table->FA1, CardType::A1}, {&table->FA2, CardType::A2},           {&table->FA3, CardType::A3},
        {&table->FA4, CardType::A4}, {&table->FScatter, CardType::Scatter}, {&table->FWild, CardType::Wild}};
    // The test looks at the machine's ordinary picture set, so a symbol missing there gets no
    // free-spin animation either. The "F" prefix keeps these names apart from the normal ones
    // under the same parent.
    for (auto [slot, type] : freeSpin)
        if (HasPicture(parts, type))
            *slot = SymbolAnimation(parts.templates, "F" + std::string(CardTypeName(type)) + "Anim", freeFamily, type,
                                    parts.cellSize);
}

// A pulsing golden frame around a winning cell.
GameObject* CellHighlight(GameObject* templates, float cell) {
    GameObject* frame = GameObject::Create("WinCell", templates);
    frame->size = {cell, cell};
    auto* image = frame->AddComponent<Image>();
    image->SetSprite("Art/Frame/" + SizeText({cell, cell}) + "/Gold");
    image->raycastTarget = false;
    auto* pulse = frame->AddComponent<AnimEffect>();
    pulse->type = animType::scale;
    // The frame swings slightly to both sides of the cell's size: for a cell of 150, between 141
    // and 156 units.
    pulse->startScaleRate = 0.94f;
    pulse->endScaleRate = 1.04f;
    pulse->duringTime = 0.45f;
    pulse->isLoop = true;
    pulse->myEase = Ease::InOutSine;
    return frame;
}

ParticleEffect* Shower(GameObject* parent, const std::string& name, const std::string& sprite, int burst, float size) {
    GameObject* g = GameObject::Create(name, parent);
    auto* ps = g->AddComponent<ParticleEffect>();
    ps->sprite = Resources::LoadSprite(sprite);
    ps->burst = burst;
    // With a rate of 0 the pieces come from the burst alone. One thrown straight up at 520 slows
    // under the gravity of -700, peaks after about 0.74 s some 193 units up, and ends its 1.8 s
    // about 198 units below where it started.
    ps->rate = 0;
    ps->duration = 0.1f;
    ps->lifetime = 1.8f;
    ps->speed = 520;
    ps->spread = 80;
    ps->direction = 90;
    ps->gravity = -700;
    ps->startSize = size;
    return ps;
}

void BuildLines(MachineSceneParts& parts, CardAnimaController* table) {
    // The display's parent stands at the window centre; the display itself centres the lines on reel 3.
    GameObject* holder = GameObject::Create("LinesRoot", parts.overlay);
    GameObject* display = GameObject::Create("LineDisplay", holder);
    auto* lines = display->AddComponent<LinesController>();
    GameObject* line = GameObject::Create("TempLine", parts.templates);
    // The line is a pattern for the controller and stays hidden itself.
    line->SetActive(false);
    auto* renderer = line->AddComponent<Polyline>();
    renderer->lineWidth = 7;
    lines->TempLine = line;
    // The lines share the animation table with the rest of the win presentation, which is why the
    // table is created before this builder runs.
    lines->CA = table;
}

void BuildCelebration(MachineSceneParts& parts) {
    GameObject* root = GameObject::Create("WinAnimRoot", parts.overlay);
    GameObject* holder = GameObject::Create("WinAnim", root);
    auto* celebration = holder->AddComponent<WinAnimController>();

    celebration->psCoin = Shower(holder, "psCoin", "Art/Coin/64", 70, 46);
    celebration->psText = Shower(holder, "psText", "Art/Sparkle/64", 30, 34);
    // The sparkles override the shower's defaults: a spread of 360 sends them in all directions,
    // and the lower speed, weaker gravity and shorter life keep them near the amount.
    celebration->psText->speed = 320;
    celebration->psText->spread = 360;
    celebration->psText->gravity = -150;
    celebration->psText->lifetime = 0.9f;

    Text* amount = SceneKit::Label(holder, "txtWin", "0", {0, 0}, 110, Color::Hex(0xffd54a));
    amount->gameObject->size = {1000, 160};
    amount->outlineColor = Color::Hex(0x5a2a00);
    celebration->txtWin = amount;

    celebration->fiveKindAnim = SceneKit::Picture(holder, "FiveOfAKind", "Art/Banner/FIVE OF A KIND", {0, 0})->gameObject;
    for (const char* words : {"BIG WIN", "MEGA WIN", "SUPER WIN"}) {
        std::string name(words);
        // The object name drops the spaces ("BIG WIN" becomes "BIGWIN") while the picture path
        // keeps them. std::remove only moves the kept characters forward; erase then cuts off the
        // leftover tail.
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        // The banners are stored as BIG, MEGA, SUPER, so reordering the words changes which banner
        // an index in winAnims means.
        celebration->winAnims.push_back(SceneKit::Picture(holder, name, std::string("Art/Banner/") + words, {0, 0})->gameObject);
    }
}

// Builds the mask and the total-win plane as siblings, so each can be shown and hidden apart from
// the other. The mask is placed at the negative of the overlay's position: with the overlay at {0,
// 40} it goes to {0, -40}, which centres it on the canvas again. It is created first and so lies
// under the plane.
void BuildWinSummary(MachineSceneParts& parts) {
    GameObject* holder = GameObject::Create("BonusGameWinNum", parts.overlay);
    auto* summary = holder->AddComponent<BonusGameWinNum>();
    // The dark backdrop covers the whole canvas and takes every press meant for what is under it.
    Image* mask = SceneKit::Plate(holder, "Mask", Color(0, 0, 0, 0.72f), parts.overlay->anchoredPosition() * -1.0f,
                                  kCanvasSize);
    mask->raycastTarget = true;
    mask->gameObject->SetActive(false);
    summary->Mask = mask->gameObject;

    GameObject* plane =
        SceneKit::Picture(holder, "BonusGameWinNumPlane", "Art/Panel/640x400/5a2d82", {0, 0}, {640, 400})->gameObject;
    SceneKit::Label(plane, "Title", "TOTAL WIN", {0, 120}, 48, Color::Hex(0xffe9a8));
    SceneKit::Picture(plane, "Coin", "Art/Coin/96", {-230, 10}, {96, 96});
    Text* total = SceneKit::Label(plane, "BonusGameWinNumText", "0", {30, 10}, 72, Color::Hex(0xffd54a));
    total->gameObject->size = {440, 100};
    summary->BonusGameWinNumText = total;
    summary->OK = SceneKit::PushButton(plane, "OK", "Art/Button/Ok", {0, -125}, {200, 72});
    // The button starts disabled, so it must be enabled before a press can close the summary.
    summary->OK->interactable = false;
    // This is the tag by which the test driver lists open panels.
    plane->tag = "Panel";
    plane->SetActive(false);
    summary->BonusGameWinNumPlane = plane;
}

// The first-row-to-last positions of the cells of a layout, in the columns' own space.
Vector3 CellPosition(Vector3 thirdColumn, float spacing, float cell, int column, int row) {
    // Column 2 is the third column and the reference for x; row 0 lies at its height and later
    // rows go down. With the third column at {0, 150}, a spacing of 168 and a cell of 150, column
    // 0 of row 2 is at {-336, -150}.
    return {thirdColumn.x + spacing * float(column - 2), thirdColumn.y - cell * float(row), 0};
}

// Makes a column that serves as a record of position and card height for the free-spin switch. The
// position is set in world space because the column hangs under the templates, not under the
// machine whose column it mirrors.
StackScript* ReferenceColumn(MachineSceneParts& parts, const char* name, Vector3 world, int cardHeight) {
    GameObject* g = GameObject::Create(name, parts.templates);
    g->SetPosition(world);
    auto* column = g->AddComponent<StackScript>();
    column->OneHeight = cardHeight;
    column->TopPos = {0, float(cardHeight)};
    return column;
}

void BuildPictureSets(MachineSceneParts& parts, FreeSpinLayout layout) {
    const std::string family = parts.look;
    const std::string freeFamily = family + "FreeSpin";
    auto pictures = [&](CardType type, SpritePtr& normal, SpritePtr& special) {
        // A symbol the machine does not have leaves both of its pictures as they were.
        if (!HasPicture(parts, type)) return;
        normal = *ImagesOf(parts)->Slot(type);
        special = Resources::LoadSprite(SymbolPath(freeFamily, type));
        StackScript::PrepareMotionPictures(special);
    };
    // This layout needs only the two picture sets. Everything below, including the sticky-wild
    // overlays, belongs to the other layout.
    if (layout == FreeSpinLayout::New3atk) {
        GameObject* holder = GameObject::Create("New3atkFreeSpin", parts.root);
        auto* sets = holder->AddComponent<New3atkFreeSpin>();
        for (auto& [type, set] : sets->PictureSets()) pictures(type, *set.first, *set.second);
        return;
    }
    // New1Vamo: the pictures and, over the window, the sticky-wild layer with one overlay per cell.
    GameObject* layer = GameObject::Create("StickyWilds", parts.root);
    // One place above the machine, the layer covers the reels without covering the siblings that
    // already stood above them. Taking over the machine's position and scale lets the cell
    // positions below be given in the machine's own space.
    layer->SetSiblingIndex(parts.machine->GetSiblingIndex() + 1);
    layer->localPosition = parts.machine->localPosition;
    layer->localScale = parts.machine->localScale;
    auto* wilds = layer->AddComponent<New1VamoViscousWild>();
    const std::pair<CardType, std::pair<SpritePtr*, SpritePtr*>> sets[] = {
        {CardType::FreeSpin, {&wilds->Normal_FreeSpin, &wilds->Special_FreeSpin}},
        {CardType::Bonus, {&wilds->Normal_Bonus, &wilds->Special_Bonus}},
        {CardType::Wild, {&wilds->Normal_Wild, &wilds->Special_Wild}},
        {CardType::A1, {&wilds->Normal_Type_A1, &wilds->Special_Type_A1}},
        {CardType::A2, {&wilds->Normal_Type_A2, &wilds->Special_Type_A2}},
        {CardType::A3, {&wilds->Normal_Type_A3, &wilds->Special_Type_A3}},
        {CardType::A4, {&wilds->Normal_Type_A4, &wilds->Special_Type_A4}},
        {CardType::B1, {&wilds->Normal_Type_B1, &wilds->Special_Type_B1}},
        {CardType::B2, {&wilds->Normal_Type_B2, &wilds->Special_Type_B2}},
        {CardType::B3, {&wilds->Normal_Type_B3, &wilds->Special_Type_B3}},
        {CardType::B4, {&wilds->Normal_Type_B4, &wilds->Special_Type_B4}},
        {CardType::B5, {&wilds->Normal_Type_B5, &wilds->Special_Type_B5}},
    };
    // The rows hold pointers to the component's fields, so the helper writes straight into them
    // although the list itself is constant and local.
    for (auto& [type, set] : sets) pictures(type, *set.first, *set.second);

    // Sticky wilds only exist in the free spins, so the overlays stand where the free-spin layout puts the
    // cells.
    const Vector3 third = parts.stacks.size() > 2 ? parts.stacks[2]->gameObject->localPosition : Vector3{};
    // Index c leads to the list of column c + 1, so the loop can address the five separate fields.
    std::vector<GameObject*>* columns[] = {&wilds->WildRell1, &wilds->WildRell2, &wilds->WildRell3, &wilds->WildRell4,
                                           &wilds->WildRell5};
    // Makes 15 overlays, named from "Wild11" to "Wild53" with the column first. The rows are
    // pushed from top to bottom, so the index inside a column's list is the row.
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 3; ++r) {
            Image* overlay = SceneKit::Picture(layer, "Wild" + std::to_string(c + 1) + std::to_string(r + 1),
                                               SymbolPath(freeFamily, CardType::Wild), {0, 0},
                                               {parts.cellSize, parts.cellSize});
            // Replaces the {0, 0} the picture was created with. The free-spin spacing of 168 puts
            // the columns at -336, -168, 0, 168 and 336 from the third one.
            overlay->gameObject->localPosition = CellPosition(third, float(kFreeReelWidth), parts.cellSize, c, r);
            // The pin is a child of the overlay and so appears and disappears with it.
            SceneKit::Picture(overlay->gameObject, "Pin", "Art/StickyWild", {0, 0}, {parts.cellSize, parts.cellSize});
            overlay->gameObject->SetActive(false);
            columns[c]->push_back(overlay->gameObject);
        }
}

// Fills the switch with what it needs to change between the two looks: the reel widths, two
// placements of the machine, two reference columns, and matching lists of normal and free-spin
// pictures. Nothing changes on screen here, as the free-spin pictures start with zero alpha. The
// caller makes sure there is a machine with at least three columns.
void BuildFreeSpinSwitch(MachineSceneParts& parts) {
    const std::string freeFamily = parts.look + "FreeSpin";
    GameObject* holder = GameObject::Create("FreeSpinModeSwitch", parts.root);
    auto* sw = holder->AddComponent<FreeSpinModeSwitch>();
    sw->Machine = parts.machine;
    sw->MachineReel = parts.stacks;
    sw->NorReelWidth = int32_t(parts.cellSize);
    sw->FreeReelWidth = kFreeReelWidth;
    const int columns = int(parts.stacks.size());

    // The two placements of the frame: as built, and wide enough for the free-spin spacing.
    GameObject* copy = GameObject::Create("MachineCopy", parts.templates);
    copy->localPosition = parts.machine->localPosition;
    copy->size = parts.machine->size;
    GameObject* freeMachine = GameObject::Create("FreeSpinMachine", parts.templates);
    freeMachine->localPosition = parts.machine->localPosition;
    // Only the width differs from the normal placement: five columns of 168 make 840.
    freeMachine->size = {float(kFreeReelWidth * columns), parts.machine->size.y};
    sw->MachineCopy = copy;
    sw->FreeSpinMachine = freeMachine;
    // This is a world position, unlike the local one used for the sticky wilds, because
    // ReferenceColumn places its object in world space. Both references share it: the columns
    // spread outwards from the third, which stays where it is.
    const Vector3 third = parts.stacks.size() > 2 ? parts.stacks[2]->gameObject->position() : Vector3{};
    sw->NorStack3 = ReferenceColumn(parts, "NorStack3", third, int(parts.cellSize));
    sw->FreeStack3 = ReferenceColumn(parts, "FreeStack3", third, int(parts.cellSize));

    // Each layout's background, drums and frame; the free-spin ones start transparent over the normal ones.
    auto addFree = [&](GameObject* normal, const std::string& path, Vector2 size) {
        // Adds the free-spin twin of one normal picture and files each in its list. A missing
        // object is skipped; one without an Image still gets a twin but adds nothing to the normal
        // list. The twin sits directly above its original, under the same parent, so it covers
        // that picture and not the ones in front of it.
        if (!normal) return;
        if (auto* image = normal->GetComponent<Image>()) sw->NorBackGround.push_back(image);
        Image* free = SceneKit::Picture(normal->parent(), normal->name + "FreeSpin", path, normal->anchoredPosition(), size);
        free->color = Color(1, 1, 1, 0);
        free->gameObject->SetSiblingIndex(normal->GetSiblingIndex() + 1);
        sw->FreeBackGround.push_back(free);
    };
    const Vector2 window{float(kFreeReelWidth * columns), 3 * parts.cellSize};
    addFree(parts.background, "Art/Background/" + freeFamily, kCanvasSize);
    addFree(parts.reelBack, "Art/ReelBack/" + freeFamily + "/" + SizeText(window), window);
    // The border is added on both sides: a window 840 wide gets a frame of 840 + 2 * 28 = 896.
    const Vector2 frame{window.x + 2 * kFrameBorder, window.y + 2 * kFrameBorder};
    addFree(parts.frame, "Art/ReelFrame/" + freeFamily + "/" + SizeText(frame), frame);
    // The title plate and the apron change with the frame: the base game's narrower plates in their own
    // colour would show behind the wider free-spin frame.
    const FamilyTheme* freeTheme = FamilyTheme::Find(freeFamily);
    // The string HexOf returns lives until the end of this statement, so its c_str() is valid
    // during the call. Storing that pointer in a variable first would leave it dangling.
    const std::string plate =
        SceneKit::PlatePath({frame.x, 150}, freeTheme ? HexOf(freeTheme->plateDark).c_str() : "3a1d4a");
    for (const char* name : {"Marquee", "Apron"})
        if (GameObject* normal = parts.root->FindChild(name)) addFree(normal, plate, {frame.x, 150});
    // The machine's name gives way to the words "FREE SPINS" while the series lasts.
    if (GameObject* title = parts.root->FindChild("Title")) {
        // The banner joins the free-spin list and the title's text goes into a list of its own,
        // since it is a Text and not an Image like the entries of NorBackGround.
        Image* banner = SceneKit::Picture(parts.root, "FreeSpinsBanner", "Art/Banner/FREE SPINS", title->anchoredPosition());
        banner->gameObject->localScale = {0.22f, 0.22f, 1};
        banner->color = Color(1, 1, 1, 0);
        banner->gameObject->SetSiblingIndex(title->GetSiblingIndex() + 1);
        sw->FreeBackGround.push_back(banner);
        if (auto* text = title->GetComponent<Text>()) sw->listSgObjs.push_back(text);
    }
    sw->clipTransition = Resources::LoadAudioClip("Sound/Clip/panelShow");
}

// Side lights left and right of the frame: a row of lamps each side, blinking after a win.
void BuildTubeLights(MachineSceneParts& parts) {
    GameObject* holder = GameObject::Create("TubeLights", parts.overlay);
    auto* tube = holder->AddComponent<TubeController>();
    tube->MC = parts.mc;
    // Without a frame the width comes from the columns: five cells of 150 give 750, a half of 375,
    // and rows of lamps at -401 and 401.
    const float frameHalf = (parts.frame ? parts.frame->size.x : float(parts.stacks.size()) * parts.cellSize) * 0.5f;
    const std::string lamp = "Art/Light/" + HexOf(AccentOf(parts.look));
    auto side = [&](const char* name, float x) {
        GameObject* row = GameObject::Create(name, holder);
        row->SetAnchoredPosition({x, 0});
        for (int i = 0; i < 5; ++i) {
            // The five lamps stand at y = 200, 100, 0, -100 and -200, centred on the row.
            Image* image = SceneKit::Picture(row, "Lamp" + std::to_string(i + 1), lamp, {0, 200.0f - 100.0f * float(i)},
                                             {56, 56});
            // The lamps start invisible, and each gets a LightScript that holds its image.
            image->color = Color(1, 1, 1, 0);
            image->gameObject->AddComponent<LightScript>()->image = image;
        }
        return row;
    };
    tube->LeftLight = side("LeftLight", -frameHalf - 26);
    tube->RightLight = side("RightLight", frameHalf + 26);
}

// A decoration on the marquee that cheers while a win is shown.
void BuildDecoration(MachineSceneParts& parts) {
    // A machine without a marquee carries the decoration on its overlay, where a width of 600 is
    // assumed below.
    GameObject* parent = parts.marquee ? parts.marquee : parts.overlay;
    GameObject* decoration = GameObject::Create("Decoration", parent);
    auto* animator = decoration->AddComponent<Animator>();
    decoration->AddComponent<LevelItemAnim>()->animator = animator;
    GameObject* cheer = GameObject::Create("Cheer", decoration);
    // The stars stand 60 units in from each end: a marquee 896 wide puts them at -388 and 388, the
    // fallback width at -240 and 240.
    const float half = (parts.marquee ? parts.marquee->size.x : 600) * 0.5f - 60;
    for (float x : {-half, half}) {
        GameObject* star = SceneKit::Picture(cheer, "Star", "Art/Star/96", {x, -20}, {80, 80})->gameObject;
        auto* spin = star->AddComponent<AnimEffect>();
        spin->type = animType::scale;
        spin->startScaleRate = 0.7f;
        spin->endScaleRate = 1.15f;
        spin->duringTime = 0.4f;
        spin->isLoop = true;
    }
    cheer->SetActive(false);
    // The win flag is tied to the child by name, so the text here must match the name the object
    // was created with.
    animator->BindChild(LevelItemAnim::kIsWin, "Cheer");
}

// The banner that greets a new series of free spins (the machine shows a copy for 3 s).
GameObject* FreeSpinTransition(MachineSceneParts& parts) {
    GameObject* banner = GameObject::Create("FreeSpinTransition", parts.templates);
    auto* image = banner->AddComponent<Image>();
    image->SetSprite("Art/Banner/FREE SPINS", true);
    image->raycastTarget = false;
    auto* grow = banner->AddComponent<AnimEffect>();
    grow->type = animType::scale;
    // The banner grows from a fifth of its size to full size in half a second.
    grow->startScaleRate = 0.2f;
    grow->endScaleRate = 1.0f;
    grow->duringTime = 0.5f;
    return banner;
}

}  // namespace

// Needs the root, the overlay and the templates. The table is created first because the win lines
// keep a pointer to it. The machine controller is optional; without one, no cell highlight is
// made.
void BuildWinPresentation(MachineSceneParts& parts) {
    ERR_FAIL_NULL(parts.root);
    ERR_FAIL_NULL(parts.overlay);
    ERR_FAIL_NULL(parts.templates);
    GameObject* tableHolder = GameObject::Create("CardAnima", parts.root);
    auto* table = tableHolder->AddComponent<CardAnimaController>();
    BuildAnimationTable(parts, table);
    BuildLines(parts, table);
    BuildCelebration(parts);
    BuildWinSummary(parts);
    if (parts.mc) parts.mc->winCellAnim = CellHighlight(parts.templates, parts.cellSize);
}

void BuildFreeSpinLayout(MachineSceneParts& parts) {
    ERR_FAIL_NULL(parts.root);
    ERR_FAIL_NULL(parts.overlay);
    ERR_FAIL_NULL(parts.templates);
    const FreeSpinLayout layout = parts.settings ? parts.settings->freeSpinLayout : FreeSpinLayout::None;
    // The switch measures from the third column, so a machine with fewer than three keeps its
    // normal look even if its settings name a layout.
    if (layout != FreeSpinLayout::None && parts.machine && parts.stacks.size() >= 3) {
        BuildFreeSpinSwitch(parts);
        BuildPictureSets(parts, layout);
        if (parts.mc) parts.mc->transitionAnim = FreeSpinTransition(parts);
    }
    // The lights and the decoration do not depend on the free-spin layout, so machines without one
    // get them too.
    BuildTubeLights(parts);
    BuildDecoration(parts);
    // The summary panel stays above everything the layout added to the overlay.
    if (GameObject* summary = parts.overlay->FindChild("BonusGameWinNum")) summary->SetAsLastSibling();
}
