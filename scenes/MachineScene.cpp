#include "scenes/MachineScene.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "assets/FamilyTheme.h"
#include "machine/CardsImagesSetting.h"
#include "machine/CardsMultipleSettingComponent.h"
#include "machine/CardsTypeSetting.h"
#include "machine/MachineController.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "services/GameManager.h"
#include "services/MissionsManager.h"
#include "scenes/BonusScenes.h"
#include "scenes/ExtraBonusScene.h"
#include "scenes/HudBuilders.h"
#include "scenes/IdleLifeBuilder.h"
#include "scenes/LuckyCardScene.h"
#include "scenes/PiggyChestScene.h"
#include "bonus/SpecialRewardController.h"
#include "engine/Log.h"
#include "machine/AnimEnd.h"
#include "machine/CardScript.h"
#include "scenes/PresentationBuilders.h"
#include "machine/SpinAnimRowByRow.h"
#include "machine/StackScript.h"
#include "scenes/MachineSceneParts.h"
#include "core/MachineTable.h"
#include "scenes/SceneKit.h"

namespace {
constexpr float kCell = 160.0f;
constexpr float kWindowY = 10.0f;  // centre of the reel window on the canvas

std::string SymbolPath(const std::string& look, CardType type) {
    return "Art/Symbol/" + look + "/" + std::string(CardTypeName(type));
}

// The symbols a machine shows: every symbol on the strips of its mode and of the free-spin mode it enters.
std::set<CardType> SymbolsOf(GameMode mode) {
    std::set<CardType> out;
    std::vector<GameMode> modes{mode};
    if (mode == GameMode::New1Vamo) modes.push_back(GameMode::New1VamoFreeSpin);
    for (GameMode m : modes)
        if (auto strips = LevelData::instance().ReadCardsType(m))
            for (const ReelStrip& strip : *strips)
                for (CardType t : strip)
                    if (t != CardType::None) out.insert(t);
    return out;
}

// The symbols' pictures, and with them the streaked copies the spinning columns show, made now rather
// than in the first spin's frames.
void FillPictures(CardsImagesSetting* images, const std::string& family, GameMode mode) {
    for (CardType type : SymbolsOf(mode))
        if (SpritePtr* slot = images->Slot(type)) {
            *slot = Resources::LoadSprite(SymbolPath(family, type));
            StackScript::PrepareMotionPictures(*slot);
        }
}

// One reel column: the card above the window and one card per row, 160 units apart, and from the third
// column on a hidden anticipation frame.
StackScript* BuildColumn(GameObject* machine, int index, int columns, const std::string& family) {
    GameObject* column = GameObject::Create("Stack" + std::to_string(index + 1), machine);
    column->localPosition = {(index - (columns - 1) * 0.5f) * kCell, kCell, 0};
    column->size = {kCell, kCell * 3};
    auto* stack = column->AddComponent<StackScript>();
    for (int k = 0; k < 4; ++k) {
        GameObject* card = GameObject::Create("Card0" + std::to_string(k + 1), column);
        card->localPosition = {0, (1 - k) * kCell, 0};
        card->size = {kCell, kCell};
        auto* image = card->AddComponent<Image>();
        image->raycastTarget = false;
        image->SetSprite(SymbolPath(family, CardType::A1));
        // The card above the window is seen only while its column moves.
        if (k == 0) image->color = Color(1, 1, 1, 0);
        auto* script = card->AddComponent<CardScript>();
        script->CardImage = image;
        script->VectorIndex = k;
    }
    if (index >= 2) {
        GameObject* frame = GameObject::Create("StackImage", column);
        frame->localPosition = {0, -kCell, 0};
        frame->size = {176, 496};
        auto* image = frame->AddComponent<Image>();
        image->raycastTarget = false;
        frame->SetActive(false);
    }
    return stack;
}

using GameBuilder = GameObject* (*)(GameObject*, Image*);

// The bonus games by the names the machine table gives them.
GameBuilder BuilderOf(std::string_view game) {
    static const std::map<std::string_view, GameBuilder> builders = {
        {"New1TheElfOfTheRoseBonus", BuildNew1TheElfOfTheRoseBonus},
        {"New1VamoTrodOnTheLoafBonus", BuildNew1VamoTrodOnTheLoafBonus},
        {"New2NightingaleBonus", BuildNew2NightingaleBonus},
        {"New2TinSoldierBonus", BuildNew2TinSoldierBonus},
        {"New4TheSnowQueenBonusA", BuildNew4TheSnowQueenBonusA},
        {"New4TheSnowQueenBonusB", BuildNew4TheSnowQueenBonusB},
        {"New4ThumbelinaBonusA", BuildNew4ThumbelinaBonusA},
        {"New4ThumbelinaBonusB", BuildNew4ThumbelinaBonusB},
        {"GrabCoin", BuildGrabCoin},
    };
    const auto it = builders.find(game);
    return it == builders.end() ? nullptr : it->second;
}

// The machine's bonus games, wired to the scene's dispatcher: the first on BonusFather, the second on
// BonusBFather, the coin grab behind the dispatcher's rung for it. Its fade covers the games.
void BuildBonusGames(MachineSceneParts& parts) {
    GameObject* overlay = parts.overlay ? parts.overlay : parts.root;
    // The scene is still hidden: the dispatcher has not woken, so it is found by its name.
    GameObject* node = overlay ? overlay->FindDeep("SpecialRewardController") : nullptr;
    SpecialRewardController* dispatcher = node ? node->GetComponent<SpecialRewardController>() : nullptr;
    if (!dispatcher || !parts.settings) return;
    SpecialRewardController::GrabCoinGame = nullptr;
    auto build = [&](std::string_view game) -> GameObject* {
        if (game.empty()) return nullptr;
        GameBuilder builder = BuilderOf(game);
        if (!builder) {
            Debug::LogError("The machine table names a bonus game that does not exist: " + std::string(game));
            return nullptr;
        }
        // Under the dispatcher, before its fade: the machine's interface takes the dispatcher in above its
        // bars, so a game covers the bars and the meter, and the fade covers the game.
        GameObject* g = builder(dispatcher->gameObject, dispatcher->imgTransition);
        if (g) g->SetSiblingIndex(dispatcher->imgTransition ? dispatcher->imgTransition->gameObject->GetSiblingIndex() : 0);
        return g;
    };
    GameObject* first = build(parts.settings->bonusGame);
    if (parts.settings->coinGrab) {
        Handle<GameObject> grab(first);
        SpecialRewardController::GrabCoinGame = [grab] { return grab.Get(); };
    } else {
        dispatcher->BonusFather = first;
    }
    dispatcher->BonusBFather = build(parts.settings->bonusBGame);
}

// The win summary of the bonus games stands over them, so it goes where they are.
void MoveSummaryOverTheGames(MachineSceneParts& parts) {
    GameObject* overlay = parts.overlay ? parts.overlay : parts.root;
    GameObject* node = overlay ? overlay->FindDeep("SpecialRewardController") : nullptr;
    GameObject* summary = overlay ? overlay->FindDeep("BonusGameWinNum") : nullptr;
    if (!node || !summary) return;
    summary->SetParent(node, true);
    summary->SetAsLastSibling();
}

}  // namespace

void EnsureMachineTemplates() {
    MissionsManager* missions = MissionsManager::Instance();
    GameObject* manager = GameManager::Find();
    if (!missions || !manager) return;
    if (!missions->objUI) {
        GameObject* ui = GameObject::Create("MachineUI", manager);
        ui->SetActive(false);
        ui->size = kCanvasSize;
        BuildSharedUI(ui);
        missions->objUI = ui;
    }
    if (!missions->objSpinSlider) {
        GameObject* slider = GameObject::Create("SpinSlider", manager);
        slider->SetActive(false);
        BuildSpinSlider(slider);
        missions->objSpinSlider = slider;
    }
}

MachineSceneParts BuildMachineCore(const MachineInfo& settings) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<Camera>();

    MachineSceneParts parts;
    parts.settings = &settings;
    parts.family = std::string(settings.family);
    parts.cellSize = kCell;
    parts.root = GameObject::Create("Canvas");
    parts.root->SetActive(false);
    parts.root->size = kCanvasSize;
    parts.templates = GameObject::Create("Templates", parts.root);
    parts.templates->SetActive(false);

    const bool threeReel = settings.columns == 3;
    // Each machine wears its own look, named by its scene name; its family shares only strips and rules.
    parts.look = settings.Name();
    const std::string& look = parts.look;
    parts.background =
        SceneKit::Picture(parts.root, "Background", "Art/Background/" + look, {0, 0}, kCanvasSize)->gameObject;
    const Vector2 window{settings.columns * kCell, 3 * kCell};
    parts.reelBack = SceneKit::Picture(parts.root, "ReelBack", "Art/ReelBack/" + look, {0, kWindowY}, window)->gameObject;

    // The machine: the controller and its companions, parent of the columns. Companions stand in the order
    // their set-up needs: pictures, controller, strips, paytable.
    GameObject* machine = GameObject::Create("Machine", parts.root);
    machine->SetAnchoredPosition({0, kWindowY});
    machine->size = window;
    // The window shows only the symbols inside it: the card above it and the cards leaving below stay unseen.
    machine->AddComponent<RectMask>();
    parts.machine = machine;
    auto* images = machine->AddComponent<CardsImagesSetting>();
    FillPictures(images, look, settings.mode);
    auto* mc = machine->AddComponent<MachineController>();
    parts.mc = mc;
    mc->NowUseGameMode = settings.mode;
    mc->StackStopFastTime = settings.stackStopFastTime;
    mc->BGM = Resources::LoadAudioClip(settings.Music());
    machine->AddComponent<CardsTypeSetting>();
    machine->AddComponent<CardsMultipleSettingComponent>();
    if (settings.startStyle == StartStyle::RowByRow) machine->AddComponent<SpinAnimRowByRow>();
    for (int c = 0; c < settings.columns; ++c) parts.stacks.push_back(BuildColumn(machine, c, settings.columns, look));

    const Vector2 frameSize = threeReel ? Vector2{536, 536} : Vector2{856, 536};
    const FamilyTheme* theme = FamilyTheme::Find(look);
    const std::string plateColour = theme ? SceneKit::HexOf(theme->plateDark) : "3a1d4a";
    const std::string platePath = SceneKit::PlatePath({frameSize.x, 150}, plateColour.c_str());
    // The title plate above the window and the apron below it hide the cards that pass outside the window.
    parts.marquee =
        SceneKit::Picture(parts.root, "Marquee", platePath, {0, kWindowY + window.y * 0.5f + 75}, {frameSize.x, 150})
            ->gameObject;
    SceneKit::Picture(parts.root, "Apron", platePath, {0, kWindowY - window.y * 0.5f - 75}, {frameSize.x, 150});
    parts.frame = SceneKit::Picture(parts.root, "ReelFrame", "Art/ReelFrame/" + look, {0, kWindowY}, frameSize)->gameObject;
    // The machine's name in the narrow band between the frame and the top bar.
    SceneKit::Label(parts.root, "Title", std::string(settings.title), {0, kWindowY + frameSize.y * 0.5f + 13}, 24,
                    Color::Hex(0xffe08a));

    if (settings.endView) {
        // The end-of-spin view: a stopped column rests under AnimEndView, which stands where the machine
        // stands, so the player sees no jump.
        GameObject* restView = GameObject::Create("AnimEndView", parts.root);
        restView->SetAnchoredPosition({0, kWindowY});
        restView->SetSiblingIndex(machine->GetSiblingIndex() + 1);
        GameObject* view = GameObject::Create("AnimEnd", parts.root);
        auto* end = view->AddComponent<AnimEnd>();
        end->NeedOpenView = false;
        end->MachineView = machine;
        end->AnimEndView = restView;
        for (StackScript* s : parts.stacks) {
            end->Stacks.push_back(s->gameObject);
            end->FisrtCard.push_back(s->gameObject->FindChild("Card01"));
        }
    }

    parts.overlay = GameObject::Create("Overlay", parts.root);
    parts.overlay->SetAnchoredPosition({0, kWindowY});
    return parts;
}

void BuildMachineScene(const MachineInfo& settings) {
    EnsureMachineTemplates();
    MachineSceneParts parts = BuildMachineCore(settings);
    BuildMachineHud(parts);
    BuildBonusGames(parts);
    BuildExtraBonus(parts);
    BuildWinPresentation(parts);
    MoveSummaryOverTheGames(parts);
    BuildFreeSpinLayout(parts);
    BuildDiamondChest(parts.overlay ? parts.overlay : parts.root);
    BuildLuckyCard(parts);
    BuildIdleLife(parts);

    parts.root->SetActive(true);
}

void RegisterMachineScenes() {
    for (const MachineInfo& row : MachineTable::All()) {
        const MachineInfo* settings = &row;
        SceneManager::Register(row.Name(), [settings] { BuildMachineScene(*settings); });
    }
}
